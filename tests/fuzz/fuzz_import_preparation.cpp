// The import's preparation of each record read from any bytes: the refusal, the frequency, the
// date-times, the distance, the values of the contact. A record either is refused with a reason or
// gives a contact whose values the logbook can take: a call, a start that is a date and time, a
// frequency in whole hertz, a distance that some place on the earth can have.
#include "adif/AdifReader.h"
#include "adif/AdifTransfer.h"

#include <QByteArray>
#include <QSet>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const AdifPreparedRecord& p)
{
    if (p.label.isEmpty())
        std::abort();
    if (!p.why.isEmpty() || p.duplicate) {
        if (!p.values.isEmpty())
            std::abort();
        return;
    }
    QHash<QString, QString> values;
    for (const ColumnValue& v : p.values)
        values.insert(v.first.toUpper(), v.second.toString());
    if (values.value(QStringLiteral("COL_CALL")).trimmed().isEmpty())
        std::abort();
    if (!AdifReader::isDateTime(values.value(QStringLiteral("COL_TIME_ON"))))
        std::abort();
    const QString off = values.value(QStringLiteral("COL_TIME_OFF"));
    if (!off.isEmpty() && !AdifReader::isDateTime(off))
        std::abort();
    bool ok = false;
    const qlonglong hertz = values.value(QStringLiteral("COL_FREQ")).toLongLong(&ok);
    if (!ok || hertz < 0)
        std::abort();
    const double km = QString(values.value(QStringLiteral("COL_DISTANCE")))
                          .replace(QLatin1Char(','), QLatin1Char('.'))
                          .toDouble(&ok);
    if (!ok || !std::isfinite(km) || km < 0 || km > 20038)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const AdifText text = AdifReader::decode(bytes);
    QSet<quint64> keys;
    bool second = false;
    for (AdifRecord& r : AdifReader::readAll(text.text, text.utf8)) {
        // Every other record's contact counts as in the logbook already.
        const std::optional<quint64> key = AdifTransfer::contactKey(r);
        if (key && (second = !second))
            keys.insert(*key);
        const bool duplicate = key && keys.contains(*key);
        const AdifPreparedRecord p = AdifTransfer::prepareRecord(std::move(r), &keys);
        if (p.duplicate && !duplicate)
            std::abort();
        check(p);
    }
    return 0;
}
