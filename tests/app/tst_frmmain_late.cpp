// The main window's web view made after the window is on screen, as the program does it: the form
// takes a call before the view exists, and whatever was asked of the view meanwhile (the blank page,
// the map of the own square, the service's login page) reaches it once it is made.
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "app/DeferredWebView.h"
#include "geo/MapScene.h"
#include "geo/MapView.h"
#include "geo/TileFetcher.h"
#include "lookup/QrzProtocol.h"
#include "ui_FrmMain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

/// What the window looked like when its web view was made.
struct AtMaking {
    bool made = false;
    bool windowShown = false;
    QString call;
};

/// The window makes its view after it is shown; `loadingReads` reads of the new view's ready state
/// answer "loading" after each navigation.
void makeViewLate(MainFixture& f, AtMaking& at, int loadingReads = 0)
{
    f.fake.platform.webViewAfterShow = true;
    auto make = f.fake.platform.makeWebView;
    f.fake.platform.makeWebView = [make, &f, &at, loadingReads](QWidget* parent) {
        at.made = true;
        at.windowShown = f.main && f.main->isVisible();
        at.call = f.main ? f.ui()->Text3->text() : QString();
        auto view = make(parent);
        f.fake.webView->loadingReads = loadingReads;
        return view;
    };
}

QWidget* inAreaMiddle(MainFixture& f)
{
    return f.ui()->Frame2->childAt(f.ui()->List1->geometry().center());
}

} // namespace

class TestFrmMainLateWebView : public QObject {
    Q_OBJECT
private slots:
    void formTakesACallBeforeTheWebView()
    {
        AtMaking at;
        MainFixture f([&at](MainFixture& before) { makeViewLate(before, at, 3); });
        f.main->show();
        QVERIFY(!at.made);
        // A placeholder holds the view's place, behind the list.
        QWidget* placeholder = f.main->webView().widget();
        QCOMPARE(placeholder->objectName(), QStringLiteral("WebBrowser1"));
        QCOMPARE(placeholder->geometry(), f.ui()->List1->geometry());
        QVERIFY(f.ui()->List1->isAncestorOf(inAreaMiddle(f)));

        QTest::mouseClick(f.ui()->Command3, Qt::LeftButton); // new QSO
        QVERIFY(f.ui()->Text3->isEnabled());
        f.ui()->Text3->setFocus();
        QTest::keyClicks(f.ui()->Text3, QStringLiteral("IZ3WQ"));
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("IZ3WQ"));
        QVERIFY(!at.made);

        // Then the view comes, on the placeholder's place, with the blank page, and the list stays in front.
        QTRY_VERIFY(f.fake.webView);
        QVERIFY(at.windowShown);
        QCOMPARE(at.call, QStringLiteral("IZ3WQ"));
        FakeWebView* view = f.fake.webView;
        QVERIFY(view->displaySettingsApplied);
        QCOMPARE(view->navigations, QStringList{QStringLiteral("about:blank")});
        QCOMPARE(f.main->webView().widget(), view->widget());
        QCOMPARE(view->widget()->objectName(), QStringLiteral("WebBrowser1"));
        QCOMPARE(view->widget()->parentWidget(), f.ui()->List1->parentWidget());
        QCOMPARE(view->widget()->geometry(), f.ui()->List1->geometry());
        QVERIFY(view->widget()->isVisible());
        QVERIFY(!f.main->findChild<QLabel*>(QStringLiteral("webViewPlaceholder")));
        QVERIFY(f.ui()->List1->isAncestorOf(inAreaMiddle(f)));
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("IZ3WQ"));
        QTRY_COMPARE(f.main->webView().readyState(), 4);
    }

    // In Internet mode the window opens on the map of the own square, asked before the view exists.
    void mapAskedBeforeTheViewIsDrawnInIt_data()
    {
        QTest::addColumn<bool>("staticMap");
        QTest::newRow("static map") << true;
        QTest::newRow("map page") << false;
    }
    void mapAskedBeforeTheViewIsDrawnInIt()
    {
        QFETCH(bool, staticMap);
        AtMaking at;
        MainFixture f([&at, staticMap](MainFixture& before) {
            makeViewLate(before, at, 3);
            before.session.InternetMode = true;
            if (!staticMap) {
                before.session.MapKey.clear();
                before.fake.platform.deployment.mapDefaultKey.clear();
            }
        });
        QVERIFY(!at.made);
        // The map is in front already: the placeholder shows where it comes.
        QVERIFY(!f.ui()->List1->isVisible());
        QWidget* placeholder = f.main->webView().widget();
        QVERIFY(inAreaMiddle(f) == placeholder || placeholder->isAncestorOf(inAreaMiddle(f)));
        QVERIFY(f.main->findChild<QLabel*>(QStringLiteral("webViewPlaceholder"))->isVisible());

        f.main->show();
        QTRY_VERIFY(f.fake.webView);
        FakeWebView* view = f.fake.webView;
        QTRY_COMPARE(view->navigations.size(), 2);
        QCOMPARE(view->navigations.first(), QStringLiteral("about:blank"));
        if (staticMap) {
            QCOMPARE(view->navigations.last(), f.main->map().requestAddress());
            QVERIFY(view->scripts.isEmpty());
        } else {
            QCOMPARE(view->navigations.last(), MapView::pageAddress());
            QCOMPARE(view->scripts, QStringList{MapScene::showScript(f.main->map().scene())});
            QVERIFY(view->tiles);
            QCOMPARE(view->tiles, static_cast<TileSource*>(f.main->map().tileFetcher()));
        }
        // Drawn where the placeholder was, under the zoom buttons.
        QCOMPARE(inAreaMiddle(f), view->widget());
        QCOMPARE(f.ui()->Frame2->childAt(f.ui()->Command2->geometry().center()), f.ui()->Command2);
        QTRY_COMPARE(f.main->webView().readyState(), 4);
    }

    // The service's login page asked before the view exists is opened and filled once it is made.
    void loginPageAskedBeforeTheView()
    {
        AtMaking at;
        MainFixture f([&at](MainFixture& before) {
            makeViewLate(before, at, 2);
            before.session.QrzUser = QStringLiteral("QQ0ORV");
            before.session.QrzPassword = QStringLiteral("secret");
        });
        f.main->show();
        QVERIFY(!at.made);
        f.ui()->mnuQrz_manual_login->trigger(); // the page is filled once it has loaded
        QTRY_VERIFY(f.fake.webView);
        QTRY_COMPARE(f.fake.webView->navigations,
                     (QStringList{QStringLiteral("about:blank"),
                                  QrzProtocol::loginPage(f.fake.platform.deployment.qrzWebBase)}));
        QTRY_COMPARE(f.fake.webView->elementValues.value(QStringLiteral("username")),
                     QStringLiteral("QQ0ORV"));
        QCOMPARE(f.fake.webView->elementValues.value(QStringLiteral("password")), QStringLiteral("secret"));
        QVERIFY(f.fake.prompter.messages.isEmpty());
        // In front of the list, as the placeholder was put.
        const QObjectList siblings = f.ui()->List1->parentWidget()->children();
        QVERIFY(siblings.indexOf(f.fake.webView->widget()) > siblings.indexOf(f.ui()->List1));
    }
};

