// The program's own map, used when no map key is set: the tile address and the tile rules, the scene
// sent to the page, the grid the page draws, the squares of a contest, the window's use of the page,
// and the page itself in the real web view.
#include "support/FakeTileServer.h"
#include "support/MainFixture.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "app/WebViews.h"
#include "geo/ContestSquares.h"
#include "geo/Locator.h"
#include "geo/MapScene.h"
#include "geo/MapView.h"
#include "geo/TileAddress.h"
#include "geo/TileFetcher.h"
#include "ui_FrmMain.h"
#include "webengine/WebEngineView.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <unistd.h>

// Checks the keyless map from its parts up to the finished page. A MapScene::Scene becomes an
// orvalogMap.show(...) script, which sceneOf() parses back for the tests without an engine and
// which the real page runs in the last class. Tiles take a second path: TileAddress makes the URL
// and the agent name, TileFetcher asks and keeps, and a TileSource hands the picture to the page.
// MainFixture gives a window whose fakes record what it does, and FakeTileServer records the
// requests that reach it. The resources must be registered before grid.js or the page is opened,
// hence the two initTestCase() functions.
static void initMapPage()
{
    // The macro declares a function of the global namespace, so this call has to stay outside the
    // unnamed namespace below or it will not link.
    Q_INIT_RESOURCE(orvalog_map);
}

namespace {

/// The JSON argument of an orvalogMap.show(...) script.
QJsonObject sceneOf(const QString& script)
{
    const QString head = QStringLiteral("orvalogMap.show(");
    if (!script.startsWith(head) || !script.endsWith(QLatin1String(");")))
        return {};
    // Cuts the head off the front and the two characters ");" off the end. A script of another
    // shape, or broken JSON, gives an empty object, whose missing values then fail the
    // comparisons.
    return QJsonDocument::fromJson(script.mid(head.size(), script.size() - head.size() - 2).toUtf8())
        .object();
}

// The scene most tests start from: the map is centred on the other station, not on the own one.
// Contest, bands and zoom keep their defaults, so a test that wants squares has to set both the
// contest and the bands.
MapScene::Scene jn44xkToJn45ab()
{
    MapScene::Scene s;
    s.hasOwn = true;
    s.ownLocator = QStringLiteral("JN44XK");
    // Fills the two coordinates by reference with the centre of the subsquare, so the numbers
    // agree with the locators by construction.
    Locator_LatLon(s.ownLocator, s.ownLat, s.ownLon);
    s.otherLocator = QStringLiteral("JN45AB");
    Locator_LatLon(s.otherLocator, s.otherLat, s.otherLon);
    s.centreLat = s.otherLat;
    s.centreLon = s.otherLon;
    s.attribution = TileAddress::defaultAttribution();
    return s;
}

ColumnValue col(const char* name, const QString& value)
{
    return {QString::fromLatin1(name), value};
}

// Call and time are the same for each contact, so contacts differ in contest, band and square
// alone. The contest goes into COL_USER_DEFINED_0 and the square into COL_USER_DEFINED_2, where
// ContestSquares must find them.
void addContestContact(MainFixture& f, const QString& contest, const QString& band, const QString& square)
{
    f.addContact({col("COL_CALL", QStringLiteral("QQ1AB")),
                  col("COL_TIME_ON", QStringLiteral("2020-12-20 08:00")), col("COL_BAND", band),
                  col("COL_USER_DEFINED_0", contest), col("COL_USER_DEFINED_2", square)});
}

/// A main window with no map key at all: the program's own map.
void withoutKey(MainFixture& f)
{
    // Both sources of a key are emptied: with the session's key gone, the default of the
    // deployment could still supply one.
    f.session.MapKey.clear();
    f.fake.platform.deployment.mapDefaultKey.clear();
}

} // namespace

class TestTileAddress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A usable template has an http or https scheme, a host and all of {z}, {x} and {y}. {s} may
    // be there too, and blanks around the text do not matter.
    void problems_data()
    {
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<bool>("usable");
        QTest::newRow("OpenStreetMap") << TileAddress::defaultTemplate() << true;
        QTest::newRow("a local server") << "http://127.0.0.1:8080/tiles/{z}/{x}/{y}.png" << true;
        QTest::newRow("with a subdomain") << "https://{s}.tile.example.org/{z}/{x}/{y}.png" << true;
        QTest::newRow("blanks around") << "  https://tile.example.org/{z}/{x}/{y}.png " << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("ftp") << "ftp://tile.example.org/{z}/{x}/{y}.png" << false;
        QTest::newRow("file") << "file:///tmp/{z}/{x}/{y}.png" << false;
        // All three placeholders are present here, so it is the scheme that has to refuse it.
        QTest::newRow("javascript") << "javascript:alert(1)//{z}{x}{y}" << false;
        QTest::newRow("no scheme") << "tile.example.org/{z}/{x}/{y}.png" << false;
        // The third slash starts the path, which leaves the host empty although the scheme is
        // right.
        QTest::newRow("no host") << "https:///{z}/{x}/{y}.png" << false;
        QTest::newRow("no y") << "https://tile.example.org/{z}/{x}.png" << false;
        // The three required placeholders are there, but {key} is not one that can be filled in,
        // so the template is refused and not sent with the braces left in it.
        QTest::newRow("unknown placeholder") << "https://tile.example.org/{z}/{x}/{y}.png?k={key}" << false;
    }
    void problems()
    {
        QFETCH(QString, tmpl);
        QFETCH(bool, usable);
        // problem() returns the text of the complaint; an empty text means the template can be
        // used.
        QCOMPARE(TileAddress::problem(tmpl).isEmpty(), usable);
    }

    void tileUrls_data()
    {
        QTest::addColumn<int>("z");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("url");
        QTest::newRow("zoom 9") << 9 << 267 << 183 << "https://tile.openstreetmap.org/9/267/183.png";
        QTest::newRow("the world") << 0 << 0 << 0 << "https://tile.openstreetmap.org/0/0/0.png";
        // At zoom z the columns and rows run from 0 to 2^z - 1, so at zoom 2 the last column is 3
        // and 4 is refused.
        QTest::newRow("x beyond the zoom") << 2 << 4 << 0 << "";
        QTest::newRow("negative y") << 3 << 1 << -1 << "";
        // Column 0 and row 0 exist at any zoom, so this row fails on the zoom alone.
        QTest::newRow("zoom 20") << 20 << 0 << 0 << "";
    }
    void tileUrls()
    {
        QFETCH(int, z);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, url);
        // A refused tile comes back as an empty QUrl, which toString() turns into the empty text
        // of the table.
        QCOMPARE(TileAddress::tileUrl(TileAddress::defaultTemplate(), z, x, y).toString(), url);
    }

    void userAgent()
    {
        QCOMPARE(TileAddress::userAgent(QStringLiteral("1.2.3"), QStringLiteral("ik1abc@example.org")),
                 QByteArray("Orvalog/1.2.3 (ik1abc@example.org)"));
        // With no contact the brackets go as well, along with the blank before them.
        QCOMPARE(TileAddress::userAgent(QStringLiteral("1.2.3"), QString()), QByteArray("Orvalog/1.2.3"));
        // A pasted line break cannot start a header of its own.
        QCOMPARE(TileAddress::userAgent(QStringLiteral("1.2.3"), QStringLiteral("a@b.org\r\nX-Evil: 1")),
                 QByteArray("Orvalog/1.2.3 (a@b.org X-Evil: 1)"));
    }
};
ORVALOG_TEST(TestTileAddress)

