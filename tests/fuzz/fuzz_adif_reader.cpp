// The ADIF reader under any bytes: the decoding, the tag scanner fed the whole text and a piece at a
// time (which must give the same records), and the value rules the import applies to every record
// (ADX has a target of its own: fuzz_adx_reader). Inputs reach megabytes (tests/fuzz/adif_reader.options):
// values of many lines, files without line ends, lengths past the longest value; the longest value is small
// here, so that the rules for a value too long to hold are reached by inputs of any size.
#include "adif/AdifReader.h"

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
}

QString summary(const AdifRecord& r)
{
    checkRecord(r);
    return QStringList{QString::number(r.line),
                       r.call,
                       r.date,
                       r.timeOn,
                       r.comment,
                       r.name,
                       r.qth,
                       r.repairs.join(QLatin1Char(';')),
                       r.refused,
                       r.ended ? QStringLiteral("1") : QString()}
        .join(QChar(0x1F));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The whole text at once.
    const AdifText text = AdifReader::decode(bytes);
    QStringList whole;
    {
        AdifReader reader(text.utf8, kLongestValue);
        const AdifReader::RecordHandler take = [&](AdifRecord&& r) { whole << summary(r); };
        reader.feed(text.text, take);
        reader.finish(take);
    }

    // The same bytes a few at a time, as the import reads a file: the same records.
    AdifEncodingCheck check;
    const qsizetype step = 1 + qsizetype(size % 7) * qsizetype(size % 5 == 0 ? 997 : 1);
    for (qsizetype at = 0; at < bytes.size(); at += step)
        check.feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)));
    if ((check.encoding() == AdifEncoding::Utf8) != text.utf8)
        std::abort();
    AdifTextDecoder decoder(check.encoding());
    AdifReader reader(check.encoding() == AdifEncoding::Utf8, kLongestValue);
    QStringList pieces;
    const AdifReader::RecordHandler take = [&](AdifRecord&& r) { pieces << summary(r); };
    const AdifTextDecoder::TextHandler feed = [&](QStringView t) { reader.feed(t, take); };
    for (qsizetype at = 0; at < bytes.size(); at += step)
        decoder.feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)), feed);
    reader.finish(take);
    if (pieces != whole)
        std::abort();
    // What the reader holds is bounded by the longest value, a tag and the piece, whatever the file.
    if (reader.mostHeld() > 2 * kLongestValue + 2 * step + 1024)
        std::abort();

    // The first reading for the duplicate question, the key fields alone: the same keys.
    const auto keys = [](const AdifRecord& r) {
        return QStringList{QString::number(r.line),
                           r.call,
                           r.date,
                           r.timeOn,
                           r.band,
                           r.mode,
                           r.refused,
                           r.ended ? QStringLiteral("1") : QString()}
            .join(QChar(0x1F));
    };
    QStringList wholeKeys;
    {
        AdifReader full(text.utf8, kLongestValue);
        const AdifReader::RecordHandler keep = [&](AdifRecord&& r) { wholeKeys << keys(r); };
        full.feed(text.text, keep);
        full.finish(keep);
    }
    AdifReader keysOnly(text.utf8, kLongestValue);
    keysOnly.readKeysOnly();
    QStringList pieceKeys;
    const AdifReader::RecordHandler keepKeys = [&](AdifRecord&& r) { pieceKeys << keys(r); };
    const QStringView all(text.text);
    for (qsizetype at = 0; at < all.size(); at += step)
        keysOnly.feed(all.sliced(at, std::min(step, all.size() - at)), keepKeys);
    keysOnly.finish(keepKeys);
    if (pieceKeys != wholeKeys)
        std::abort();

    return 0;
}
