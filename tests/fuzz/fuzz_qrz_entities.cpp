// The values of the callsign service's XML answers with their character references: any text in,
// no fault; the plain text is never longer than the escaped one, and text without "&" is kept.
#include "lookup/QrzProtocol.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString plain = QrzProtocol::xmlText(text);
    if (plain.size() > text.size())
        std::abort();
    if (!text.contains(QLatin1Char('&')) && plain != text)
        std::abort();
    // As the lookup reads them: the value of each field, then its plain text.
    for (const char* tag : {"<fname>", "<name>", "<addr2>", "<country>", "<Error>", "<Key>"}) {
        const QString value = QrzProtocol::tagValue(text, QLatin1String(tag));
        (void)QrzProtocol::xmlText(value);
    }
    (void)QrzProtocol::sessionKeyFromLogin(plain);
    return 0;
}