class TestMapScene : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void greatCircleEndsAndMiddle()
    {
        // Ten steps give eleven points, as both ends are included; the middle of the path is
        // therefore index 5.
        const auto points = MapScene::greatCircle(45.0, 8.0, 45.0, 18.0, 10);
        QCOMPARE(points.size(), 11);
        QCOMPARE(points.first(), MapScene::Point(45.0, 8.0));
        QCOMPARE(points.last(), MapScene::Point(45.0, 18.0));
        // Along a parallel the great circle bends towards the pole.
        QVERIFY(points[5].first > 45.1);
        // Both ends lie on the same parallel, so by symmetry the middle is at 13 E. Its latitude
        // is atan(tan 45° / cos 5°), about 45.11, which is why the bound above is 45.1.
        QVERIFY(qAbs(points[5].second - 13.0) < 1e-6);
    }

    // Across the 180th meridian the longitudes run on, so the line is drawn the short way.
    void greatCircleAcrossTheDateLine()
    {
        // The short way is 20 degrees in four steps of 5: 170, 175, 180, 185, 190. Had the
        // longitude wrapped to -175 after 180, the step would be 355 and break the bound of 10.
        const auto points = MapScene::greatCircle(0.0, 170.0, 0.0, -170.0, 4);
        for (qsizetype i = 1; i < points.size(); ++i)
            QVERIFY(qAbs(points[i].second - points[i - 1].second) < 10);
        // -170 is written as 190, one full turn further on, so the end differs from the longitude
        // passed in.
        QCOMPARE(points.last().second, 190.0);
    }

    void locatorOfIsTheInverse_data()
    {
        QTest::addColumn<QString>("locator");
        // AA00AA and RR99XX are the south-west and north-east corners of the locator system, where
        // an index off by one would leave the range of letters.
        for (const char* l : {"JN45AB", "JN44XK", "AA00AA", "RR99XX", "IO91WM", "FN31PR", "QF56OD", "JN61FV"})
            QTest::newRow(l) << QString::fromLatin1(l);
    }
    void locatorOfIsTheInverse()
    {
        QFETCH(QString, locator);
        double lat = 0, lon = 0;
        Locator_LatLon(locator, lat, lon);
        // Locator_LatLon() gives the centre of the subsquare, well away from its edges, so
        // rounding in the conversion cannot tip the point into a neighbour.
        QCOMPARE(MapScene::locatorOf(lat, lon), locator);
    }

    void bandsInFrequencyOrderWithColours()
    {
        // The input is out of order on purpose. "zz" is no known band: it is kept and goes last.
        const auto sorted = MapScene::sortedBands({{QStringLiteral("70cm"), {}},
                                                   {QStringLiteral("zz"), {}},
                                                   {QStringLiteral("6m"), {}},
                                                   {QStringLiteral("2m"), {}}});
        QStringList names;
        for (const auto& b : sorted)
            names << b.band;
        QCOMPARE(names, (QStringList{"6m", "2m", "70cm", "zz"}));
        QStringList colours;
        for (const auto& b : sorted) {
            colours << MapScene::bandColour(b.band);
            QVERIFY(QColor::isValidColorName(colours.last()));
        }
        // Four names must still be there after equal ones are removed, so the unknown band has a
        // colour of its own beside the three known ones.
        colours.removeDuplicates();
        QCOMPARE(colours.size(), 4);
        // The case of the name does not change the colour, even for an unknown band.
        QCOMPARE(MapScene::bandColour(QStringLiteral("zz")), MapScene::bandColour(QStringLiteral("ZZ")));
    }

    void scriptCarriesTheScene()
    {
        // Starts from the plain scene and adds what the legend needs. 70cm is put before 2m so
        // that the order found in the script can only come from showScript().
        MapScene::Scene s = jn44xkToJn45ab();
        s.contest = QStringLiteral("Contest Lario");
        s.bands = {{QStringLiteral("70cm"), {QStringLiteral("JN45")}},
                   {QStringLiteral("2m"), {QStringLiteral("JN44"), QStringLiteral("JN45")}}};
        s.attribution = QStringLiteral("<b>Tiles</b> & co");
        const QJsonObject o = sceneOf(MapScene::showScript(s));
        QVERIFY(!o.isEmpty());
        QCOMPARE(o[QStringLiteral("zoom")].toInt(), 9);
        QCOMPARE(o[QStringLiteral("own")][QStringLiteral("label")].toString(), QStringLiteral("JN44XK"));
        QCOMPARE(o[QStringLiteral("other")][QStringLiteral("label")].toString(), QStringLiteral("JN45AB"));
        // The subsquare JN45AB: 45°02.5' to 45°05' north, 8°00' to 8°05' east.
        const QJsonArray bounds = o[QStringLiteral("other")][QStringLiteral("bounds")].toArray();
        // Bounds are two corners, south-west then north-east, each as latitude then longitude;
        // swapping the pair would place the box elsewhere without any error.
        QCOMPARE(bounds[0].toArray()[0].toDouble(), 45.0 + 2.5 / 60);
        QVERIFY(qAbs(bounds[0].toArray()[1].toDouble() - 8.0) < 1e-9);
        QVERIFY(qAbs(bounds[1].toArray()[0].toDouble() - 45.0 - 5.0 / 60) < 1e-9);
        QVERIFY(qAbs(bounds[1].toArray()[1].toDouble() - 8.0 - 5.0 / 60) < 1e-9);
        // The path runs from the own station to the other: 0.625 degrees north and about 1.92
        // west, which is some 70 km by 151 km, hence 167 km towards the west-north-west.
        QCOMPARE(o[QStringLiteral("pathText")].toString(), QStringLiteral("JN44XK - JN45AB: 167 km, 295°"));
        // 65 points are 64 steps plus the starting point.
        QCOMPARE(o[QStringLiteral("path")].toArray().size(), 65);
        const QJsonArray bands = o[QStringLiteral("bands")].toArray();
        QCOMPARE(bands.size(), 2);
        QCOMPARE(bands[0][QStringLiteral("band")].toString(), QStringLiteral("2m"));
        // The text counts squares, with the plural for two here and the singular for the one of
        // 70cm below.
        QCOMPARE(bands[0][QStringLiteral("text")].toString(), QStringLiteral("2m: 2 squares"));
        QCOMPARE(bands[1][QStringLiteral("text")].toString(), QStringLiteral("70cm: 1 square"));
        QCOMPARE(o[QStringLiteral("legendTitle")].toString(), QStringLiteral("Contest Lario"));
        // Leaflet shows the attribution as markup: the setting's text is shown as text.
        QCOMPARE(o[QStringLiteral("tiles")][QStringLiteral("attribution")].toString(),
                 QStringLiteral("&lt;b&gt;Tiles&lt;/b&gt; &amp; co"));
    }

    // No contest, no squares and no legend, whatever squares are at hand.
    void noContestNoSquares()
    {
        MapScene::Scene s = jn44xkToJn45ab();
        // Bands are filled while the contest stays empty: the contest decides, and the script
        // carries an empty list.
        s.bands = {{QStringLiteral("2m"), {QStringLiteral("JN44")}}};
        const QJsonObject o = sceneOf(MapScene::showScript(s));
        QVERIFY(o[QStringLiteral("bands")].toArray().isEmpty());
    }
};
ORVALOG_TEST(TestMapScene)

