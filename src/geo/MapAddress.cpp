#include "geo/MapAddress.h"

#include <QStringList>
#include <QUrl>
#include <cmath>

namespace MapAddress {

QString coordinate(double v)
{
    // Round first, so that a value that rounds to zero is written as zero, without a sign.
    double r = std::round(v * 1e6) / 1e6;
    if (r == 0.0 || !std::isfinite(r))
        return QStringLiteral(" 0");
    QString digits = QString::number(std::fabs(r), 'f', 6); // 'f' is always written with "."
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return (r < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

static QString corner(double lat, double lon)
{
    return coordinate(lat) + QLatin1Char(',') + coordinate(lon);
}

QString staticMap(const QString& base, double lat, double lon, int zoom, const QString& key)
{
    // The outline spans 0.04 degrees of latitude and 0.08 of longitude, close to one subsquare;
    // the fifth corner repeats the first to close it.
    const QStringList corners{corner(lat + 0.02, lon - 0.04), corner(lat + 0.02, lon + 0.04),
                              corner(lat - 0.02, lon + 0.04), corner(lat - 0.02, lon - 0.04),
                              corner(lat + 0.02, lon - 0.04)};
    return base + QStringLiteral("/maps/api/staticmap?center=") + corner(lat, lon) +
           QStringLiteral("&zoom=") + QString::number(zoom) + QStringLiteral("&maptype=") +
           QStringLiteral("&format=jpeg&size=520x391&path=color:red|weight:4|fillcolor:null|") +
           corners.join(QLatin1Char('|')) + QStringLiteral("&key=") +
           QString::fromLatin1(QUrl::toPercentEncoding(key));
}

} // namespace MapAddress
