// The tile address the operator types in "Map tiles...", and the contact address: any text in, no
// fault; a text the check accepts always makes an http or https address of a tile, and the User-Agent
// never holds a line break.
#include "geo/TileAddress.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList parts = text.split(QLatin1Char('\n'));
    const QString tmpl = parts.value(0);
    const QByteArray ua =
        TileAddress::userAgent(QStringLiteral("1.0.0"), parts.mid(1).join(QLatin1Char('\n')));
    if (ua.contains('\n') || ua.contains('\r') || !ua.startsWith("Orvalog/1.0.0"))
        std::abort();
    const bool usable = TileAddress::problem(tmpl).isEmpty();
    const QUrl url = TileAddress::tileUrl(tmpl, 9, 267, 183);
    if (usable != !url.isEmpty())
        std::abort();
    if (usable && url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        std::abort();
    if (!TileAddress::tileUrl(tmpl, 2, 4, 0).isEmpty())
        std::abort();
    return 0;
}