/// The grid script of the page, run in Qt's own JavaScript engine: no web view needed.
class TestMapGrid : public QObject {
    Q_OBJECT
    QJSEngine m_js;

    // Calls the page's grid function with the view as south, west, north, east and the zoom. It
    // needs the script that initTestCase() has loaded into m_js, the one engine shared by the
    // tests of this class.
    QJSValue grid(double s, double w, double n, double e, int zoom)
    {
        // The plain %1 form writes numbers with a point whatever the locale; a decimal comma would
        // split one argument into two.
        return m_js.evaluate(
            QStringLiteral("orvalogGrid.grid(%1, %2, %3, %4, %5)").arg(s).arg(w).arg(n).arg(e).arg(zoom));
    }
    // Collects the label texts in the order of the script, which lets a test check the order as
    // well as the names.
    QStringList labels(const QJSValue& g)
    {
        QStringList out;
        const QJSValue l = g.property(QStringLiteral("labels"));
        for (int i = 0; i < l.property(QStringLiteral("length")).toInt(); ++i)
            out << l.property(i).property(QStringLiteral("text")).toString();
        return out;
    }
    // Counts the lines of one level: 0 for fields, 1 for squares, 2 for subsquares. Each
    // comparison adds 0 or 1.
    int lines(const QJSValue& g, int level)
    {
        int n = 0;
        const QJSValue l = g.property(QStringLiteral("lines"));
        for (int i = 0; i < l.property(QStringLiteral("length")).toInt(); ++i)
            n += l.property(i).property(QStringLiteral("level")).toInt() == level;
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        initMapPage();
        // The script is read from the same resources that the page is built from, so the tests run
        // the code that the page uses.
        QFile f(QStringLiteral(":/orvalog/map/grid.js"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // An error in the script is returned as a value and not thrown, so it must be asked for;
        // otherwise the later tests would fail with nothing to say why.
        const QJSValue r = m_js.evaluate(QString::fromUtf8(f.readAll()), QStringLiteral("grid.js"));
        QVERIFY2(!r.isError(), qPrintable(r.toString()));
    }

    // Zoom 7 over northern Italy: field and square lines and the square labels, no subsquares.
    void squaresOfAView()
    {
        const QJSValue g = grid(44.2, 7.1, 45.9, 10.9, 7);
        QCOMPARE(lines(g, 0), 0);     // no field boundary in the view (JN spans 0..20 E, 40..50 N)
        QCOMPARE(lines(g, 1), 2 + 1); // the meridians 8 and 10 E, the parallel 45 N
        QCOMPARE(lines(g, 2), 0);
        // Squares are 2 degrees wide and 1 high. The view from 7.1 to 10.9 E touches the columns
        // starting at 6, 8 and 10 E, and the rows 44 and 45 N, which makes six names.
        const QStringList l = labels(g);
        for (const char* square : {"JN34", "JN44", "JN54", "JN35", "JN45", "JN55"})
            QVERIFY2(l.contains(QString::fromLatin1(square)), square);
        // JN46 begins at 46 N, just above the view's edge at 45.9.
        QVERIFY(!l.contains(QStringLiteral("JN46")));
    }

    // Subsquare lines come in at zoom 9 and their names by zoom 11. At 9 the lines are drawn while
    // the names are still those of the squares.
    void subsquaresOnlyClose_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("labels");
        QTest::newRow("zoom 8") << 8 << false << false;
        QTest::newRow("zoom 9") << 9 << true << false;
        QTest::newRow("zoom 11") << 11 << true << true;
    }
    void subsquaresOnlyClose()
    {
        QFETCH(int, zoom);
        QFETCH(bool, lines);
        QFETCH(bool, labels);
        // Around JN45AB, a quarter of a degree wide.
        const QJSValue g = grid(45.0, 7.9, 45.2, 8.15, zoom);
        // The fetched variables lines and labels hide the member functions of the same names, so
        // this-> is needed to call them.
        QCOMPARE(this->lines(g, 2) > 0, lines);
        QCOMPARE(this->labels(g).contains(QStringLiteral("JN45ab")), labels);
        // The finest names only: no square's name among the subsquares'.
        QCOMPARE(this->labels(g).contains(QStringLiteral("JN45")), !labels);
    }

    void fieldLinesAndLabels()
    {
        // Fields are 20 degrees wide and 10 high. The view from 5 to 25 E and 35 to 55 N covers JN
        // (0 to 20 E, 40 to 50 N) and reaches into KO, which starts at 20 E and 50 N.
        const QJSValue g = grid(35, 5, 55, 25, 3);
        QCOMPARE(lines(g, 0), 1 + 2); // the meridian 20 E, the parallels 40 and 50 N
        QCOMPARE(lines(g, 1), 0);
        QVERIFY(labels(g).contains(QStringLiteral("JN")));
        QVERIFY(labels(g).contains(QStringLiteral("KO")));
    }

    // Zoomed in on one subsquare, the squares still show their names, inside the view; the field's
    // name, which the squares' hold, is not repeated.
    void namesOfCellsLargerThanTheView()
    {
        // The view lies across the meridian 8 E. The centre of JN45 is 45.5 N, 9 E and that of
        // JN35 is 45.5 N, 7 E, both outside it, so a label put at the centre of its square would
        // not be seen.
        const QJSValue g = grid(45.0, 7.9, 45.2, 8.15, 9);
        const QJSValue l = g.property(QStringLiteral("labels"));
        QStringList names;
        for (int i = 0; i < l.property(QStringLiteral("length")).toInt(); ++i) {
            const QJSValue label = l.property(i);
            names << label.property(QStringLiteral("text")).toString();
            const double lat = label.property(QStringLiteral("lat")).toNumber();
            const double lon = label.property(QStringLiteral("lon")).toNumber();
            // Checked for each label: its position must come from the visible part of the cell.
            QVERIFY(lat >= 45.0 && lat <= 45.2 && lon >= 7.9 && lon <= 8.15);
        }
        // West comes before east, and at this zoom no subsquare name joins the list.
        QCOMPARE(names, (QStringList{"JN35", "JN45"}));
    }

    // A view of the whole earth draws the fields, not ten thousand squares.
    void wideViewStaysSmall()
    {
        // Zoom 9 by itself would bring in square and subsquare lines, so it is the width of the
        // view that holds them back here.
        const QJSValue g = grid(-85, -180, 85, 180, 9);
        QCOMPARE(lines(g, 1), 0);
        QCOMPARE(lines(g, 2), 0);
        QVERIFY(lines(g, 0) > 0);
    }

    void squareBounds()
    {
        // The corners are again south-west then north-east. J starts at 0 E and 4 squares of 2
        // degrees make 8; N starts at 40 N and 5 of 1 degree make 45. Small letters are accepted.
        QCOMPARE(m_js.evaluate(QStringLiteral("JSON.stringify(orvalogGrid.squareBounds('jn45'))")).toString(),
                 QStringLiteral("[[45,8],[46,10]]"));
        // A name too short, or with a letter beyond R, gives null, so a caller has to test the
        // result before using it as bounds.
        QVERIFY(m_js.evaluate(QStringLiteral("orvalogGrid.squareBounds('JN4')")).isNull());
        QVERIFY(m_js.evaluate(QStringLiteral("orvalogGrid.squareBounds('ZZ45')")).isNull());
    }
};
ORVALOG_TEST(TestMapGrid)

class TestContestSquares : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Contacts go in through the fixture's logbook and come out grouped by band, with each square
    // once. The result depends on cleaning the text first, as the rows below mix case and hold bad
    // squares.
    void squaresPerBand()
    {
        MainFixture f;
        const QString lario = QStringLiteral("Contest Lario");
        addContestContact(f, lario, QStringLiteral("2m"), QStringLiteral("JN45"));
        addContestContact(f, lario, QStringLiteral("2m"), QStringLiteral("JN45")); // the same square again
        // Must join the group of 2m and appear as JN44: both band and square are compared without
        // regard to case.
        addContestContact(f, lario, QStringLiteral("2M"), QStringLiteral("jn44"));
        addContestContact(f, lario, QStringLiteral("70cm"), QStringLiteral("JN55"));
        addContestContact(f, lario, QStringLiteral("6m"), QString());            // no square
        addContestContact(f, lario, QStringLiteral("6m"), QStringLiteral("??")); // not a square
        // Another contest on the same band; JN65 turning up under 2m would mean that the contest
        // is not filtered.
        addContestContact(f, QStringLiteral("Contest Veneto"), QStringLiteral("2m"), QStringLiteral("JN65"));
        QList<MapScene::BandSquares> bands;
        QVERIFY(ContestSquares::squaresPerBand(*f.store, lario, bands));
        // 6m is missing altogether: neither of its contacts has a valid square, and a band with
        // none is left out instead of being listed empty.
        QCOMPARE(bands.size(), 2);
        QCOMPARE(bands[0].band, QStringLiteral("2m"));
        // JN44 comes first although JN45 was logged before it: the squares are sorted, not in the
        // order of the log.
        QCOMPARE(bands[0].squares, (QStringList{"JN44", "JN45"}));
        QCOMPARE(bands[1].band, QStringLiteral("70cm"));
        QCOMPARE(bands[1].squares, QStringList{"JN55"});

        // The list still holds the two bands of the call before, so this also checks that it is
        // emptied. A contest without contacts is a success with no bands, not an error.
        QVERIFY(ContestSquares::squaresPerBand(*f.store, QStringLiteral("Contest Romagna"), bands));
        QVERIFY(bands.isEmpty());
    }
};
ORVALOG_TEST(TestContestSquares)

