// The locator functions on the texts the operator types: validation, the centre of the square,
// distance and bearing between two locators and their texts. Any text in, no fault; a distance is a
// number from 1 to half the earth's circumference, a bearing 1..360.
#include "geo/Locator.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList parts = text.split(QLatin1Char('\n'));
    const QString a = parts.value(0);
    const QString b = parts.value(1);
    if (!Locator_Valid(a) || !Locator_Valid(b))
        return 0;
    double lat[2];
    double lon[2];
    Locator_LatLon(a, lat[0], lon[0]);
    Locator_LatLon(b, lat[1], lon[1]);
    const QrbResult r = QRB_Bearing(lat, lon);
    if (!std::isfinite(r.distanceKm) || r.distanceKm < 0 || r.distanceKm > 20100 || r.bearing < 1 ||
        r.bearing > 360)
        std::abort();
    (void)DistanceText(r.distanceKm);
    (void)BearingText(r.bearing);
    return 0;
}
