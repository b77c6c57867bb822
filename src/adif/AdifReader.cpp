#include "adif/AdifReader.h"

#include "adif/Cp1252.h"

#include <QCoreApplication>
#include <QDate>
#include <QIODevice>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <array>
#include <cstring>

namespace {

// Ties a tag name to the member it fills, so that one assignment through the pointer serves all
// fields. Two names may share a member, as COMMENT and COMMENTS do; the one read last then wins.
struct FieldName {
    QLatin1String name;
    QString AdifRecord::*field;
};

// The fields the reader keeps, matched without regard to case; the further columns' fields follow
// AdifFields. The export's contest column comes back under its own name; other programs name the
// contest CONTEST_ID.
const std::array<FieldName, 30> kFields{{
    {QLatin1String("CALL"), &AdifRecord::call},
    {QLatin1String("QSO_DATE"), &AdifRecord::date},
    {QLatin1String("TIME_ON"), &AdifRecord::timeOnData},
    {QLatin1String("TIME_OFF"), &AdifRecord::timeOffData},
    {QLatin1String("FREQ"), &AdifRecord::freq},
    {QLatin1String("MODE"), &AdifRecord::mode},
    {QLatin1String("BAND"), &AdifRecord::band},
    {QLatin1String("RST_SENT"), &AdifRecord::rstSent},
    {QLatin1String("RST_RCVD"), &AdifRecord::rstRcvd},
    {QLatin1String("STX"), &AdifRecord::stx},
    {QLatin1String("SRX"), &AdifRecord::srx},
    {QLatin1String("GRIDSQUARE"), &AdifRecord::gridsquare},
    {QLatin1String("MY_GRIDSQUARE"), &AdifRecord::myGridsquare},
    {QLatin1String("CNTY"), &AdifRecord::cnty},
    {QLatin1String("QTH"), &AdifRecord::qth},
    {QLatin1String("NAME"), &AdifRecord::name},
    {QLatin1String("COMMENT"), &AdifRecord::comment},
    {QLatin1String("COMMENTS"), &AdifRecord::comment},
    {QLatin1String("COUNTRY"), &AdifRecord::country},
    {QLatin1String("QSL_SENT"), &AdifRecord::qslSent},
    {QLatin1String("QSL_RCVD"), &AdifRecord::qslRcvd},
    {QLatin1String("DISTANCE"), &AdifRecord::distance},
    {QLatin1String("CONTEST_ID"), &AdifRecord::contest},
    {QLatin1String("QSO_DATE_OFF"), &AdifRecord::dateOff},
    {QLatin1String("SUBMODE"), &AdifRecord::submode},
    {QLatin1String("STX_STRING"), &AdifRecord::stxString},
    {QLatin1String("SRX_STRING"), &AdifRecord::srxString},
    {QLatin1String("OPERATOR"), &AdifRecord::operatorCall},
    {QLatin1String("STATION_CALLSIGN"), &AdifRecord::stationCallsign},
    {QLatin1String("TX_PWR"), &AdifRecord::txPower},
}};

inline char16_t upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

QString AdifRecord::*fieldOf(QStringView name)
{
    if (name.isEmpty())
        return nullptr;
    // A name in ASCII (every name of a text file) is compared in its capitals, byte by byte; any
    // other as Unicode compares without regard to case.
    constexpr qsizetype kLongest = 32;
    if (name.size() <= kLongest) {
        char capitals[kLongest];
        bool ascii = true;
        for (qsizetype i = 0; i < name.size() && ascii; ++i) {
            const char16_t c = name[i].unicode();
            ascii = c < 0x80;
            capitals[i] = char(upper(c));
        }
        if (ascii) {
            for (const FieldName& f : kFields) {
                if (f.name.size() == name.size() && f.name.front() == QLatin1Char(capitals[0]) &&
                    std::memcmp(f.name.data(), capitals, std::size_t(name.size())) == 0)
                    return f.field;
            }
            return nullptr;
        }
    }
    const char16_t first = upper(name.front().unicode());
    for (const FieldName& f : kFields) {
        if (f.name.size() == name.size() && first == char16_t(f.name.front().unicode()) &&
            name.compare(f.name, Qt::CaseInsensitive) == 0)
            return f.field;
    }
    return nullptr;
}

inline bool isNameChar(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-';
}

inline bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The parts of a well-formed tag: "<NAME>" or "<NAME:LENGTH>" or "<NAME:LENGTH:TYPE>".
struct Tag {
    QStringView name;
    // Not the same as 0: "<NAME:0>" is a field with empty data, "<EOR>" is no field at all.
    qint64 length = -1; // -1: no length (EOR, EOH)
};

// The longest tag the reader waits for: anything longer is no tag but a "<" in free text.
constexpr qsizetype kLongestTag = 256;

// The tag between "<" at `lt` and ">" at `gt`, when it is well formed.
std::optional<Tag> tagOf(QStringView text, qsizetype lt, qsizetype gt)
{
    // The brackets are left out: "<CALL:6:S>" is read as "CALL:6:S", which gives the name CALL and
    // the length 6.
    const QStringView inside = text.sliced(lt + 1, gt - lt - 1);
    qsizetype i = 0;
    while (i < inside.size() && isNameChar(inside[i].unicode()))
        ++i;
    if (i == 0)
        return std::nullopt;
    Tag tag;
    tag.name = inside.first(i);
    if (i == inside.size())
        return tag;
    if (inside[i] != QLatin1Char(':'))
        return std::nullopt;
    ++i;
    qint64 length = 0;
    qsizetype digits = 0;
    // isDigit also accepts digits of other scripts, so the test for ASCII keeps the subtraction of
    // '0' right. The cap of 2^40 keeps a long row of digits from overflowing.
    for (; i < inside.size() && inside[i].isDigit() && inside[i].unicode() < 128; ++i, ++digits)
        length = std::min<qint64>(length * 10 + (inside[i].unicode() - '0'), qint64(1) << 40);
    if (digits == 0)
        return std::nullopt;
    tag.length = length;
    if (i == inside.size())
        return tag;
    if (inside[i] != QLatin1Char(':'))
        return std::nullopt;
    // The type is checked for its characters and then dropped. An empty one, as in "<CALL:6:>",
    // passes.
    for (++i; i < inside.size(); ++i) {
        if (!isNameChar(inside[i].unicode()))
            return std::nullopt;
    }
    return tag;
}

enum class TagScan { Found, NotATag, NeedMore };

// Looks for the ">" of a tag that begins with the "<" at `lt`: not a tag when another "<" or a line
// end comes first, or nothing within the longest tag; NeedMore when the text held ends first.
TagScan scanTag(QStringView text, qsizetype lt, bool atEnd, qsizetype* gt)
{
    const qsizetype limit = std::min(text.size(), lt + kLongestTag);
    for (qsizetype i = lt + 1; i < limit; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('>')) {
            *gt = i;
            return TagScan::Found;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return TagScan::NotATag;
    }
    return atEnd || limit == lt + kLongestTag ? TagScan::NotATag : TagScan::NeedMore;
}

// Bytes a character of the Basic Multilingual Plane takes in UTF-8.
inline int utf8Bytes(char16_t u)
{
    // A surrogate would count as 3 here; parse counts a surrogate pair itself, as 4 bytes.
    if (u < 0x80)
        return 1;
    if (u < 0x800)
        return 2;
    return 3;
}

// Leaves line ends out, unlike isSpace, because parse needs to see them after skipping the blanks.
inline bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Bytes of the UTF-8 character that `lead` begins; 0 when no character begins with it (a
// continuation byte, or a lead of an overlong form or of a code beyond U+10FFFF).
inline int utf8Length(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// An unfinished character leaves `valid` true: whether it is good depends on bytes that may still
// come.
struct Utf8Scan {
    bool valid = true;
    const uchar* unfinished = nullptr; // a character begun but cut short by the end of the bytes
};

// Checks the bytes as UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing past
// U+10FFFF.
Utf8Scan scanUtf8(const uchar* p, const uchar* const end)
{
    Utf8Scan scan;
    while (p < end) {
        // Plain ASCII, eight bytes at a time.
        while (end - p >= 8) {
            // The mask picks the top bit of each byte, so zero means eight ASCII bytes. memcpy is
            // used because p need not be aligned for a quint64.
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const int length = utf8Length(*p);
        if (length == 1) {
            ++p;
            continue;
        }
        if (length == 0) {
            scan.valid = false;
            return scan;
        }
        // Its bytes after the lead are not looked at yet; AdifEncodingCheck::feed has them checked
        // once the rest has come.
        if (end - p < length) {
            scan.unfinished = p;
            return scan;
        }
        // The shift leaves the data bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        char32_t code = *p & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                scan.valid = false;
                return scan;
            }
            code = (code << 6) | (p[i] & 0x3F);
        }
        // The smallest code for each length, which shows up overlong forms: E0 80 80 decodes to 0,
        // below 0x800, and is refused.
        static constexpr char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            scan.valid = false;
            return scan;
        }
        p += length;
    }
    return scan;
}

} // namespace

