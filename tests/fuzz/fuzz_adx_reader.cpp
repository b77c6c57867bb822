// ADIF's XML form (ADX) under any bytes: fields nested without end, text of any length, entities,
// a document cut anywhere. The reader must refuse what it cannot read, never recurse or hold more
// than the longest value of a field; every record it hands out goes through the import's value rules.
#include "adif/AdifReader.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qsizetype kLongestValue = 4096;

void checkRecord(const AdifRecord& r)
{
    (void)AdifReader::frequencyHertz(r.freq, r.band);
    (void)AdifReader::isDateTime(r.timeOn);
    (void)AdifReader::isDateTime(r.timeOff);
    for (const QString* value : {&r.call, &r.comment, &r.name, &r.qth, &r.country})
        if (value->size() > kLongestValue)
            std::abort();
    if (!r.refused.isEmpty() && !r.refused.contains(QLatin1String("longer than")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&xml);
    device.open(QIODevice::ReadOnly);
    QString error;
    qint64 records = 0;
    const bool read = AdifReader::readXml(
        device,
        [&](AdifRecord&& r) {
            checkRecord(r);
            ++records;
        },
        &error, kLongestValue);
    if (!read && error.isEmpty())
        std::abort();
    return 0;
}
