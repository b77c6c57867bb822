// Renders the windows to PNG files in the build folder, for a person to look at:
//   build-<you>/tests/screenshots/FrmMain.png, FrmMain_option_menu.png, ...
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "browse/LogList.h"
#include "ui_FrmMain.h"

#include <QDir>
#include <QMenu>
#include <QTest>

// Drives the main window into a series of states and grabs each one into a PNG, overwriting the
// picture of an earlier run. No picture is compared with a reference: the check made here is that
// its file could be written. Each test builds its own fixture, and within a test the shots share
// one window, so each picture carries the changes made before it and the order of the steps
// matters.
class TestFrmMainRender : public QObject {
    Q_OBJECT

    static QString shotPath(const QString& name)
    {
        QDir dir(QCoreApplication::applicationDirPath());
        dir.mkpath(QStringLiteral("screenshots"));
        return dir.filePath(QStringLiteral("screenshots/") + name + QStringLiteral(".png"));
    }

    static void save(QWidget* w, const QString& name)
    {
        // The folder is created while the path is built, so a failure to create it shows up below
        // as a failed save naming the path.
        const QString path = shotPath(name);
        // A failed check returns from this helper only: the test is marked as failed, but its
        // caller goes on to the next shot.
        QVERIFY2(w->grab().save(path), qPrintable(path));
        qInfo("screenshot: %s", qPrintable(path));
    }

private slots:
    void renderMainWindow()
    {
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("display_locator"), QStringLiteral("JN44XK Piacenza"));
        });
        // Taken before the fields are touched, since nothing below puts the window back to its
        // opening state.
        save(f.main.get(), QStringLiteral("FrmMain"));

        // The same window with every optional control showing and the fields filled.
        auto* u = f.ui();
        // The texts are set straight on the widgets, so the values are samples for judging the
        // space and need not agree with each other.
        u->Label13->setText(QStringLiteral("QRB for this day : 20/12/2020 :  1234 km."));
        u->Label21->setText(QStringLiteral("Contest Vecchiacchi Memorial Day"));
        u->Label2->setText(QStringLiteral("stx nr. 123"));
        u->Label2->show();
        u->Label17->show();
        u->Text12->show();
        u->labDistance->setText(QStringLiteral("1234 km."));
        u->Label16->setText(QStringLiteral(" 123 deg."));
        u->Text1->setText(QStringLiteral("2020-12-20"));
        u->Text2->setText(QStringLiteral("14:05"));
        u->Text3->setText(QStringLiteral("IQ4AB/P"));
        u->Text5->setText(QStringLiteral("59"));
        u->Text6->setText(QStringLiteral("59"));
        f.main->txtLoc(1)->setText(QStringLiteral("JN54AB"));
        u->Text9->setText(QStringLiteral("Giuseppe"));
        u->Text7->setText(QStringLiteral("Bologna"));
        u->Text11->setText(QStringLiteral("Italy"));
        u->Combo3->setCurrentIndex(14);
        u->Text10->setText(QStringLiteral("first QSO"));
        u->Combo2->setCurrentIndex(0);
        u->Combo5->setCurrentIndex(3);
        u->Text4->setText(QStringLiteral("144.300.000"));
        u->Combo4->setCurrentIndex(1);
        u->Combo1->setCurrentIndex(0);
        u->Command3->setText(QStringLiteral("clear"));
        u->Command1->setText(QStringLiteral("save data"));
        QList<LogLine> lines;
        // The minute is padded to two digits and the closing number counts down: i = 5 gives
        // "14:05" and "| 95", with 95 also stored in the line. The 30 lines run from 100 to 71.
        for (int i = 0; i < 30; ++i)
            lines.append({QStringLiteral("2m - SSB - 2020-12-20 14:%1 - IQ4AB - Giuseppe - Bologna | %2")
                              .arg(i, 2, 10, QLatin1Char('0'))
                              .arg(100 - i),
                          LogLineKind::Contact, 100 - i});
        f.main->logList().model().setLines(lines);
        save(f.main.get(), QStringLiteral("FrmMain_filled"));

        // The map side: the list hidden, the zoom buttons above the view.
        f.main->showMapBehindButtons();
        save(f.main.get(), QStringLiteral("FrmMain_map"));

        // popup() returns at once, where exec() would block until the menu closed; the wait then
        // lets pending events run before the grab.
        u->mnuOption->popup(f.main->mapToGlobal(QPoint(0, 0)));
        QTest::qWait(0);
        save(u->mnuOption, QStringLiteral("FrmMain_option_menu"));
        u->mnuOption->hide();
        u->mnuSearch->popup(f.main->mapToGlobal(QPoint(0, 0)));
        QTest::qWait(0);
        save(u->mnuSearch, QStringLiteral("FrmMain_search_menu"));
        u->mnuSearch->hide();
    }

    // The warning line under the fields: a duplicate waiting for Return or Escape, and a band that
    // is not the contest's.
    void renderWarningLine()
    {
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("CONTEST_ID"),
                                   QStringLiteral("Contest IARU reg. 1 144 MHz"));
            before.settings->write(QStringLiteral("last_band"), QStringLiteral("70cm"));
            // Same call, band and contest as the entry made below, which is what makes that entry
            // a duplicate.
            before.addContact({{"COL_CALL", "IQ4AB/P"},
                               {"COL_time_on", "2020-12-20 09:12"},
                               {"COL_band", "70cm"},
                               {"COL_GRIDSQUARE", "JN54AB"},
                               {"COL_NAME", "Giuseppe"},
                               {"COL_USER_DEFINED_0", "Contest IARU reg. 1 144 MHz"}});
        });
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton);
        f.ui()->Text3->setText(QStringLiteral("IQ4AB/P"));
        QTest::keyClick(f.ui()->Text3, Qt::Key_Return);
        save(f.main.get(), QStringLiteral("FrmMain_warning"));
    }
};

ORVALOG_TEST(TestFrmMainRender)
#include "tst_frmmain_render.moc"