// Takes the file piece by piece, cut anywhere, and keeps only the first two bytes, a character
// under way and the verdict so far.
void AdifEncodingCheck::feed(QByteArrayView piece)
{
    // Comes before the early return below: a mark FF FE that arrives one byte at a time already
    // fails as UTF-8 on FF, yet its second byte is still needed.
    if (m_head.size() < 2)
        m_head += piece.first(std::min<qsizetype>(2 - m_head.size(), piece.size()));
    if (m_notUtf8)
        return;
    const uchar* p = reinterpret_cast<const uchar*>(piece.data());
    const uchar* end = p + piece.size();
    if (!m_tail.isEmpty()) {
        // The character begun in the piece before.
        const qsizetype missing = utf8Length(uchar(m_tail[0])) - m_tail.size();
        // If E2 ended the last piece, two bytes are missing. A piece of one byte gives one, and
        // the tail waits for the other.
        const qsizetype taken = std::min<qsizetype>(missing, end - p);
        m_tail.append(reinterpret_cast<const char*>(p), taken);
        p += taken;
        if (taken < missing)
            return;
        const uchar* t = reinterpret_cast<const uchar*>(m_tail.constData());
        // The tail now holds one whole character by its lead byte, so this scan can't end
        // unfinished.
        if (!scanUtf8(t, t + m_tail.size()).valid) {
            m_notUtf8 = true;
            return;
        }
        m_tail.clear();
    }
    const Utf8Scan scan = scanUtf8(p, end);
    if (!scan.valid)
        m_notUtf8 = true;
    else if (scan.unfinished)
        m_tail = QByteArray(reinterpret_cast<const char*>(scan.unfinished), end - scan.unfinished);
}

