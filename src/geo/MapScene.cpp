/*
 * Turns a scene into one script call for the map page. showScript writes centre, zoom, stations,
 * path and worked squares as JSON; greatCircle samples the path, pathText words it from
 * QRB_Bearing, and sortedBands and bandColour give the legend its order and colours. locatorOf is
 * the reverse of Locator_LatLon, from a position to its locator. Nothing is kept between calls but
 * constant tables, so the functions can be called in any order.
 */
#include "geo/MapScene.h"

#include "geo/Locator.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

// Lowest frequency first. The VHF and up bands, the ones contests are about, have colours chosen to
// stand apart; the others take one made from their name.
const QStringList& bandOrder()
{
    // A band's place in this list is its rank in sortedBands. Names must be lower case, as the
    // lookup lowers its argument.
    static const QStringList order{
        QStringLiteral("2190m"), QStringLiteral("630m"), QStringLiteral("160m"),  QStringLiteral("80m"),
        QStringLiteral("60m"),   QStringLiteral("40m"),  QStringLiteral("30m"),   QStringLiteral("20m"),
        QStringLiteral("17m"),   QStringLiteral("15m"),  QStringLiteral("12m"),   QStringLiteral("10m"),
        QStringLiteral("6m"),    QStringLiteral("4m"),   QStringLiteral("2m"),    QStringLiteral("1.25m"),
        QStringLiteral("70cm"),  QStringLiteral("33cm"), QStringLiteral("23cm"),  QStringLiteral("13cm"),
        QStringLiteral("9cm"),   QStringLiteral("6cm"),  QStringLiteral("3cm"),   QStringLiteral("1.25cm"),
        QStringLiteral("6mm"),   QStringLiteral("4mm"),  QStringLiteral("2.5mm"), QStringLiteral("2mm"),
        QStringLiteral("1mm")};
    return order;
}

QJsonArray point(double lat, double lon)
{
    return QJsonArray{lat, lon};
}

} // namespace

