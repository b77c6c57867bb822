#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "core/SettingsStore.h"
#include "geo/LocatorPanel.h"
#include "geo/MapView.h"
#include "ui_FrmMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestLocatorPanel : public QObject {
    Q_OBJECT
private slots:
    void otherLocator_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how"); // "enter" or "leave"
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("bearing");
        const QString deg = QStringLiteral("\u00B0");
        QTest::newRow("worked example") << "JN44XK"
                                        << "JN45AB"
                                        << "enter"
                                        << "JN45AB"
                                        << "167 Km"
                                        << "bearing  295" + deg;
        QTest::newRow("north") << "JN45AB"
                               << "JN46AB"
                               << "enter"
                               << "JN46AB"
                               << "111 Km"
                               << "bearing  360" + deg;
        QTest::newRow("south") << "JN45AB"
                               << "JN44AB"
                               << "enter"
                               << "JN44AB"
                               << "111 Km"
                               << "bearing  180" + deg;
        QTest::newRow("east") << "JN45AB"
                              << "JN55AB"
                              << "enter"
                              << "JN55AB"
                              << "157 Km"
                              << "bearing  89" + deg;
        QTest::newRow("lower case and blanks") << "JN44XK"
                                               << " jn45ab "
                                               << "enter"
                                               << "JN45AB"
                                               << "167 Km"
                                               << "bearing  295" + deg;
        QTest::newRow("leaving with 6 characters") << "JN44XK"
                                                   << "jn45ab"
                                                   << "leave"
                                                   << "JN45AB"
                                                   << "167 Km"
                                                   << "bearing  295" + deg;
        QTest::newRow("square and Enter") << "JN44XK"
                                          << "JN45"
                                          << "enter"
                                          << ""
                                          << ""
                                          << "";
        QTest::newRow("square left alone") << "JN44XK"
                                           << "JN45"
                                           << "leave"
                                           << "JN45"
                                           << ""
                                           << "";
        QTest::newRow("8 characters and Enter") << "JN44XK"
                                                << "JN45ABCD"
                                                << "enter"
                                                << "JN45ABCD"
                                                << "167 Km"
                                                << "bearing  295" + deg;
        QTest::newRow("8 characters left alone") << "JN44XK"
                                                 << "JN45ABCD"
                                                 << "leave"
                                                 << "JN45ABCD"
                                                 << ""
                                                 << "";
        QTest::newRow("letter in a digit place") << "JN44XK"
                                                 << "JN4AAB"
                                                 << "enter"
                                                 << ""
                                                 << ""
                                                 << "";
        QTest::newRow("letter beyond X") << "JN44XK"
                                         << "JN45YB"
                                         << "enter"
                                         << ""
                                         << ""
                                         << "";
        QTest::newRow("same square") << "JN45AB"
                                     << "JN45AB"
                                     << "enter"
                                     << "JN45AB"
                                     << "1 Km"
                                     << "bearing  360" + deg;
    }
    void otherLocator()
    {
        QFETCH(QString, own);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, field);
        QFETCH(QString, distance);
        QFETCH(QString, bearing);
        MainFixture f([own](MainFixture& before) {
            before.session.MyLocator = own;
            before.settings->write(QStringLiteral("MY_GRIDSQUARE"), own);
        });
        f.main->activateWindow();
        QApplication::setActiveWindow(f.main.get());
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        QLineEdit* loc = f.main->txtLoc(1);
        loc->setFocus(Qt::TabFocusReason);
        loc->setText(typed);
        if (how == QLatin1String("enter"))
            QTest::keyClick(loc, Qt::Key_Return);
        else
            f.ui()->Text5->setFocus(Qt::TabFocusReason);
        QCOMPARE(loc->text(), field);
        QCOMPARE(f.ui()->labDistance->text(), distance);
        QCOMPARE(f.ui()->Label16->text(), bearing);
        QCOMPARE(f.main->txtLoc(0)->text(), own);
    }

    void mapCentreAndAzimuth()
    {
        MainFixture f;
        QCOMPARE(f.main->locator().trackAzimuth(), 0.0f);
        // A right click on the bearing before any computation stores 0.
        QTest::mousePress(f.ui()->Label16, Qt::RightButton);
        QCOMPARE(f.settings->read(QStringLiteral("azimuth")), QStringLiteral("0"));

        f.main->txtLoc(1)->setText(QStringLiteral("JN45AB"));
        f.main->locator().CalcolaQRB();
        QVERIFY(qAbs(f.main->map().centreLat() - 45.0625) < 1e-9);
        QVERIFY(qAbs(f.main->map().centreLon() - 8.041667) < 1e-6);
        QCOMPARE(f.main->locator().trackAzimuth(), 295.0f);
        QTest::mousePress(f.ui()->Label16, Qt::RightButton);
        QCOMPARE(f.settings->read(QStringLiteral("azimuth")), QStringLiteral("295"));

        // An invalid locator later keeps the centre and the azimuth of the last computation.
        f.main->txtLoc(1)->setText(QStringLiteral("XX"));
        f.main->locator().CalcolaQRB();
        QCOMPARE(f.main->locator().trackAzimuth(), 295.0f);
        QVERIFY(qAbs(f.main->map().centreLat() - 45.0625) < 1e-9);
        QCOMPARE(f.ui()->labDistance->text(), QString());
    }

    void locatorLabelClick()
    {
        MainFixture f;
        f.main->txtLoc(1)->setText(QStringLiteral("jn45ab"));
        QTest::mouseClick(f.ui()->Label7, Qt::LeftButton);
        QCOMPARE(f.ui()->labDistance->text(), QStringLiteral("167 Km"));
        QCOMPARE(f.main->map().zoom(), 7);
        f.main->map().setZoom(9);
        f.main->txtLoc(1)->setText(QStringLiteral("JN45"));
        QTest::mouseClick(f.ui()->Label7, Qt::LeftButton);
        QCOMPARE(f.main->map().zoom(), 9);
    }

    void displayLocatorBanner()
    {
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("display_locator"), QStringLiteral("JN44XK"));
        });
        f.fake.prompter.inputAnswers.enqueue(QStringLiteral("JN44XK - Genova"));
        QTest::mouseDClick(f.ui()->Label24, Qt::LeftButton);
        QCOMPARE(f.fake.prompter.inputPrompts.last(), QStringLiteral("display locator"));
        QCOMPARE(f.fake.prompter.inputTitles.last(), QStringLiteral("display_locator"));
        QCOMPARE(f.fake.prompter.inputProposals.last(), QStringLiteral("JN44XK"));
        QCOMPARE(f.ui()->Label24->text(), QStringLiteral("JN44XK - Genova"));
        QCOMPARE(f.settings->read(QStringLiteral("display_locator")), QStringLiteral("JN44XK - Genova"));
        // Cancel keeps both.
        QTest::mouseDClick(f.ui()->Label24, Qt::LeftButton);
        QCOMPARE(f.ui()->Label24->text(), QStringLiteral("JN44XK - Genova"));
        QCOMPARE(f.settings->read(QStringLiteral("display_locator")), QStringLiteral("JN44XK - Genova"));
    }
};
ORVALOG_TEST(TestLocatorPanel)

#include "tst_locator_panel.moc"