// Tells when more bytes can't change the answer. UTF-8 is never decided early, since a later byte
// may still break it. Two bytes are needed first because a mark outweighs the UTF-8 check.
bool AdifEncodingCheck::decided() const
{
    return m_head.size() == 2 && (m_notUtf8 || encoding() == AdifEncoding::Utf16);
}

AdifEncoding AdifEncodingCheck::encoding() const
{
    // Tested first, as neither FF nor FE occurs in UTF-8 and such a file would otherwise pass for
    // Windows-1252.
    if (m_head == "\xFF\xFE" || m_head == "\xFE\xFF")
        return AdifEncoding::Utf16;
    // A character cut short by the end of the file is no UTF-8 either.
    return m_notUtf8 || !m_tail.isEmpty() ? AdifEncoding::Windows1252 : AdifEncoding::Utf8;
}

AdifTextDecoder::AdifTextDecoder(AdifEncoding encoding)
    : m_encoding(encoding),
      m_decoder(encoding == AdifEncoding::Utf16 ? QStringDecoder::Utf16 : QStringDecoder::Utf8)
{
}

void AdifTextDecoder::feed(QByteArrayView piece, const TextHandler& text)
{
    const qsizetype room =
        m_encoding == AdifEncoding::Windows1252 ? piece.size() : m_decoder.requiredSpace(piece.size());
    if (qsizetype(m_text.size()) < room)
        m_text.resize(room);
    QChar* const from = reinterpret_cast<QChar*>(m_text.data());
    const QChar* const to = m_encoding == AdifEncoding::Windows1252 ? Cp1252::decodeInto(piece, from)
                                                                    : m_decoder.appendToBuffer(from, piece);
    QStringView out(from, to - from);
    if (m_atStart && !out.isEmpty()) {
        if (m_encoding == AdifEncoding::Utf8 && out.front() == QChar(0xFEFF))
            out = out.sliced(1);
        m_atStart = false;
    }
    if (!out.isEmpty())
        text(out);
}