// The view made late, without a window: what was asked before comes in its order, the blank page
// complete before anything after it.
class TestDeferredWebView : public QObject {
    Q_OBJECT
private slots:
    void stepsWaitForTheView()
    {
        QWidget area;
        FakeWebView* fake = nullptr;
        DeferredWebView view(&area, [&fake](QWidget* parent) {
            auto made = std::make_unique<FakeWebView>(parent);
            made->loadingReads = 3;
            fake = made.get();
            return std::unique_ptr<WebView>(std::move(made));
        });
        int caughtUp = 0;
        view.onCaughtUp = [&caughtUp] { ++caughtUp; };
        view.applyDisplaySettings();
        view.navigate(QStringLiteral("about:blank"));
        view.navigate(QStringLiteral("orvalog://app/map.html"));
        view.runScript(QStringLiteral("show(1)"));
        QCOMPARE(view.readyState(), 0);
        QCOMPARE(view.currentUrl(), QUrl(QStringLiteral("orvalog://app/map.html")));
        view.setFirstElementValue(QStringLiteral("username"), QStringLiteral("x")); // no page to fill yet
        QVERIFY(view.showsPages());

        view.make();
        QVERIFY(fake);
        QVERIFY(fake->displaySettingsApplied);
        // The blank page is still loading: the map waits, and so does a script asked now.
        QCOMPARE(fake->navigations, QStringList{QStringLiteral("about:blank")});
        QVERIFY(view.readyState() < 4);
        view.runScript(QStringLiteral("show(2)"));
        QVERIFY(fake->scripts.isEmpty());
        QCOMPARE(view.currentUrl(), QUrl(QStringLiteral("orvalog://app/map.html")));

        QTRY_COMPARE(caughtUp, 1);
        QCOMPARE(fake->navigations,
                 (QStringList{QStringLiteral("about:blank"), QStringLiteral("orvalog://app/map.html")}));
        QCOMPARE(fake->scripts, (QStringList{QStringLiteral("show(1)"), QStringLiteral("show(2)")}));
        QCOMPARE(view.readyState(), 4);
        // From now on straight to the view; what comes after a blank page still waits for it to
        // complete, and nobody waits meanwhile.
        view.navigate(QStringLiteral("about:blank"));
        QCOMPARE(fake->navigations.size(), 3);
        QVERIFY(view.readyState() < 4);
        view.navigate(QStringLiteral("orvalog://app/map.html"));
        view.runScript(QStringLiteral("show(3)"));
        QCOMPARE(fake->navigations.size(), 3);
        QCOMPARE(fake->scripts.size(), 2);
        QTRY_COMPARE(fake->navigations.size(), 4);
        QCOMPARE(fake->navigations.last(), QStringLiteral("orvalog://app/map.html"));
        QCOMPARE(fake->scripts.last(), QStringLiteral("show(3)"));
        QCOMPARE(caughtUp, 1);
        QTRY_COMPARE(view.readyState(), 4);
        view.setFirstElementValue(QStringLiteral("username"), QStringLiteral("x"));
        QCOMPARE(fake->elementValues.value(QStringLiteral("username")), QStringLiteral("x"));
        QCOMPARE(view.widget(), fake->widget());
    }
};

ORVALOG_TEST(TestFrmMainLateWebView)
ORVALOG_TEST(TestDeferredWebView)
#include "tst_frmmain_late.moc"