namespace MapScene {

// Gives segments + 1 points from the first station to the second. Neighbouring longitudes never
// differ by more than 180 degrees, so a path over the date line stays one line; its longitudes may
// therefore leave -180..180.
QList<Point> greatCircle(double lat0, double lon0, double lat1, double lon1, int segments)
{
    // Zero segments would divide by zero in f.
    segments = std::max(1, segments);
    const double p0 = lat0 * kRad, l0 = lon0 * kRad, p1 = lat1 * kRad, l1 = lon1 * kRad;
    const double x0 = std::cos(p0) * std::cos(l0), y0 = std::cos(p0) * std::sin(l0), z0 = std::sin(p0);
    const double x1 = std::cos(p1) * std::cos(l1), y1 = std::cos(p1) * std::sin(l1), z1 = std::sin(p1);
    // The dot product of the two unit vectors is the cosine of the angle between them. Rounding
    // can take it a hair past 1 for equal points, where acos gives NaN.
    const double dot = std::clamp(x0 * x1 + y0 * y1 + z0 * z1, -1.0, 1.0);
    const double omega = std::acos(dot);
    QList<Point> out;
    out.reserve(segments + 1);
    double last = lon0;
    for (int i = 0; i <= segments; ++i) {
        const double f = double(i) / segments;
        double a = 1 - f, b = f;
        // Far from antipodal points the interpolation on the sphere; for (nearly) equal points a
        // straight share of the two is the same line.
        if (omega > 1e-9) {
            // For stations 90 degrees apart the halfway point has weights 0.7071 and 0.7071, which
            // keeps the vector at length 1.
            a = std::sin((1 - f) * omega) / std::sin(omega);
            b = std::sin(f * omega) / std::sin(omega);
        }
        const double x = a * x0 + b * x1, y = a * y0 + b * y1, z = a * z0 + b * z1;
        // Both angles depend only on the vector's direction, so the straight shares serve without
        // scaling to length 1.
        const double lat = std::atan2(z, std::hypot(x, y)) / kRad;
        double lon = std::atan2(y, x) / kRad;
        // The ends take the given longitudes, not computed ones, so that the path meets the
        // stations; the loops below may still add whole turns.
        if (i == 0)
            lon = lon0;
        else if (i == segments)
            lon = lon1;
        // From 170 to -170 with one segment: -170 - 170 = -340, so the end becomes 190 and the
        // line runs 20 degrees east, not 340 west.
        while (lon - last > 180)
            lon -= 360;
        while (lon - last < -180)
            lon += 360;
        last = lon;
        out.append({i == 0 ? lat0 : (i == segments ? lat1 : lat), lon});
    }
    return out;
}

QString locatorOf(double lat, double lon)
{
    // Each step in whole units of the level below, nudged by a hair so that a centre computed in
    // floating point never falls on the wrong side of a line.
    const double x = (lon + 180) * 24 / 2 + 1e-7; // subsquare columns
    // A subsquare is 1/12 degree wide and 1/24 high. Latitude 45.0208, longitude 8.0417 give row
    // 3240 and column 2256: 2256 / 240 = 9 is J, 3240 / 240 = 13 is N, the rests 96 and 120 over
    // 24 are 4 and 5, and 0 is left for both last letters: JN45AA.
    const double y = (lat + 90) * 24 + 1e-7;      // subsquare rows
    const int cx = std::clamp(int(std::floor(x)), 0, 24 * 24 * 10 - 1);
    const int cy = std::clamp(int(std::floor(y)), 0, 24 * 24 * 10 - 1);
    const auto letter = [](int i) { return QChar(u'A' + std::clamp(i, 0, 23)); };
    QString t;
    t += letter(cx / 240);
    t += letter(cy / 240);
    t += QChar(u'0' + (cx % 240) / 24);
    t += QChar(u'0' + (cy % 240) / 24);
    t += letter(cx % 24);
    t += letter(cy % 24);
    return t;
}

QString bandColour(const QString& band)
{
    static const QHash<QString, QString> fixed{
        {QStringLiteral("6m"), QStringLiteral("#e6194b")},
        {QStringLiteral("4m"), QStringLiteral("#f58231")},
        {QStringLiteral("2m"), QStringLiteral("#3cb44b")},
        {QStringLiteral("1.25m"), QStringLiteral("#bcf60c")},
        {QStringLiteral("70cm"), QStringLiteral("#4363d8")},
        {QStringLiteral("33cm"), QStringLiteral("#46f0f0")},
        {QStringLiteral("23cm"), QStringLiteral("#911eb4")},
        {QStringLiteral("13cm"), QStringLiteral("#f032e6")},
        {QStringLiteral("9cm"), QStringLiteral("#008080")},
        {QStringLiteral("6cm"), QStringLiteral("#9a6324")},
        {QStringLiteral("3cm"), QStringLiteral("#800000")},
        {QStringLiteral("1.25cm"), QStringLiteral("#808000")},
        {QStringLiteral("10m"), QStringLiteral("#ffe119")},
        {QStringLiteral("20m"), QStringLiteral("#000075")},
    };
    const QString key = band.trimmed().toLower();
    if (fixed.contains(key))
        return fixed.value(key);
    // A colour from the band's name: the same in every run, dark enough to read on a light map.
    const QByteArray h = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    // Each part lies in 40..199: a byte of 200 gives 40 + 40 = 80, written 50 in hex. Without
    // quint8 a byte above 127 would be negative where char is signed, and so would its remainder.
    const int r = 40 + quint8(h[0]) % 160, g = 40 + quint8(h[1]) % 160, b = 40 + quint8(h[2]) % 160;
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'));
}

QList<BandSquares> sortedBands(QList<BandSquares> bands)
{
    const QStringList& order = bandOrder();
    auto rank = [&order](const QString& band) {
        // A band not in the list ranks one past the last, after 1mm.
        const int i = order.indexOf(band.trimmed().toLower());
        return i < 0 ? int(order.size()) : i;
    };
    std::stable_sort(bands.begin(), bands.end(), [&rank](const BandSquares& a, const BandSquares& b) {
        const int ra = rank(a.band), rb = rank(b.band);
        // Equal ranks, as two unlisted bands have, fall back to the name, so their order does not
        // depend on the input's.
        return ra != rb ? ra < rb : a.band < b.band;
    });
    return bands;
}

QString pathText(const Scene& s)
{
    if (!s.hasOwn)
        return {};
    const double lat[2] = {s.ownLat, s.otherLat};
    const double lon[2] = {s.ownLon, s.otherLon};
    // Index 0 is the own station, so the bearing points from it to the other one.
    const QrbResult qrb = QRB_Bearing(lat, lon);
    //: The path on the map: own locator, other locator, distance in km, bearing in degrees.
    return QCoreApplication::translate("MapScene", "%1 - %2: %3 km, %4°")
        .arg(s.ownLocator, s.otherLocator)
        .arg(std::nearbyint(qrb.distanceKm), 0, 'f', 0)
        .arg(qrb.bearing);
}

// The other station is written in every call; own, path and pathText only with an own position.
// Without a contest, bands is an empty list whatever the scene holds.
QString showScript(const Scene& s)
{
    QJsonObject o;
    o[QStringLiteral("centre")] = point(s.centreLat, s.centreLon);
    o[QStringLiteral("zoom")] = s.zoom;
    if (s.hasOwn) {
        o[QStringLiteral("own")] = QJsonObject{{QStringLiteral("lat"), s.ownLat},
                                               {QStringLiteral("lon"), s.ownLon},
                                               {QStringLiteral("label"), s.ownLocator}};
        QJsonArray path;
        for (const Point& p : greatCircle(s.ownLat, s.ownLon, s.otherLat, s.otherLon, 64))
            path.append(point(p.first, p.second));
        o[QStringLiteral("path")] = path;
        o[QStringLiteral("pathText")] = pathText(s);
    }
    // The subsquare: 2.5' of latitude by 5' of longitude around its centre.
    const double dLat = 1.25 / 60, dLon = 2.5 / 60;
    // South-west corner first, then north-east: a centre at 45.0208, 8.0417 gives 45.0000, 8.0000
    // and 45.0417, 8.0833.
    o[QStringLiteral("other")] =
        QJsonObject{{QStringLiteral("label"), s.otherLocator},
                    {QStringLiteral("bounds"), QJsonArray{point(s.otherLat - dLat, s.otherLon - dLon),
                                                          point(s.otherLat + dLat, s.otherLon + dLon)}}};
    QJsonArray bands;
    if (!s.contest.isEmpty()) {
        for (const BandSquares& b : sortedBands(s.bands)) {
            //: One line of the map's legend: the band and how many squares were worked on it.
            const int n = int(b.squares.size());
            const QString text =
                n == 1 ? QCoreApplication::translate("MapScene", "%1: 1 square").arg(b.band)
                       : QCoreApplication::translate("MapScene", "%1: %2 squares").arg(b.band).arg(n);
            bands.append(QJsonObject{{QStringLiteral("band"), b.band},
                                     {QStringLiteral("colour"), bandColour(b.band)},
                                     {QStringLiteral("text"), text},
                                     {QStringLiteral("squares"), QJsonArray::fromStringList(b.squares)}});
        }
    }
    o[QStringLiteral("bands")] = bands;
    o[QStringLiteral("legendTitle")] = s.contest;
    // Escaped, so that a sign such as < in the attribution shows as text where it is placed as
    // HTML.
    o[QStringLiteral("tiles")] = QJsonObject{{QStringLiteral("enabled"), s.tilesEnabled},
                                             {QStringLiteral("attribution"), s.attribution.toHtmlEscaped()}};
    o[QStringLiteral("offlineText")] =
        QCoreApplication::translate("MapScene", "Map tiles offline: country outlines and locator grid");
    // JSON quoting lets a contest name with quotes stand inside the call without ending it, and
    // the compact form keeps the call on one line.
    return QStringLiteral("orvalogMap.show(") +
           QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + QStringLiteral(");");
}

} // namespace MapScene
