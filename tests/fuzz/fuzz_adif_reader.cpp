// The ADIF reader under any bytes: the decoding, the tag scanner fed line by line and a piece at a
// time, the XML form, and the value rules the import applies to every record.
#include "adif/AdifReader.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

void checkRecord(const AdifRecord& r)
{
    (void)AdifReader::frequencyHertz(r.freq, r.band);
    (void)AdifReader::isDateTime(r.timeOn);
    (void)AdifReader::isDateTime(r.timeOff);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The whole text at once.
    const AdifText text = AdifReader::decode(bytes);
    const QList<AdifRecord> whole = AdifReader::readAll(text.text, text.utf8);
    for (const AdifRecord& r : whole)
        checkRecord(r);

    // The same bytes a few at a time, as the import reads a file.
    AdifEncodingCheck check;
    const qsizetype step = 1 + qsizetype(size % 7);
    for (qsizetype at = 0; at < bytes.size(); at += step)
        check.feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)));
    AdifLineDecoder lines(check.encoding());
    AdifReader reader(check.encoding() == AdifEncoding::Utf8);
    const AdifReader::RecordHandler take = [](AdifRecord&& r) { checkRecord(r); };
    const AdifLineDecoder::LineHandler line = [&](QStringView l, int number) {
        reader.feed(l, lines.lineEnd(), number, take);
    };
    for (qsizetype at = 0; at < bytes.size(); at += step)
        lines.feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)), line);
    lines.finish(line);
    reader.finish(take);

    // The XML form.
    QByteArray xml = bytes;
    QBuffer device(&xml);
    device.open(QIODevice::ReadOnly);
    QString error;
    AdifReader::readXml(
        device, [](AdifRecord&& r) { checkRecord(r); }, &error);
    return 0;
}