AdifText AdifReader::decode(const QByteArray& bytes)
{
    AdifText out;
    AdifEncodingCheck check;
    check.feed(bytes);
    switch (check.encoding()) {
    case AdifEncoding::Utf16: {
        auto utf16 = QStringDecoder(QStringDecoder::Utf16);
        out.text = utf16(bytes);
        break;
    }
    case AdifEncoding::Utf8: {
        auto utf8 = QStringDecoder(QStringDecoder::Utf8);
        out.text = utf8(bytes);
        // The mark is no part of the text and is dropped if the decoder has left it in.
        if (out.text.startsWith(QChar(0xFEFF)))
            out.text.remove(0, 1);
        // Tells the reader that a declared length may count bytes instead of characters.
        out.utf8 = true;
        break;
    }
    case AdifEncoding::Windows1252:
        out.text = Cp1252::decode(bytes);
        break;
    }
    return out;
}

bool AdifRecord::setField(QStringView fieldName, QString data)
{
    if (QString AdifRecord::*field = fieldOf(fieldName)) {
        this->*field = std::move(data);
        return true;
    }
    if (const AdifColumn* column = AdifFields::byField(fieldName)) {
        // Read again before the record ends: the later value replaces the earlier.
        for (auto& [known, value] : further) {
            if (known == column) {
                value = std::move(data);
                return true;
            }
        }
        further.append({column, std::move(data)});
        return true;
    }
    return false;
}

void AdifRecord::compose()
{
    // An empty time leaves the date-time empty (the column gets no value), as the export writes a
    // contact with no end time.
    timeOn = timeOnData.isEmpty() ? QString() : AdifReader::composeDateTime(date, timeOnData);
    // QSO_DATE_OFF dates an end time after midnight; without it the end is on the start's day.
    const QString& offDay = dateOff.trimmed().isEmpty() ? date : dateOff;
    timeOff = timeOffData.isEmpty() ? QString() : AdifReader::composeDateTime(offDay, timeOffData);
    timeOnWithoutDate = !timeOnData.isEmpty() && date.isEmpty();
    timeOffWithoutDate = !timeOffData.isEmpty() && date.isEmpty();
}

bool AdifReader::isOwnExport(QByteArrayView head, const QString& title)
{
    if (title.isEmpty())
        return false;
    // The length in the PROGRAMID tag counts the Latin-1 bytes. For the title "Log" the head must
    // begin with "ADIF export from Log ver." and contain "<PROGRAMID:3>Log".
    const QByteArray t = title.toLatin1();
    const QByteArray first = QByteArray("ADIF export from ") + t + " ver.";
    const QByteArray id = QByteArray("<PROGRAMID:") + QByteArray::number(t.size()) + '>' + t;
    return head.startsWith(first) && QByteArray(head.data(), head.size()).contains(id);
}

QList<AdifRecord> AdifReader::readAll(QStringView text, bool utf8)
{
    QList<AdifRecord> records;
    AdifReader reader(utf8);
    const RecordHandler take = [&](AdifRecord&& r) { records.append(std::move(r)); };
    reader.feed(text, take);
    reader.finish(take);
    return records;
}

void AdifReader::feed(QStringView text, const RecordHandler& record)
{
    if (m_pos > 0) {
        // What was read goes, its line ends counted first.
        lineAt(m_pos);
        m_text.remove(0, m_pos);
        m_counted -= m_pos;
        m_pos = 0;
    }
    m_text.append(text);
    m_mostHeld = std::max(m_mostHeld, m_text.size());
    parse(false, record);
}

void AdifReader::finish(const RecordHandler& record)
{
    parse(true, record);
    if (m_started)
        endRecord(record, false);
    lineAt(m_text.size());
    m_text.clear();
    m_counted = 0;
    m_pos = 0;
    m_looked = 0;
    m_passing = -1;
}

int AdifReader::lineReached()
{
    return lineAt(m_text.size());
}