class TestTileFetcher : public QObject {
    Q_OBJECT

    struct Got {
        // Tells an answer from a timeout; the tile alone cannot, since both may leave its error
        // empty.
        bool done = false;
        TileSource::Tile tile;
    };
    // Turns the callback of fetchTile() into a call that waits. It runs the event loop meanwhile,
    // which the fetcher and the fake server both need in order to move.
    static Got fetch(TileFetcher& fetcher, int z, int x, int y)
    {
        // Shared with the callback, so the record lives for as long as either side holds it, even
        // if the wait has ended before the answer.
        auto got = std::make_shared<Got>();
        // Stands for the one who asks. It is destroyed on return, which tells the fetcher that an
        // answer still pending is no longer wanted.
        QObject context;
        fetcher.fetchTile(z, x, y, &context, [got](const TileSource::Tile& t) {
            got->tile = t;
            got->done = true;
        });
        if (!QTest::qWaitFor([&] { return got->done; }, 20000))
            qWarning("the tile did not come");
        return *got;
    }

private Q_SLOTS:
    void requestsFollowTheTileRules()
    {
        QTemporaryDir dir;
        FakeTileServer server;
        QVERIFY(server.listen());
        // The folder is named inside the temporary directory and not created here; each test has
        // its own, so no tile kept by another test can answer.
        TileFetcher fetcher(dir.filePath(QStringLiteral("tiles")));
        fetcher.setTemplate(server.tileTemplate());
        fetcher.setUserAgent(
            TileAddress::userAgent(QStringLiteral("1.2.3"), QStringLiteral("ik1abc@example.org")));

        const Got first = fetch(fetcher, 9, 267, 183);
        QVERIFY2(first.tile.error.isEmpty(), qPrintable(first.tile.error));
        QCOMPARE(first.tile.data, FakeTileServer::tileImage(9, 267, 183));
        QCOMPARE(first.tile.mimeType, QByteArray("image/png"));
        // Each request that reaches the server is recorded, so this count is how the test tells
        // the network from the disk.
        QCOMPARE(server.requests.size(), 1);
        const FakeTileServer::Request& r = server.requests.first();
        QCOMPARE(r.path, QByteArray("/tiles/9/267/183.png"));
        QCOMPARE(r.headers.value("user-agent"), QByteArray("Orvalog/1.2.3 (ik1abc@example.org)"));
        // A header that was not sent reads as empty and passes; what must not appear is a request
        // to bypass caches on the way.
        QVERIFY(!r.headers.value("cache-control").contains("no-cache"));
        QVERIFY(!r.headers.value("pragma").contains("no-cache"));

        // The same tile again, and in a new run (a new fetcher on the same folder): from the disk.
        QCOMPARE(fetch(fetcher, 9, 267, 183).tile.data, first.tile.data);
        // Has no agent name set and needs none, as nothing may leave for the server.
        TileFetcher again(dir.filePath(QStringLiteral("tiles")));
        again.setTemplate(server.tileTemplate());
        QCOMPARE(fetch(again, 9, 267, 183).tile.data, first.tile.data);
        // Three fetches of one tile so far, by two fetchers, and still the single request of the
        // first.
        QCOMPARE(server.requests.size(), 1);
        // Another tile is another request.
        QVERIFY(fetch(fetcher, 9, 268, 183).tile.error.isEmpty());
        QCOMPARE(server.requests.size(), 2);
    }

