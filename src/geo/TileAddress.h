#pragma once
// The address of the map's tiles: a template the operator may change (another tile server, a local
// one), the one tile address made of it, and the User-Agent every tile request carries. Pure text.
#include <QString>
#include <QUrl>

namespace TileAddress {

/// OpenStreetMap's own tile server.
QString defaultTemplate();
/// The attribution OpenStreetMap's tiles must show.
QString defaultAttribution();

/// Why `tmpl` cannot be used as a tile address, in the operator's words; empty when it can: an http or
/// https address with a host, naming {z}, {x} and {y} (and at most {s}, read as "a").
QString problem(const QString& tmpl);

/// Whether (zoom, x, y) is a tile of the earth: zoom 0..19, x and y 0..2^zoom - 1.
bool isTile(int zoom, int x, int y);

/// The address of one tile; an empty address when the template cannot be used or the tile is none.
QUrl tileUrl(const QString& tmpl, int zoom, int x, int y);

/// "Orvalog/1.2.3 (contact)"; without the parentheses when no contact address is set.
QByteArray userAgent(const QString& version, const QString& contact);

} // namespace TileAddress