int AdifReader::lineAt(qsizetype offset)
{
    // Counted once, as the reading goes: CR LF, CR and LF each end one line.
    const QChar* text = m_text.constData();
    for (; m_counted < offset; ++m_counted) {
        const char16_t c = text[m_counted].unicode();
        if (c == u'\r') {
            ++m_line;
            m_afterCr = true;
        } else {
            if (c == u'\n' && !m_afterCr)
                ++m_line;
            m_afterCr = false;
        }
    }
    return m_line;
}

void AdifReader::endRecord(const RecordHandler& record, bool ended)
{
    m_record.ended = ended;
    m_record.compose();
    // The reader's own state is reset before the handler runs, so that no field carries over into
    // the next record.
    AdifRecord out = std::move(m_record);
    m_record = AdifRecord();
    m_started = false;
    record(std::move(out));
}

bool AdifReader::passOver(bool atEnd)
{
    const QStringView text(m_text);
    const qsizetype size = text.size();
    while (m_passing > 0 && m_pos < size) {
        const qsizetype limit = qsizetype(std::min<qint64>(size, m_pos + m_passing));
        const qsizetype lt = text.first(limit).indexOf(QLatin1Char('<'), m_pos);
        if (lt < 0) {
            m_passing -= limit - m_pos;
            m_pos = limit;
            continue;
        }
        qsizetype gt = -1;
        const TagScan scan = scanTag(text, lt, atEnd, &gt);
        m_passing -= lt - m_pos;
        m_pos = lt;
        if (scan == TagScan::NeedMore)
            return false;
        if (scan == TagScan::Found && tagOf(text, lt, gt)) {
            m_passing = -1; // a tag ends the value however long it said it was
            return true;
        }
        --m_passing;
        ++m_pos;
    }
    if (m_passing > 0)
        return false;
    m_passing = -1;
    return true;
}