    // Whatever short life the server gives its tiles, they are kept a week.
    void keptAWeekWhateverTheServerSays_data()
    {
        QTest::addColumn<QByteArray>("header");
        // An empty header means that the server adds nothing, which the test below checks before
        // it adds one.
        QTest::newRow("no cache header") << QByteArray();
        QTest::newRow("max-age=0") << QByteArray("Cache-Control: max-age=0");
        QTest::newRow("no-store") << QByteArray("Cache-Control: no-store");
        QTest::newRow("expired") << QByteArray("Expires: Thu, 01 Jan 1970 00:00:00 GMT");
    }
    void keptAWeekWhateverTheServerSays()
    {
        QFETCH(QByteArray, header);
        QTemporaryDir dir;
        FakeTileServer server;
        QVERIFY(server.listen());
        // Added before the first fetch, because the answer that is kept is the one that has to
        // carry the header.
        if (!header.isEmpty())
            server.answerHeaders << header;
        TileFetcher fetcher(dir.filePath(QStringLiteral("tiles")));
        fetcher.setTemplate(server.tileTemplate());
        QVERIFY(fetch(fetcher, 5, 16, 11).tile.error.isEmpty());
        QVERIFY(fetch(fetcher, 5, 16, 11).tile.error.isEmpty());
        // The second fetch follows at once, so what is proved is that the header does not stop the
        // tile from being kept and used again; the length of the week is not measured.
        QCOMPARE(server.requests.size(), 1);
    }

    void serverDownOrRefusing()
    {
        QTemporaryDir dir;
        FakeTileServer server;
        QVERIFY(server.listen());
        TileFetcher fetcher(dir.filePath(QStringLiteral("tiles")));
        fetcher.setTemplate(server.tileTemplate());

        // A refusal is not kept: the next view asks again, and gets the tile.
        server.status = 503;
        const Got refused = fetch(fetcher, 4, 8, 5);
        // Asked for separately, so that a timeout is not taken for a refusal.
        QVERIFY(refused.done);
        QVERIFY(!refused.tile.error.isEmpty());
        server.status = 200;
        QVERIFY(fetch(fetcher, 4, 8, 5).tile.error.isEmpty());
        // The refusal and the retry both reached the server. A count of 1 would mean that the
        // failure had been kept as the answer.
        QCOMPARE(server.requests.size(), 2);

        // Down: no tile but the ones already kept.
        server.close();
        // Column 9 has not been fetched before, so there is nothing on disk to fall back on.
        const Got down = fetch(fetcher, 4, 9, 5);
        QVERIFY(down.done);
        QVERIFY(!down.tile.error.isEmpty());
        QVERIFY(down.tile.data.isEmpty());
        // Column 8 was kept after the retry above and still comes with the server closed.
        QVERIFY(fetch(fetcher, 4, 8, 5).tile.error.isEmpty());
    }

    // Two requests at a time at the most; a tile the page gave up before its turn is never asked for.
    void fewRequestsAtATime()
    {
        QTemporaryDir dir;
        FakeTileServer server;
        QVERIFY(server.listen());
        // The delay makes requests overlap: with instant answers mostAtOnce could stay low even if
        // the fetcher sent them all together.
        server.delayMs = 50;
        TileFetcher fetcher(dir.filePath(QStringLiteral("tiles")));
        fetcher.setTemplate(server.tileTemplate());
        QObject page;
        // Held by a pointer so that it can be destroyed in the middle of the test, as a page does
        // when it drops its requests.
        auto gaveUp = std::make_unique<QObject>();
        int got = 0;
        // Six tiles for an asker that stays. Nothing is answered while these loops run, since the
        // event loop is not running, so the later requests queue up behind the first ones.
        for (int x = 0; x < 6; ++x)
            fetcher.fetchTile(3, x, 2, &page,
                              [&got](const TileSource::Tile& t) { got += t.error.isEmpty(); });
        int lateAnswers = 0;
        for (int x = 6; x < 8; ++x)
            fetcher.fetchTile(3, x, 2, gaveUp.get(),
                              [&lateAnswers](const TileSource::Tile&) { ++lateAnswers; });
        // Columns 6 and 7 are still waiting at this point, behind six others and a limit of two,
        // so destroying their asker must take them out before they are sent.
        gaveUp.reset();
        // Failed tiles do not count, so reaching six means that each of the wanted tiles came.
        QTRY_COMPARE_WITH_TIMEOUT(got, 6, 20000);
        // The two given up came last: by the sixth answer their turn has passed.
        QCOMPARE(fetcher.requestsSent(), 6);
        QCOMPARE(server.requests.size(), 6);
        // No callback may run for an asker that is gone: in the program it would touch a destroyed
        // page.
        QCOMPARE(lateAnswers, 0);
        QVERIFY2(server.mostAtOnce <= TileFetcher::kMaxRequests,
                 qPrintable(QString::number(server.mostAtOnce)));
    }

    void noTileWithoutAUsableAddress()
    {
        QTemporaryDir dir;
        TileFetcher fetcher(dir.filePath(QStringLiteral("tiles")));
        fetcher.setTemplate(QStringLiteral("ftp://example.org/{z}/{x}/{y}.png"));
        QVERIFY(!fetch(fetcher, 1, 0, 0).tile.error.isEmpty());
        fetcher.setTemplate(TileAddress::defaultTemplate());
        // At zoom 1 the columns are 0 and 1, so column 2 is refused before any request, though the
        // template itself is now good. This is why the default server can be named in a test.
        QVERIFY(!fetch(fetcher, 1, 2, 0).tile.error.isEmpty()); // no such tile: nothing asked
        // Counts for both refusals together: neither the bad template nor the bad column led to a
        // request.
        QCOMPARE(fetcher.requestsSent(), 0);
    }
};
ORVALOG_TEST(TestTileFetcher)

