#pragma once
// Maidenhead locator maths: validation, the centre of a subsquare, great-circle distance and bearing.
// Pure functions; the panel that shows the results is LocatorPanel.

#include <QString>

/// Six characters, letter letter digit digit letter letter (letters "A".."X", any case); characters
/// after the sixth are ignored, so a 4-character square is not a locator.
bool Locator_Valid(const QString& text);

/// The centre of the subsquare of a valid locator, degrees north and east.
void Locator_LatLon(const QString& text, double& lat, double& lon);

struct QrbResult {
    double distanceKm = 0; // never exactly 0: equal points read 1 km
    int bearing = 360;     // whole degrees 1..360, due north reads 360
};

/// Distance and bearing from station 0 to station 1.
QrbResult QRB_Bearing(const double lat[2], const double lon[2]);

/// Arc cosine in degrees; 0 where 1 - x² is not positive (x outside the open interval by rounding).
double ArcCos(double x);

/// Two-argument arc tangent in radians, -π..π.
double Atn2(double y, double x);

/// "167 Km": whole kilometres, halves to even.
QString DistanceText(double distanceKm);
/// "bearing  295°": the number in signed writing, a blank in the sign place.
QString BearingText(int bearing);
