/*
 * Turns the operator's tile template into the address of one tile and builds the User-Agent sent
 * with it. The functions keep no state. MapView and TileFetcher share the template check, so a
 * template refused in the dialog also yields no address when a tile is fetched.
 */
#include "geo/TileAddress.h"

#include <QCoreApplication>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("TileAddress", text);
}
} // namespace

namespace TileAddress {

QString defaultTemplate()
{
    return QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
}

QString defaultAttribution()
{
    return QStringLiteral("© OpenStreetMap contributors");
}

QString problem(const QString& tmpl)
{
    const QString t = tmpl.trimmed();
    if (t.isEmpty())
        return tr("The tile address is empty.");
    // The placeholders are not valid in an address: check it with a tile's numbers in their place.
    QString probe = t;
    probe.replace(QLatin1String("{z}"), QLatin1String("1"))
        .replace(QLatin1String("{x}"), QLatin1String("1"))
        .replace(QLatin1String("{y}"), QLatin1String("1"))
        .replace(QLatin1String("{s}"), QLatin1String("a"));
    const QUrl url(probe, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return tr("The tile address must begin with http:// or https://.");
    if (url.host().isEmpty())
        return tr("The tile address names no server.");
    if (probe.contains(QLatin1Char('{')) || probe.contains(QLatin1Char('}')))
        return tr("The tile address may name only {z}, {x}, {y} and {s}.");
    // Looks in the template itself, since the probe has already lost its placeholders; {s} may be
    // missing.
    for (const char* part : {"{z}", "{x}", "{y}"})
        if (!t.contains(QLatin1String(part)))
            return tr("The tile address must name {z}, {x} and {y}: the zoom and the tile's column and row.");
    return {};
}

bool isTile(int zoom, int x, int y)
{
    // Must come before the shift below, which is undefined for a negative zoom.
    if (zoom < 0 || zoom > 19)
        return false;
    // Each zoom step doubles the tiles per side: zoom 9 gives 512, so x and y run from 0 to 511.
    const int n = 1 << zoom;
    return x >= 0 && x < n && y >= 0 && y < n;
}

QUrl tileUrl(const QString& tmpl, int zoom, int x, int y)
{
    if (!isTile(zoom, x, y) || !problem(tmpl).isEmpty())
        return {};
    QString t = tmpl.trimmed();
    // The fixed "a" gives a tile the same address every time, and TileFetcher looks tiles up on
    // disk by that address.
    t.replace(QLatin1String("{z}"), QString::number(zoom))
        .replace(QLatin1String("{x}"), QString::number(x))
        .replace(QLatin1String("{y}"), QString::number(y))
        .replace(QLatin1String("{s}"), QLatin1String("a"));
    return QUrl(t, QUrl::StrictMode);
}

QByteArray userAgent(const QString& version, const QString& contact)
{
    QString ua = QStringLiteral("Orvalog/") + version;
    // A header line ends at a line break: a contact pasted with one must not add a header of its own.
    QString c = contact.simplified();
    // The contact sits in parentheses of its own, so "me (home)" becomes "(me home)".
    c.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    if (!c.isEmpty())
        ua += QStringLiteral(" (") + c + QLatin1Char(')');
    return ua.toUtf8();
}

} // namespace TileAddress
