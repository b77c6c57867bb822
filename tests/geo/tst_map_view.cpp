// The map in the main window: the request it opens, the zoom buttons and their limits, the map-key
// menu entry, and the list it hides.
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "browse/LogList.h"
#include "geo/MapView.h"
#include "ui_FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// JN45AB's subsquare centre.
constexpr double kLat = 45.0625;
constexpr double kLon = 8.0 + 1.0 / 24.0;

void centreOnJN45AB(FrmMain& m)
{
    m.map().setCentre(kLat, kLon);
}

int zoomOf(const QString& address)
{
    static const QRegularExpression zoom(QStringLiteral("&zoom=(\\d+)&"));
    return zoom.match(address).captured(1).toInt();
}

} // namespace

class TestMapView : public QObject {
    Q_OBJECT
private slots:
    void requestForJN45AB()
    {
        MainFixture f;
        FrmMain& m = *f.main;
        centreOnJN45AB(m);
        f.fake.webView->navigations.clear();
        m.map().Display_Map();
        QCOMPARE(f.fake.webView->navigations,
                 QStringList{QStringLiteral(
                     "https://maps.example.test/maps/api/staticmap?center= 45.0625, 8.041667"
                     "&zoom=9&maptype=&format=jpeg&size=520x391&path=color:red|weight:4|fillcolor:null|"
                     " 45.0825, 8.001667| 45.0825, 8.081667| 45.0425, 8.081667| 45.0425, 8.001667|"
                     " 45.0825, 8.001667&key=DEFAULTKEY")});
    }

    // The list and the map share one place: the map hides the list, the zoom buttons stay on top.
    void mapHidesTheList()
    {
        MainFixture f;
        FrmMain& m = *f.main;
        m.bringListToFront();
        QVERIFY(f.ui()->List1->isVisible());
        centreOnJN45AB(m);
        m.map().Display_Map();
        QVERIFY(!f.ui()->List1->isVisible());
        QVERIFY(f.ui()->Command2->isVisible());
        QVERIFY(f.ui()->Command4->isVisible());
        const QObjectList siblings = f.fake.webView->widget()->parentWidget()->children();
        QVERIFY(siblings.indexOf(f.fake.webView->widget()) < siblings.indexOf(f.ui()->Command2));

        m.bringListToFront();
        QVERIFY(f.ui()->List1->isVisible());
    }

