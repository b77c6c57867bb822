/*
 * Turns locator text into coordinates, and two positions into a distance and a bearing with their
 * display texts. Callers check Locator_Valid first, because Locator_LatLon reads six characters
 * without testing them. Its results go to QRB_Bearing in degrees, the own station at index 0 and
 * the other at index 1.
 */
#include "geo/Locator.h"

#include "core/TextForms.h"

#include <QCoreApplication>
#include <cmath>

namespace {

double Pi()
{
    return 4.0 * std::atan(1.0);
}

bool letterOk(const QString& upper, int position)
{
    if (position >= upper.size())
        return false;
    const QChar c = upper.at(position);
    return c >= QLatin1Char('A') && c <= QLatin1Char('X');
}

bool digitOk(const QString& upper, int position)
{
    if (position >= upper.size())
        return false;
    const QChar c = upper.at(position);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool Locator_Valid(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QString upper = text.toUpper();
    for (int position : {0, 1, 4, 5})
        if (!letterOk(upper, position))
            return false;
    for (int position : {2, 3})
        if (!digitOk(upper, position))
            return false;
    return true;
}

void Locator_LatLon(const QString& text, double& lat, double& lon)
{
    const QString u = text.toUpper();
    // "JN45AA" gives 9, 13, 4, 5, 0, 0: longitude 180 - 180 + 8 + 0.0417 = 8.0417, latitude 130 -
    // 90 + 5 + 0.0208 = 45.0208.
    const int c1 = u.at(0).unicode() - 'A';
    const int c2 = u.at(1).unicode() - 'A';
    const int c3 = u.at(2).unicode() - '0';
    const int c4 = u.at(3).unicode() - '0';
    const int c5 = u.at(4).unicode() - 'A';
    const int c6 = u.at(5).unicode() - 'A';
    // Whole parts first, then the subsquare fraction, then half a subsquare to reach its centre:
    // the order of the sums decides the last bits, and so how a distance at .5 km rounds.
    lon = double(c1 * 20 - 180 + c3 * 2);
    lon += double(c5) / 12.0;
    lon += 2.5 / 60.0;
    lat = double(c2 * 10 - 90 + c4);
    lat += double(c6) / 24.0;
    lat += 1.25 / 60.0;
}

double ArcCos(double x)
{
    const double pi = Pi();
    // Keeps the root below from being zero or NaN when rounding takes x to 1 or past it, as for
    // equal stations.
    if (1.0 - x * x <= 0.0)
        return 0.0;
    // Arc cosine by way of the arc tangent: for x = 0.5 it is -30 + 90 = 60 degrees.
    return (std::atan(-x / std::sqrt(1.0 - x * x)) + 2.0 * std::atan(1.0)) * 180.0 / pi;
}

double Atn2(double y, double x)
{
    const double pi = Pi();
    double r;
    if (x == 0.0) {
        r = y > 0 ? pi / 2 : (y < 0 ? -pi / 2 : 0.0);
    } else {
        r = std::atan(y / x);
    }
    // atan covers only the right half plane: for y = 1, x = -1 it gives -45 degrees, and half a
    // turn more makes 135.
    if (x < 0)
        r = y < 0 ? r - pi : r + pi;
    return r;
}

QrbResult QRB_Bearing(const double lat[2], const double lon[2])
{
    const double pi = Pi();
    const double p0 = lat[0] * pi / 180, p1 = lat[1] * pi / 180;
    const double l0 = lon[0] * pi / 180, l1 = lon[1] * pi / 180;
    const double x = std::cos(p1) * std::cos(p0) * std::cos(l0 - l1) + std::sin(p1) * std::sin(p0);
    QrbResult r;
    // One degree of arc counts as 111.2 km, so 90 degrees read 10008 km.
    r.distanceKm = ArcCos(x) * 111.2;
    if (r.distanceKm == 0)
        r.distanceKm = 1;
    const double y = std::sin(l0 - l1) * std::cos(p1);
    const double x2 = std::cos(p0) * std::sin(p1) - std::cos(p1) * std::sin(p0) * std::cos(l0 - l1);
    const double f = Atn2(y, x2);
    const double g = (180 / pi) * f + 360;
    qint64 m = TextForms::roundHalfEven(g) % 360;
    if (m < 0)
        m += 360;
    // The longitude difference is own minus other, so the angle runs anticlockwise and is turned
    // round here. A station due east on the equator gives f = -90 degrees, g = 270, m = 270 and a
    // bearing of 90; due north has m = 0 and reads 360.
    r.bearing = int(360 - m);
    return r;
}

QString DistanceText(double distanceKm)
{
    return QString::number(TextForms::roundHalfEven(distanceKm)) + QStringLiteral(" Km");
}

QString BearingText(int bearing)
{
    return QCoreApplication::translate("Locator", "bearing ") + TextForms::signedNumber(qint64(bearing)) +
           QChar(0x00B0);
}