void AdifReader::parse(bool atEnd, const RecordHandler& record)
{
    const QStringView text(m_text);
    const qsizetype size = text.size();
    // Whether the data of a field may end before `at`: what follows it is a blank, a line end, a tag
    // or the end of the file.
    auto boundary = [&](qsizetype at) {
        return at >= size ? atEnd : isSpace(text[at].unicode()) || text[at] == QLatin1Char('<');
    };
    while (m_pos < size) {
        if (m_passing >= 0 && (!passOver(atEnd) || m_pos >= size))
            return;
        const qsizetype lt = text.indexOf(QLatin1Char('<'), m_pos);
        if (lt < 0) {
            m_pos = size; // free text
            return;
        }
        qsizetype gt = -1;
        const TagScan scan = scanTag(text, lt, atEnd, &gt);
        if (scan == TagScan::NeedMore) {
            m_pos = lt; // the tag goes on in the text to come
            return;
        }
        const std::optional<Tag> tag = scan == TagScan::Found ? tagOf(text, lt, gt) : std::nullopt;
        if (!tag) {
            m_pos = lt + 1; // a "<" of free text
            continue;
        }
        if (tag->length < 0) {
            m_pos = gt + 1;
            if (tag->name.compare(QLatin1String("EOR"), Qt::CaseInsensitive) == 0) {
                if (m_started)
                    endRecord(record, true);
            } else if (tag->name.compare(QLatin1String("EOH"), Qt::CaseInsensitive) == 0) {
                m_record = AdifRecord(); // the header's fields are dropped
                m_started = false;
            }
            continue;
        }

        // A field: its data is the declared length after the tag.
        const qsizetype from = gt + 1;
        const qint64 declared = tag->length;
        const qsizetype available = size - from;
        qsizetype taken = 0;
        QString repair;
        bool cut = false;
        bool tooLong = false;
        if (declared > m_longestValue) {
            // More than a value may hold: the data ends at a following well-formed tag, if one comes
            // within the longest value (the length ran into it), else the value is too long.
            const qsizetype limit = std::min(size, from + m_longestValue);
            qsizetype k = from + m_looked;
            qsizetype found = -1;
            bool wait = false;
            while ((k = text.first(limit).indexOf(QLatin1Char('<'), k)) >= 0) {
                qsizetype end = -1;
                const TagScan s = scanTag(text, k, atEnd, &end);
                if (s == TagScan::NeedMore) {
                    wait = true;
                    break;
                }
                if (s == TagScan::Found && tagOf(text, k, end)) {
                    found = k;
                    break;
                }
                ++k;
            }
            if (k < 0)
                k = limit;
            if (found >= 0) {
                taken = found - from;
                while (taken > 0 && isSpace(text[from + taken - 1].unicode()))
                    --taken;
                repair = QCoreApplication::translate("AdifReader", "%1: its length ran into the next tag")
                             .arg(tag->name.toString());
            } else if (!wait && limit == from + m_longestValue) {
                tooLong = true;
            } else if (!wait && atEnd) {
                taken = available; // the file ends inside the data
            } else {
                m_looked = k - from;
                m_pos = lt; // the data goes on in the text to come
                return;
            }
        } else {
            if (declared >= available && !atEnd) {
                m_pos = lt; // the data goes on in the text to come
                return;
            }
            taken = qsizetype(std::min<qint64>(declared, available));
            if (m_utf8 && taken > 0) {
                // Characters that fit in the declared bytes: a writer that counted bytes gives data
                // followed (after blanks) by the next tag or the line's end.
                qsizetype byByte = 0;
                qint64 bytes = 0;
                while (byByte < available) {
                    const char16_t u = text[from + byByte].unicode();
                    const bool pair = QChar::isHighSurrogate(u) && byByte + 1 < available &&
                                      text[from + byByte + 1].isLowSurrogate();
                    const int b = pair ? 4 : utf8Bytes(u);
                    if (bytes + b > declared)
                        break;
                    bytes += b;
                    byByte += pair ? 2 : 1;
                }
                if (byByte < taken) {
                    qsizetype next = from + byByte;
                    while (next < size && next - (from + byByte) < kLongestTag && isBlank(text[next]))
                        ++next;
                    if (next == size && !atEnd) {
                        m_pos = lt; // what follows the blanks is still to come
                        return;
                    }
                    if (next == size || text[next] == QLatin1Char('<') || text[next] == QLatin1Char('\r') ||
                        text[next] == QLatin1Char('\n')) {
                        taken = byByte;
                        cut = true;
                    }
                }
            }
            if (!cut && (declared > available || !boundary(from + taken))) {
                // The data runs into what follows: up to a following well-formed tag, if there is one.
                for (qsizetype k = from; (k = text.first(from + taken).indexOf(QLatin1Char('<'), k)) >= 0;
                     ++k) {
                    qsizetype end = -1;
                    const TagScan s = scanTag(text, k, atEnd, &end);
                    if (s == TagScan::NeedMore) {
                        m_pos = lt; // whether that is a tag shows in the text to come
                        return;
                    }
                    if (s == TagScan::Found && tagOf(text, k, end)) {
                        taken = k - from;
                        while (taken > 0 && isSpace(text[from + taken - 1].unicode()))
                            --taken;
                        repair =
                            QCoreApplication::translate("AdifReader", "%1: its length ran into the next tag")
                                .arg(tag->name.toString());
                        cut = true;
                        break;
                    }
                }
                if (!cut && declared <= available)
                    repair =
                        QCoreApplication::translate("AdifReader", "%1: its length is shorter than its data")
                            .arg(tag->name.toString());
            }
        }
        m_looked = 0;
        if (!m_started) {
            m_record.line = lineAt(lt);
            m_started = true;
        }
        if (tooLong) {
            // Passed over, never held; a record that needs the value cannot be stored without it.
            if (fieldOf(tag->name) && m_record.refused.isEmpty())
                m_record.refused = QCoreApplication::translate(
                                       "AdifReader", "%1: longer than the %2 characters a value may have")
                                       .arg(tag->name.toString())
                                       .arg(m_longestValue);
            m_pos = from + m_longestValue;
            m_passing = declared - m_longestValue;
            continue;
        }
        if (m_keysOnly) {
            // Only the fields that name the contact are made into text.
            QString AdifRecord::*field = fieldOf(tag->name);
            if (field == &AdifRecord::call || field == &AdifRecord::date ||
                field == &AdifRecord::timeOnData || field == &AdifRecord::band || field == &AdifRecord::mode)
                m_record.*field = text.sliced(from, taken).toString();
        } else if (m_record.setField(tag->name, text.sliced(from, taken).toString()) && !repair.isEmpty()) {
            m_record.repairs << repair;
        }
        // Reading goes on after the data (after data cut at a tag, at that tag).
        m_pos = from + taken;
    }
}

