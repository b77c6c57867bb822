// orvalog_map_shot
// The real main window, with the real web view and the program's own map (no map key), on a logbook
// with contacts of a contest on three bands: types the other station's locator, waits for the map to be
// drawn and saves a picture of the screen. Run it under Xvfb as an ordinary user:
//   orvalog_map_shot --out map.png [--tiles] [--zoom 9] [--check] [--runs 20]
// --tiles serves the tiles from a local tile server (else none can be had: the offline layer shows);
// --runs N types N locators one after the other and prints the median time from the locator's Enter
// to the map drawn.
#include "support/FakeTileServer.h"
#include "support/MainFixture.h"

#include "app/WebViews.h"
#include "geo/MapView.h"
#include "ui_FrmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>

namespace {

// Handles events in turns of at most 5 ms until done() holds or the time is up. The last call
// counts a condition met during the final turn. As done() is called many times, it must not change
// anything.
bool waitFor(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Adds one contact of the contest. The full locator and its first four characters go into separate
// columns: JN45AB is stored with JN45 beside it. The contest name has to match the one chosen in
// Combo5 further down.
void contact(MainFixture& f, const char* call, const char* locator, const char* band, const char* time)
{
    const QString loc = QString::fromLatin1(locator);
    f.addContact({{QStringLiteral("COL_CALL"), QString::fromLatin1(call)},
                  {QStringLiteral("COL_TIME_ON"), QString::fromLatin1(time)},
                  {QStringLiteral("COL_BAND"), QString::fromLatin1(band)},
                  {QStringLiteral("COL_GRIDSQUARE"), loc},
                  {QStringLiteral("COL_USER_DEFINED_2"), loc.left(4)},
                  {QStringLiteral("COL_USER_DEFINED_0"), QStringLiteral("Contest Lario")}});
}

} // namespace

// Opens the window, types a locator and follows the drawing through the page's title, which
// carries a running number. The exit code tells the step that failed: 2 tile server, 3 no engine
// view, 4 map not drawn, 5 picture not written, 6 a timed locator not drawn, 7 the check of the
// picture.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCommandLineParser parser;
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("PNG to write."),
                                       QStringLiteral("file"), QStringLiteral("map.png"));
    const QCommandLineOption tilesOption(QStringLiteral("tiles"), QStringLiteral("Serve tiles locally."));
    const QCommandLineOption checkOption(
        QStringLiteral("check"), QStringLiteral("Fail unless the picture shows the subsquare and the path."));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Locators to time."),
                                        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption zoomOption(QStringLiteral("zoom"),
                                        QStringLiteral("Zoom of the picture (6..13)."),
                                        QStringLiteral("zoom"), QStringLiteral("9"));
    parser.addOptions({outOption, tilesOption, checkOption, runsOption, zoomOption});
    parser.process(app);

    // Declared before the fixture and so destroyed after it: the server outlives the window that
    // asks it for tiles.
    FakeTileServer server;
    if (parser.isSet(tilesOption) && !server.listen()) {
        std::fprintf(stderr, "orvalog_map_shot: the tile server cannot listen\n");
        return 2;
    }
    // These changes must be made in the hook, because the fixture creates the window right after
    // it.
    MainFixture f([&](MainFixture& g) {
        // The fixture has put a key into the session, so both this one and the deployment's
        // default have to go for the program's own map to be used.
        g.session.MapKey.clear();
        g.fake.platform.deployment.mapDefaultKey.clear();
        g.session.InternetMode = true;
        // Replaces the fixture's fake factory with the real one; otherwise no engine view would be
        // found below.
        g.fake.platform.makeWebView = [](QWidget* parent) { return makeWebView(parent); };
        // Without --tiles a port nothing listens on: every tile fails, as without a network.
        g.settings->write(QStringLiteral("map_tiles"),
                          parser.isSet(tilesOption) ? server.tileTemplate()
                                                    : QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
        contact(g, "QQ1AA", "JN45AB", "2m", "2020-12-20 08:00");
        contact(g, "QQ1AB", "JN44AP", "2m", "2020-12-20 08:05");
        contact(g, "QQ1AC", "JN55CC", "2m", "2020-12-20 08:10");
        contact(g, "QQ1AD", "JN35UA", "2m", "2020-12-20 08:15");
        contact(g, "QQ1AE", "JN45AB", "70cm", "2020-12-20 08:20");
        contact(g, "QQ1AF", "JN54LL", "70cm", "2020-12-20 08:25");
        contact(g, "QQ1AG", "JN34PP", "6m", "2020-12-20 08:30");
    });
    f.main->resize(1100, 760);
    // The picture is taken of the whole screen, so the window is put in its corner; a screen
    // smaller than 1100x760 would cut it off.
    f.main->move(0, 0);
    auto* web = f.main->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
    if (!web) {
        std::fprintf(stderr, "orvalog_map_shot: no web engine view (run as root?)\n");
        return 3;
    }
    f.ui()->Combo5->setCurrentText(QStringLiteral("Contest Lario"));
    int drawn = 0;
    // A title "orvalog-map 3" sets drawn to 3; the prefix is 12 characters long. Other titles
    // leave the number alone. Connected before the first locator is typed, so that no drawing is
    // missed.
    QObject::connect(web->page(), &QWebEnginePage::titleChanged, web, [&drawn](const QString& title) {
        if (title.startsWith(QLatin1String("orvalog-map ")))
            drawn = title.mid(12).toInt();
    });

    QLineEdit* locator = f.ui()->txtLoc_1;
    // Setting the text only fills the field; the Return key is what enters the locator, as a user
    // would.
    auto typeLocator = [&](const QString& text) {
        locator->setFocus();
        locator->setText(text);
        QTest::keyClick(locator, Qt::Key_Return);
    };
    typeLocator(QStringLiteral("JN45AB"));
    if (!waitFor([&] { return drawn >= 1; }, 60000)) {
        std::fprintf(stderr, "orvalog_map_shot: the map was not drawn in 60 s\n");
        return 4;
    }
    // The map is drawn again only for another zoom. Waiting for a second drawing without having
    // asked for one would run into the time limit.
    if (const int zoom = parser.value(zoomOption).toInt(); zoom != f.main->map().zoom()) {
        f.main->map().setZoom(zoom);
        f.main->map().Display_Map();
        if (!waitFor([&] { return drawn >= 2; }, 30000)) {
            std::fprintf(stderr, "orvalog_map_shot: the map was not drawn again in 30 s\n");
            return 4;
        }
    }
    // Time for the tiles (or their failures) and the frame after them.
    waitFor([] { return false; }, 2500);
    const QString out = parser.value(outOption);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (parser.isSet(checkOption)) {
        // The subsquare's outline is pure red (#ff0000), the path dark red (#c00000).
        int outline = 0, path = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Each comparison adds 1 or 0. Red above 245 counts for the outline and red from
                // 185 to 199 (192 is c0) for the path, so no pixel counts for both. The margins
                // allow for small colour differences.
                outline += c.red() > 245 && c.green() < 10 && c.blue() < 10;
                path += qAbs(c.red() - 192) < 8 && c.green() < 8 && c.blue() < 8;
            }
        // Either count below 100 fails the check. The picture is saved all the same, to show what
        // was drawn instead.
        if (outline < 100 || path < 100) {
            std::fprintf(
                stderr, "orvalog_map_shot: the picture shows %d pixels of the subsquare and %d of the path\n",
                outline, path);
            picture.save(out);
            return 7;
        }
    }
    if (!picture.save(out)) {
        std::fprintf(stderr, "orvalog_map_shot: cannot write %s\n", qPrintable(out));
        return 5;
    }
    QStringList asked;
    for (const FakeTileServer::Request& r : server.requests)
        asked << QString::fromLatin1(r.path.mid(7));
    std::printf("wrote %s (tile requests: %lld: %s)\n", qPrintable(out), qlonglong(server.requests.size()),
                qPrintable(asked.join(QLatin1Char(' '))));

    // Text that is not a number gives 0, which skips the timing as the default does.
    const int runs = parser.value(runsOption).toInt();
    if (runs > 0) {
        const QStringList locators{QStringLiteral("JN44AP"), QStringLiteral("JN55CC"),
                                   QStringLiteral("JN35UA"), QStringLiteral("JN54LL"),
                                   QStringLiteral("JN61FV")};
        QList<double> ms;
        for (int i = 0; i < runs; ++i) {
            // Taken before the key press, so only a drawing numbered higher than the last one ends
            // the wait.
            const int before = drawn;
            QElapsedTimer t;
            t.start();
            // The list starts over after five runs. Neighbours in it differ, and its first entry
            // is not the JN45AB typed at the start, so each run enters a new locator.
            typeLocator(locators[i % locators.size()]);
            if (!waitFor([&] { return drawn > before; }, 30000)) {
                std::fprintf(stderr, "orvalog_map_shot: locator %d was not drawn in 30 s\n", i + 1);
                return 6;
            }
            ms.append(t.nsecsElapsed() / 1e6);
        }
        // The median, first() and last() below all rely on this order.
        std::sort(ms.begin(), ms.end());
        // Five runs take the third value; four runs of 10, 12, 20 and 30 ms take the mean of the
        // middle two, 16 ms.
        const double median = runs % 2 ? ms[runs / 2] : (ms[runs / 2 - 1] + ms[runs / 2]) / 2;
        std::printf("new locator to map drawn: median %.1f ms of %d (min %.1f, max %.1f)\n", median, runs,
                    ms.first(), ms.last());
    }
    return 0;
}