    // Every refresh of the log list shows the list again over the map.
    void listRefreshShowsTheList()
    {
        MainFixture f;
        FrmMain& m = *f.main;
        f.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")},
                      {QStringLiteral("COL_TIME_ON"), QStringLiteral("2020-12-19 10:00")}});
        centreOnJN45AB(m);
        m.map().Display_Map();
        QVERIFY(!f.ui()->List1->isVisible());
        m.logList().RichiamaLog();
        QVERIFY(f.ui()->List1->isVisible());
        QVERIFY(f.listLines().join(QLatin1Char('\n')).contains(QStringLiteral("QQ1AB")));
    }

    void nothingBeforeADistance_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("no centre yet") << 0.0 << 0.0;
        QTest::newRow("latitude 0") << 0.0 << kLon;
        QTest::newRow("longitude 0") << kLat << 0.0;
    }
    void nothingBeforeADistance()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        MainFixture f;
        FrmMain& m = *f.main;
        m.bringListToFront();
        m.map().setCentre(lat, lon);
        f.fake.webView->navigations.clear();
        m.map().Display_Map();
        QTest::mouseClick(f.ui()->Command2, Qt::LeftButton);
        QVERIFY(f.fake.webView->navigations.isEmpty());
        QVERIFY(f.ui()->List1->isVisible());
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }

    // Each press draws the map at the new zoom; the zoom stays within 6 and 13.
    void zoomSequence_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("presses"); // + and - clicks, r a right press on "+"
        QTest::addColumn<QList<int>>("zooms");
        QTest::newRow("plus five times") << 9 << "+++++" << QList<int>{10, 11, 12, 13, 13};
        QTest::newRow("minus four times") << 9 << "----" << QList<int>{8, 7, 6, 6};
        QTest::newRow("right press on plus at 13") << 13 << "r" << QList<int>{9};
        QTest::newRow("right press on plus at 6") << 6 << "r+" << QList<int>{9, 10};
        QTest::newRow("up and down") << 12 << "++--" << QList<int>{13, 13, 12, 11};
    }
    void zoomSequence()
    {
        QFETCH(int, start);
        QFETCH(QString, presses);
        QFETCH(QList<int>, zooms);
        MainFixture f; // Internet mode off: the buttons draw the map all the same
        FrmMain& m = *f.main;
        centreOnJN45AB(m);
        m.map().setZoom(start);
        f.fake.webView->navigations.clear();
        for (QChar press : presses) {
            if (press == QLatin1Char('+'))
                QTest::mouseClick(f.ui()->Command2, Qt::LeftButton);
            else if (press == QLatin1Char('-'))
                QTest::mouseClick(f.ui()->Command4, Qt::LeftButton);
            else
                QTest::mousePress(f.ui()->Command2, Qt::RightButton);
        }
        QList<int> drawn;
        for (const QString& address : f.fake.webView->navigations)
            drawn << zoomOf(address);
        QCOMPARE(drawn, zooms);
        QCOMPARE(m.map().zoom(), zooms.last());
    }

    // The keyboard zooms with Ctrl++ and Ctrl+-; Tab through the form never stops on the zoom buttons,
    // which lie under the log list while it is shown.
    void zoomFromTheKeyboard()
    {
        MainFixture f;
        FrmMain& m = *f.main;
        m.show();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        centreOnJN45AB(m);
        f.fake.webView->navigations.clear();
        f.ui()->Text3->setEnabled(true);
        f.ui()->Text3->setFocus();
        QTest::keySequence(&m, QKeySequence::ZoomOut);
        QTest::keySequence(&m, QKeySequence::ZoomOut);
        QTest::keySequence(&m, QKeySequence::ZoomIn);
        QList<int> drawn;
        for (const QString& address : f.fake.webView->navigations)
            drawn << zoomOf(address);
        QCOMPARE(drawn, (QList<int>{8, 7, 8}));
        QCOMPARE(f.ui()->Command2->focusPolicy(), Qt::NoFocus);
        QCOMPARE(f.ui()->Command4->focusPolicy(), Qt::NoFocus);
        // Once round the whole Tab chain of the window: neither button is ever the focus.
        QWidget* first = QApplication::focusWidget();
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != f.ui()->Command2);
            QVERIFY(QApplication::focusWidget() != f.ui()->Command4);
            if (QApplication::focusWidget() == first)
                break;
        }
    }

    void mapKey_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("key");
        QTest::newRow("new key") << "NEWKEY123"
                                 << "NEWKEY123";
        QTest::newRow("cancel keeps the key") << ""
                                              << "DEFAULTKEY";
    }
    void mapKey()
    {
        QFETCH(QString, answer);
        QFETCH(QString, key);
        MainFixture f;
        FrmMain& m = *f.main;
        centreOnJN45AB(m);
        f.fake.webView->navigations.clear();
        f.fake.prompter.inputAnswers.enqueue(answer);
        f.ui()->mnuGooogle_maps_API_key->trigger();

        QCOMPARE(f.fake.prompter.inputPrompts,
                 QStringList{QStringLiteral("Get an valid API Key for Google maps : ")});
        QCOMPARE(f.fake.prompter.inputTitles, QStringList{QStringLiteral("API Key ")});
        QCOMPARE(f.fake.prompter.inputProposals, QStringList{QString()});
        QVERIFY(f.fake.webView->navigations.isEmpty()); // not redrawn by the menu
        QCOMPARE(m.session().MapKey, key);
        QCOMPARE(f.settings->read(QStringLiteral("key")), answer.isEmpty() ? QString() : key);

        m.map().Display_Map();
        QVERIFY(f.fake.webView->navigations.last().endsWith(QStringLiteral("&key=") + key));
    }
};
ORVALOG_TEST(TestMapView)

#include "tst_map_view.moc"