/// The main window without a map key: what it sends to the page (the recording fake web view).
class TestKeylessMap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageShowsTheScene()
    {
        MainFixture f(withoutKey);
        FrmMain& m = *f.main;
        m.map().setCentre(45.0625, 8.0 + 1.0 / 24);
        // The start of the window has recorded a navigation of its own; it is cleared so that the
        // count below concerns Display_Map() alone.
        f.fake.webView->navigations.clear();
        m.map().Display_Map();
        // The page is loaded once and the scene follows as one script, so later scenes can be sent
        // without loading it again.
        QCOMPARE(f.fake.webView->navigations, QStringList{MapView::pageAddress()});
        QCOMPARE(f.fake.webView->scripts.size(), 1);
        const QJsonObject o = sceneOf(f.fake.webView->scripts.last());
        QCOMPARE(o[QStringLiteral("centre")].toArray()[0].toDouble(), 45.0625);
        QCOMPARE(o[QStringLiteral("zoom")].toInt(), 9);
        QCOMPARE(o[QStringLiteral("own")][QStringLiteral("label")].toString(), QStringLiteral("JN44XK"));
        QCOMPARE(o[QStringLiteral("other")][QStringLiteral("label")].toString(), QStringLiteral("JN45AB"));
        QCOMPARE(o[QStringLiteral("pathText")].toString(), QStringLiteral("JN44XK - JN45AB: 167 km, 295°"));
        QVERIFY(o[QStringLiteral("tiles")][QStringLiteral("enabled")].toBool());
        QCOMPARE(o[QStringLiteral("tiles")][QStringLiteral("attribution")].toString(),
                 QStringLiteral("© OpenStreetMap contributors"));
        QVERIFY(!f.ui()->List1->isVisible());
        // The page's tiles come from the program, under the program's name.
        QVERIFY(f.fake.webView->tiles);
        QVERIFY(m.map().tileFetcher());
        // No contact has been set, so the agent name is the program and its version without
        // brackets.
        QCOMPARE(m.map().tileFetcher()->userAgent(),
                 QByteArray("Orvalog/") + f.fake.platform.deployment.version.toUtf8());
        QCOMPARE(m.map().tileFetcher()->tileTemplate(), TileAddress::defaultTemplate());

        // The zoom buttons redraw on the page already shown: no new page.
        QTest::mouseClick(f.ui()->Command2, Qt::LeftButton);
        // Still the one navigation; the new zoom, 9 + 1, travels in a second script to the same
        // page.
        QCOMPARE(f.fake.webView->navigations.size(), 1);
        QCOMPARE(sceneOf(f.fake.webView->scripts.last())[QStringLiteral("zoom")].toInt(), 10);
    }

    // A locator typed into the field re-centres the map on it (Internet mode on).
    void newLocatorRecentres()
    {
        // The setup has to combine both settings in one function, since the fixture takes a single
        // one.
        MainFixture f([](MainFixture& g) {
            withoutKey(g);
            g.session.InternetMode = true;
        });
        QLineEdit* loc = f.ui()->txtLoc_1;
        loc->setText(QStringLiteral("JN61FV"));
        // Setting the text alone is not the operator's act; Return is what makes the window take
        // the locator over.
        QTest::keyClick(loc, Qt::Key_Return);
        const QJsonObject o = sceneOf(f.fake.webView->scripts.last());
        QCOMPARE(o[QStringLiteral("other")][QStringLiteral("label")].toString(), QStringLiteral("JN61FV"));
        double lat = 0, lon = 0;
        // The expected centre comes from the same conversion that the window uses, so the two can
        // be compared directly.
        Locator_LatLon(QStringLiteral("JN61FV"), lat, lon);
        QCOMPARE(o[QStringLiteral("centre")].toArray()[0].toDouble(), lat);
        QCOMPARE(o[QStringLiteral("centre")].toArray()[1].toDouble(), lon);
    }

    void contestSquaresWhileAContestIsChosen()
    {
        MainFixture f([](MainFixture& g) {
            withoutKey(g);
            addContestContact(g, QStringLiteral("Contest Lario"), QStringLiteral("2m"),
                              QStringLiteral("JN45"));
            addContestContact(g, QStringLiteral("Contest Lario"), QStringLiteral("70cm"),
                              QStringLiteral("JN44"));
        });
        FrmMain& m = *f.main;
        m.map().setCentre(45.0625, 8.0 + 1.0 / 24);
        m.map().Display_Map();
        // The logbook already holds contacts of the contest, yet no squares are sent while none is
        // chosen.
        QVERIFY(sceneOf(f.fake.webView->scripts.last())[QStringLiteral("bands")].toArray().isEmpty());
        // Choosing the contest is enough; the next Display_Map() reads it and looks up the
        // squares.
        f.ui()->Combo5->setCurrentText(QStringLiteral("Contest Lario"));
        m.map().Display_Map();
        const QJsonObject o = sceneOf(f.fake.webView->scripts.last());
        QCOMPARE(o[QStringLiteral("legendTitle")].toString(), QStringLiteral("Contest Lario"));
        const QJsonArray bands = o[QStringLiteral("bands")].toArray();
        QCOMPARE(bands.size(), 2);
        QCOMPARE(bands[0][QStringLiteral("squares")].toArray(), QJsonArray{QStringLiteral("JN45")});
        QCOMPARE(bands[1][QStringLiteral("band")].toString(), QStringLiteral("70cm"));
    }

    // A key set by the operator brings back the static map of the service.
    void keyGivesTheStaticMap()
    {
        MainFixture f(withoutKey);
        FrmMain& m = *f.main;
        // The prompter answers from this list, so the answer must be queued before the menu entry
        // is triggered.
        f.fake.prompter.inputAnswers << QStringLiteral("MYKEY");
        f.ui()->mnuGooogle_maps_API_key->trigger();
        m.map().setCentre(45.0625, 8.0 + 1.0 / 24);
        m.map().Display_Map();
        QCOMPARE(f.fake.webView->navigations.size(), 2); // about:blank at the start, then the map
        QVERIFY(f.fake.webView->navigations.last().contains(QStringLiteral("/maps/api/staticmap?")));
        QVERIFY(f.fake.webView->navigations.last().endsWith(QStringLiteral("&key=MYKEY")));
        // The static map is a plain address to open: no scene may be sent, as that page has no
        // orvalogMap to receive it.
        QVERIFY(f.fake.webView->scripts.isEmpty());
    }

    void tilesMenuEntryFollowsTheKeyEntry()
    {
        MainFixture f;
        const QList<QAction*> actions = f.ui()->mnuOption->actions();
        // The place is looked up and not written as a number, so other entries may be added to the
        // menu without breaking the test.
        const qsizetype key = actions.indexOf(f.ui()->mnuGooogle_maps_API_key);
        QVERIFY(key >= 0);
        QCOMPARE(actions.value(key + 1)->objectName(), QStringLiteral("mnuMap_tiles"));
        QCOMPARE(actions.value(key + 1)->text(), QStringLiteral("Map tile&s..."));
    }

    // The entry asks up to three things in turn: the template, the attribution and the contact. A
    // row lists the answers in that order and may stop early.
    void tilesMenu_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("storedTiles");
        QTest::addColumn<QString>("storedContact");
        QTest::newRow("a local server")
            << QStringList{"http://127.0.0.1:8080/{z}/{x}/{y}.png", "© local", "ik1abc@example.org"} << false
            << "http://127.0.0.1:8080/{z}/{x}/{y}.png"
            << "ik1abc@example.org";
        // One answer is enough: the template is checked as soon as it is given, and the other two
        // questions are not reached.
        QTest::newRow("not http") << QStringList{"ftp://example.org/{z}/{x}/{y}.png"} << true << ""
                                  << "";
        QTest::newRow("no placeholders") << QStringList{"https://example.org/tile.png"} << true << ""
                                         << "";
        // With no answer queued the first question is cancelled: nothing is stored, and no message
        // is shown either.
        QTest::newRow("cancel at once") << QStringList{} << false << ""
                                        << "";
        // The template given first is good, but an empty second answer counts as a cancel, so not
        // even the template is stored. The settings change together or not at all.
        QTest::newRow("cancel at the attribution")
            << QStringList{"https://example.org/{z}/{x}/{y}.png", ""} << false << ""
            << "";
    }
    void tilesMenu()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, refused);
        QFETCH(QString, storedTiles);
        QFETCH(QString, storedContact);
        MainFixture f(withoutKey);
        for (const QString& a : answers)
            f.fake.prompter.inputAnswers << a;
        f.main->findChild<QAction*>(QStringLiteral("mnuMap_tiles"))->trigger();
        // The first question proposes the template in use, which is the default as long as nothing
        // is stored.
        QCOMPARE(f.fake.prompter.inputProposals.value(0), TileAddress::defaultTemplate());
        QCOMPARE(f.settings->read(QStringLiteral("map_tiles")), storedTiles);
        QCOMPARE(f.settings->read(QStringLiteral("map_contact")), storedContact);
        // A refusal gives exactly one message, a cancel none.
        QCOMPARE(f.fake.prompter.messages.size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
        // The rows that end without stored tiles have nothing to show on the next map.
        if (storedTiles.isEmpty())
            return;
        // The next map uses them.
        f.main->map().setCentre(45.0625, 8.0 + 1.0 / 24);
        f.main->map().Display_Map();
        // The fetcher has to take up the new template without a restart of the program.
        QCOMPARE(f.main->map().tileFetcher()->tileTemplate(), storedTiles);
        QCOMPARE(f.main->map().tileFetcher()->userAgent(), QByteArray("Orvalog/") +
                                                               f.fake.platform.deployment.version.toUtf8() +
                                                               " (" + storedContact.toUtf8() + ")");
        // The attribution has no column of its own in the table; it is checked here, in the scene
        // that is sent to the page.
        QCOMPARE(
            sceneOf(f.fake.webView->scripts.last())[QStringLiteral("tiles")][QStringLiteral("attribution")]
                .toString(),
            QStringLiteral("© local"));
    }

    // Run as root, the window gets the stand-in, which says in the map area why there is no map.
    void rootGetsTheStandIn()
    {
        if (::geteuid() != 0)
            QSKIP("only a program run by root gets the stand-in");
        const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        QWidget area;
        const std::unique_ptr<WebView> view = makeWebView(&area);
        // Put back before the first check, which returns when it fails and would otherwise leave
        // the later tests that open a real view without them.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        QVERIFY(!view->showsPages());
        auto* label = view->widget()->findChild<QLabel*>(QStringLiteral("noWebViewReason"));
        QVERIFY(label);
        QVERIFY2(label->text().contains(QStringLiteral("root")), qPrintable(label->text()));
    }

    // Without the web engine (run as root) the map area says why there is no map.
    void standInSaysWhy()
    {
        QWidget area;
        // Made directly, with a reason of the test's own, so the label can be checked whoever runs
        // the program.
        BlankWebView view(&area, QStringLiteral("a reason"));
        auto* label = view.widget()->findChild<QLabel*>(QStringLiteral("noWebViewReason"));
        QVERIFY(label);
        QVERIFY(label->text().contains(QStringLiteral("a reason")));
        QVERIFY(!view.showsPages());
    }
};
ORVALOG_TEST(TestKeylessMap)

