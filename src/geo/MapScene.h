#pragma once
// What the map page shows, as a value the program builds: the two stations, the other station's
// subsquare, the great-circle path, and the squares worked in the contest per band. The page gets it
// as one JSON argument of one call; it never sees text spliced into a script.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace MapScene {

/// The squares (4 characters, "JN45") of one band, and the colour the map and its legend give them.
struct BandSquares {
    QString band;
    QStringList squares;
};

struct Scene {
    double centreLat = 0;
    double centreLon = 0;
    int zoom = 9;
    bool hasOwn = false;
    double ownLat = 0;
    double ownLon = 0;
    QString ownLocator;
    double otherLat = 0; // the centre of the other station's subsquare
    double otherLon = 0;
    QString otherLocator;
    QString contest; // empty: no squares, no legend
    QList<BandSquares> bands;
    bool tilesEnabled = true;
    QString attribution;
};

using Point = QPair<double, double>; // latitude, longitude

/// Points along the great circle from the first point to the second, both included, `segments` + 1
/// of them. Longitudes run on without a jump at the 180th meridian, so the line is drawn unbroken.
QList<Point> greatCircle(double lat0, double lon0, double lat1, double lon1, int segments);

/// The locator of the subsquare holding (lat, lon): the inverse of Locator_LatLon for its centre.
QString locatorOf(double lat, double lon);

/// The colour of a band on the map, "#rrggbb"; every band has one of its own, the same in every run.
QString bandColour(const QString& band);

/// The bands in the order of their frequencies (lowest first), bands the program does not know last.
QList<BandSquares> sortedBands(QList<BandSquares> bands);

/// The text of the path: "JN44XK - JN45AB: 167 km, 295°".
QString pathText(const Scene& scene);

/// The call the page runs: orvalogMap.show(<scene as JSON>).
QString showScript(const Scene& scene);

} // namespace MapScene