namespace {

// The file as the XML reader takes it, never more than `ahead` bytes past where its last token was
// reported: the reader holds a token whole (a text, a comment, an attribute), so a file of one text
// without end would otherwise be held whole, at twice its size.
class BoundedDevice : public QIODevice {
public:
    BoundedDevice(QIODevice& file, qint64 ahead) : m_file(file), m_ahead(ahead) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return QIODevice::bytesAvailable() == 0 && (m_overrun || m_file.atEnd()); }
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + m_file.bytesAvailable(); }
    /// A token was reported: what came before it is read.
    void tokenRead() { m_mark = m_delivered; }
    bool overrun() const { return m_overrun; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        if (m_delivered - m_mark > m_ahead) {
            m_overrun = true;
            return -1;
        }
        const qint64 n = m_file.read(data, std::min<qint64>(max, 1 << 16));
        if (n > 0)
            m_delivered += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& m_file;
    const qint64 m_ahead;
    qint64 m_delivered = 0;
    qint64 m_mark = 0;
    bool m_overrun = false;
};

} // namespace

bool AdifReader::readXml(QIODevice& device, const RecordHandler& record, QString* error,
                         qsizetype longestValue, const std::function<bool()>& goOn)
{
    // A value of the longest length written with character references takes up to ten bytes a
    // character; one piece longer than that cannot be a value the reader keeps.
    const qint64 longestPiece = qint64(longestValue) * 10 + (1 << 16);
    BoundedDevice bounded(device, longestPiece);
    QXmlStreamReader xml(&bounded);
    AdifRecord current;
    bool inRecord = false;
    // The field being read: its name, its text so far (its child elements' text included) and how
    // deep the reading is inside it. Read token by token: a file nested without end costs no stack.
    QString fieldName;
    QString fieldText;
    int depth = 0;
    bool tooLong = false;
    while (!xml.atEnd()) {
        xml.readNext();
        bounded.tokenRead();
        if (xml.isStartElement()) {
            if (!inRecord) {
                if (xml.name().compare(QLatin1String("RECORD"), Qt::CaseInsensitive) == 0) {
                    inRecord = true;
                    current = AdifRecord();
                    current.line = int(xml.lineNumber());
                }
            } else if (depth == 0) {
                depth = 1;
                const QXmlStreamAttributes attributes = xml.attributes();
                fieldName = xmlFieldName(xml.name(), attributes.value(QLatin1String("PROGRAMID")),
                                         attributes.value(QLatin1String("FIELDNAME")));
                fieldText.clear();
                tooLong = false;
            } else if (++depth > kDeepestXml) {
                xml.raiseError(QCoreApplication::translate(
                                   "AdifReader", "elements nested deeper than %1 inside the field %2")
                                   .arg(kDeepestXml)
                                   .arg(fieldName));
            }
        } else if (depth > 0 && (xml.isCharacters() || xml.isEntityReference())) {
            if (!tooLong && fieldText.size() + xml.text().size() <= longestValue) {
                fieldText += xml.text();
            } else if (!tooLong) {
                tooLong = true;
                fieldText = QString();
            }
        } else if (xml.isEndElement() && depth > 0) {
            if (--depth == 0) {
                if (!tooLong)
                    current.setField(fieldName, std::exchange(fieldText, QString()));
                else if (current.setField(fieldName, QString()) && current.refused.isEmpty())
                    current.refused = QCoreApplication::translate(
                                          "AdifReader", "%1: longer than the %2 characters a value may have")
                                          .arg(fieldName)
                                          .arg(longestValue);
            }
        } else if (xml.isEndElement() && inRecord &&
                   xml.name().compare(QLatin1String("RECORD"), Qt::CaseInsensitive) == 0) {
            inRecord = false;
            current.compose();
            record(std::move(current));
            current = AdifRecord();
            if (goOn && !goOn())
                return true;
        }
    }
    if (xml.hasError()) {
        if (inRecord) {
            current.ended = false;
            current.compose();
            record(std::move(current));
        }
        if (error)
            *error =
                bounded.overrun()
                    ? QCoreApplication::translate(
                          "AdifReader", "line %1: more than %2 bytes without a break between two elements")
                          .arg(xml.lineNumber())
                          .arg(longestPiece)
                    : QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

QString AdifReader::xmlFieldName(QStringView element, QStringView programId, QStringView fieldName)
{
    if (element.compare(QLatin1String("APP"), Qt::CaseInsensitive) != 0 || programId.isEmpty() ||
        fieldName.isEmpty())
        return element.toString();
    return QLatin1String("APP_") + programId.toString().toUpper() + QLatin1Char('_') +
           fieldName.toString().toUpper();
}

// Cuts by position and checks nothing: "20240305" and "142730" give "05/03/2024 14:27", without
// the seconds. Short input leaves parts empty or short, which isDateTime then refuses.
QString AdifReader::composeDateTime(const QString& d, const QString& t)
{
    QString s;
    s.reserve(16);
    s += QStringView(d).mid(6, 2);
    s += QLatin1Char('/');
    s += QStringView(d).mid(4, 2);
    s += QLatin1Char('/');
    s += QStringView(d).mid(0, 4);
    s += QLatin1Char(' ');
    s += QStringView(t).mid(0, 2);
    s += QLatin1Char(':');
    s += QStringView(t).mid(2, 2);
    return s;
}

bool AdifReader::isDateTime(const QString& s)
{
    // The size is tested first, which keeps the indexes that follow within the string.
    if (s.size() != 16 || s[2] != QLatin1Char('/') || s[5] != QLatin1Char('/') || s[10] != QLatin1Char(' ') ||
        s[13] != QLatin1Char(':'))
        return false;
    auto number = [&](int from, int count, int* out) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9'))
                return false;
            v = v * 10 + (s[i].unicode() - '0');
        }
        *out = v;
        return true;
    };
    int day, month, year, hour, minute;
    if (!number(0, 2, &day) || !number(3, 2, &month) || !number(6, 4, &year) || !number(11, 2, &hour) ||
        !number(14, 2, &minute))
        return false;
    // The calendar has the last word: "31/02/2024 10:00" has the right form but is no date.
    return QDate::isValid(year, month, day) && hour < 24 && minute < 60;
}