namespace {
/// Tiles for the page in the real view: a drawn tile, or none when `fail`.
class ScriptedTiles : public TileSource {
public:
    bool fail = false;
    // The tiles asked for, as "zoom/x/y", in order and with repeats.
    QStringList asked;
    // Answers before it returns and takes no notice of the asker, so the view must cope with a
    // tile that comes at once.
    void fetchTile(int zoom, int x, int y, QObject*, std::function<void(const Tile&)> done) override
    {
        asked << QStringLiteral("%1/%2/%3").arg(zoom).arg(x).arg(y);
        if (fail)
            done({{}, {}, QStringLiteral("down")});
        else
            done({FakeTileServer::tileImage(zoom, x, y), QByteArrayLiteral("image/png"), {}});
    }
};

// Asks the page for its own account of itself. The state comes as JSON text, so one string has to
// cross from the page's process. After 10 seconds without an answer the object is empty and its
// numbers read as 0, so a caller that polls just tries again.
QJsonObject pageState(QWebEnginePage* page)
{
    QString json;
    bool done = false;
    page->runJavaScript(QStringLiteral("JSON.stringify(orvalogMap.state())"), [&](const QVariant& v) {
        json = v.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return {};
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// A message handler is a plain function without a context, so what it gathers has to be global.
QStringList g_warnings;
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}
} // namespace

/// The page itself, in the real web view.
class TestMapPage : public QObject {
    Q_OBJECT

    static void showScene(WebEngineView& view, const MapScene::Scene& s, int count)
    {
        // Sent without waiting for the page to finish loading. The title is the sign that the
        // scene was drawn: the page puts the number of scenes shown since it was loaded there.
        view.runScript(MapScene::showScript(s));
        auto* page = static_cast<QWebEngineView*>(view.widget())->page();
        // A failure here returns from this helper, not from the test that called it; the test goes
        // on and its own checks follow.
        QTRY_COMPARE_WITH_TIMEOUT(page->title(), QStringLiteral("orvalog-map %1").arg(count), 30000);
    }

private Q_SLOTS:
    // The page is served from the resources, so they have to be registered before the first view
    // opens it.
    void initTestCase() { initMapPage(); }

    void offlineLayerWhenNoTileComes_data()
    {
        QTest::addColumn<bool>("tilesFail");
        QTest::newRow("tile server down") << true;
        QTest::newRow("tiles served") << false;
    }
    void offlineLayerWhenNoTileComes()
    {
        QFETCH(bool, tilesFail);
        // The tiles outlive the view that asks them.
        ScriptedTiles tiles;
        // Set before the view is given the source, so no tile can slip through under the other
        // setting.
        tiles.fail = tilesFail;
        QWidget area;
        // The size is fixed because the number of tiles asked for depends on it.
        area.resize(520, 391);
        WebEngineView view(&area);
        view.widget()->resize(520, 391);
        view.setTileSource(&tiles);
        area.show();
        view.navigate(MapView::pageAddress());
        // The window asks for the page only when another one is shown: it must be known at once.
        QCOMPARE(view.currentUrl(), QUrl(MapView::pageAddress()));
        MapScene::Scene s = jn44xkToJn45ab();
        s.contest = QStringLiteral("Contest Lario");
        s.bands = {{QStringLiteral("2m"), {QStringLiteral("JN45"), QStringLiteral("JN44")}},
                   {QStringLiteral("70cm"), {QStringLiteral("JN55")}}};
        showScene(view, s, 1);
        auto* page = static_cast<QWebEngineView*>(view.widget())->page();
        // First that the page asks at all; without this a page that asks for nothing would be hard
        // to tell from one whose tiles are slow.
        QTRY_VERIFY_WITH_TIMEOUT(!tiles.asked.isEmpty(), 20000);
        // Waits for the first outcome of the expected kind. The offline flag read below has no
        // meaning until a tile has come or failed.
        QTRY_VERIFY_WITH_TIMEOUT(
            pageState(page)[tilesFail ? QStringLiteral("tilesFailed") : QStringLiteral("tilesOk")].toInt() >
                0,
            20000);
        const QJsonObject state = pageState(page);
        QCOMPARE(state[QStringLiteral("offline")].toBool(), tilesFail);
        QCOMPARE(state[QStringLiteral("zoom")].toInt(), 9);
        // The squares of both bands together: two for 2m and one for 70cm.
        QCOMPARE(state[QStringLiteral("squares")].toInt(), 3);
        QVERIFY(state[QStringLiteral("legend")].toString().contains(QStringLiteral("2m: 2 squares")));
        QCOMPARE(state[QStringLiteral("path")].toString(), QStringLiteral("JN44XK - JN45AB: 167 km, 295°"));
        QVERIFY(state[QStringLiteral("attribution")].toString().contains(
            QStringLiteral("© OpenStreetMap contributors")));
        // Only the tiles of the view were asked for: a 520 x 391 view holds at most 3 x 3 of them.
        tiles.asked.removeDuplicates();
        QVERIFY2(tiles.asked.size() <= 9, qPrintable(tiles.asked.join(QLatin1Char(' '))));
        // A tile of another zoom would mean that the page showed a different view before the scene
        // arrived.
        for (const QString& t : tiles.asked)
            QVERIFY(t.startsWith(QLatin1String("9/")));

        // A second scene on the same page.
        s.zoom = 12;
        // The count is 2 because the page was not loaded again; a reload would have started it
        // from 1.
        showScene(view, s, 2);
        QCOMPARE(pageState(page)[QStringLiteral("zoom")].toInt(), 12);
    }

    // The page, the program's tile fetcher and a tile server: the tiles show, under the program's
    // name, and the same view drawn again (the page loaded anew) asks the server for nothing.
    void tilesThroughTheProgram()
    {
        QTemporaryDir dir;
        FakeTileServer server;
        QVERIFY(server.listen());
        TileFetcher fetcher(dir.filePath(QStringLiteral("tiles")));
        fetcher.setTemplate(server.tileTemplate());
        fetcher.setUserAgent(
            TileAddress::userAgent(QStringLiteral("1.0.0"), QStringLiteral("ik1abc@example.org")));
        QWidget area;
        area.resize(520, 391);
        WebEngineView view(&area);
        view.widget()->resize(520, 391);
        view.setTileSource(&fetcher);
        area.show();
        auto* page = static_cast<QWebEngineView*>(view.widget())->page();
        // Both rounds use the same fetcher and folder, so the second can find what the first has
        // kept.
        for (int round = 1; round <= 2; ++round) {
            view.navigate(MapView::pageAddress());
            // The count is 1 in both rounds, because navigate() loads the page afresh and its
            // counter starts again.
            showScene(view, jn44xkToJn45ab(), 1);
            // Waits for four tiles, so that more than a single lucky one has passed from the
            // server through the fetcher to the page.
            QTRY_VERIFY_WITH_TIMEOUT(pageState(page)[QStringLiteral("tilesOk")].toInt() >= 4, 20000);
            QVERIFY(!pageState(page)[QStringLiteral("offline")].toBool());
        }
        QVERIFY(!server.requests.isEmpty());
        QSet<QByteArray> paths;
        for (const FakeTileServer::Request& r : server.requests) {
            QCOMPARE(r.headers.value("user-agent"), QByteArray("Orvalog/1.0.0 (ik1abc@example.org)"));
            QVERIFY(!r.headers.value("cache-control").contains("no-cache"));
            paths.insert(r.path);
        }
        // Each tile once, in both rounds together.
        QCOMPARE(paths.size(), server.requests.size());
    }

    // A fault in the page is written on standard error; the program goes on.
    void pageErrorIsLogged()
    {
        QWidget area;
        WebEngineView view(&area);
        area.show();
        view.navigate(MapView::pageAddress());
        showScene(view, jn44xkToJn45ab(), 1);
        // Loading the page may have given warnings of its own; they must not count as the one
        // expected.
        g_warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        // Thrown from a timer, the error belongs to no script call that could report it back; it
        // reaches the program only as an uncaught error of the page.
        view.runScript(QStringLiteral("setTimeout(function () { throw new Error('boom'); }, 0);"));
        const bool logged = QTest::qWaitFor(
            [] { return g_warnings.join(QLatin1Char('\n')).contains(QStringLiteral("Orvalog: map page:")); },
            20000);
        // The handler is taken away before the checks, so that it does not stay in place when one
        // of them fails.
        qInstallMessageHandler(previous);
        QVERIFY2(logged, qPrintable(g_warnings.join(QLatin1Char('\n'))));
        // The log must carry the page's own text, not just the prefix.
        QVERIFY(g_warnings.join(QLatin1Char('\n')).contains(QStringLiteral("boom")));
    }

    // Without a network the area stays blank: never the engine's error page with its reload button.
    void noErrorPage()
    {
        QWidget area;
        WebEngineView view(&area);
        area.show();
        // Listening and closing again yields a local port on which nothing answers, so the
        // connection fails quickly and without a network.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        server.close();
        view.navigate(QStringLiteral("http://127.0.0.1:%1/maps/api/staticmap?center=1,1").arg(port));
        // State 4 means that loading has ended, and it must be reached after a failure too, or a
        // caller waiting for it would hang.
        QTRY_COMPARE_WITH_TIMEOUT(view.readyState(), 4, 30000);
        // Starts with a text that is not empty, so that the empty result can only have come from
        // the page.
        QString text = QStringLiteral("?");
        bool done = false;
        static_cast<QWebEngineView*>(view.widget())->page()->toPlainText([&](const QString& t) {
            text = t;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QCOMPARE(text.trimmed(), QString());
    }

    // The program's scheme serves the page's own files and nothing else.
    void schemeServesOnlyThePage()
    {
        QWidget area;
        WebEngineView view(&area);
        area.show();
        // The path climbs out of the page's folder towards a file that exists on a Unix system, so
        // a handler that opened paths as given would have something to show.
        view.navigate(QStringLiteral("orvalog://app/../../etc/passwd"));
        QTRY_COMPARE_WITH_TIMEOUT(view.readyState(), 4, 30000);
        QString text = QStringLiteral("?");
        bool done = false;
        static_cast<QWebEngineView*>(view.widget())->page()->toPlainText([&](const QString& t) {
            text = t;
            done = true;
        });
        // The starting text would pass the check below as well, so the answer of the page has to
        // have come first.
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        // The password file has a line for root that starts like this; its absence shows that the
        // file was not served.
        QVERIFY(!text.contains(QStringLiteral("root:")));
    }
};
ORVALOG_TEST(TestMapPage)

#include "tst_map_page.moc"
