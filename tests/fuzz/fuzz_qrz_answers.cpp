// What is read from the callsign service's answers and pages, and the request addresses built from
// the operator's values: any text in, no fault; a session key is 32 characters or none.
#include "lookup/QrzProtocol.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first lines pick the tag, the country and the values of the requests; the whole is the answer.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString first = lines.value(0);
    const QString second = lines.value(1);

    (void)QrzProtocol::tagValue(text, first);
    (void)QrzProtocol::tagValue(text, QStringLiteral("<fname>"));
    const QString key = QrzProtocol::sessionKeyFromLogin(text);
    if (!key.isEmpty() && key.size() != 32)
        std::abort();
    (void)QrzProtocol::provinceCodeFromQth(first, second);
    (void)QrzProtocol::provinceCodeFromQth(QStringLiteral("Italy"), text);
    (void)QrzProtocol::gridSquareFromDetailPage(text);
    (void)QrzProtocol::hasLocatorForm(first);
    (void)QrzProtocol::baseCall(first);
    (void)QrzProtocol::xmlLogin(QStringLiteral("https://xml.example"), first, second);
    (void)QrzProtocol::xmlLookup(QStringLiteral("https://xml.example"), first, second);
    (void)QrzProtocol::detailPage(first, second);
    (void)QrzProtocol::isOnSite(QUrl(second), first);
    return 0;
}