// Reads a decimal frequency into whole hertz with integers alone, so no binary rounding creeps in.
// Text that is no number gives nullopt, while an empty frequency gives a value that depends on the
// band.
std::optional<qint64> AdifReader::frequencyHertz(const QString& freq, const QString& band)
{
    const QStringView f = QStringView(freq).trimmed();
    if (f.isEmpty())
        return band == QLatin1String("2M") ? 144300000 : 0;
    qint64 whole = 0;
    qint64 fraction = 0; // millionths
    int wholeDigits = 0;
    int fractionDigits = 0;
    bool separator = false;
    bool roundUp = false;
    for (const QChar c : f) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // A point and a comma both serve as the decimal sign, but only one may appear:
            // "1,234.5" is refused.
            if (separator)
                return std::nullopt;
            separator = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int digit = c.unicode() - '0';
            if (!separator) {
                // Nine digits keep the result below 10^15, well within 64 bits.
                if (++wholeDigits > 9)
                    return std::nullopt;
                whole = whole * 10 + digit;
            } else if (fractionDigits < 6) {
                fraction = fraction * 10 + digit;
                // Six digits are kept and the seventh alone decides the rounding: "14.0740005"
                // gives 14074001. Later digits are only checked to be digits.
                ++fractionDigits;
            } else if (fractionDigits++ == 6) {
                roundUp = digit >= 5; // whole hertz, the nearest
            }
        } else {
            return std::nullopt;
        }
    }
    // At least one digit is needed: "." is refused, ".5" gives 500000.
    if (wholeDigits == 0 && std::min(fractionDigits, 6) == 0)
        return std::nullopt;
    // Fills the fraction up to six digits: "7.05" holds 5 after two digits, four steps make it
    // 50000, and the result is 7050000.
    for (int i = std::min(fractionDigits, 6); i < 6; ++i)
        fraction *= 10;
    // Rounding up carries over by itself: 14.9999995 gives 14000000 + 999999 + 1 = 15000000.
    return whole * 1000000 + fraction + (roundUp ? 1 : 0);
}
