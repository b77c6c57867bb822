#include "adif/AdifReader.h"

#include "adif/Cp1252.h"

#include <QDate>
#include <QStringDecoder>
#include <array>
#include <cstring>

namespace {

struct FieldName {
    QLatin1String upper;
    QLatin1String lower;
    QString AdifRecord::*field;
};

// Names are recognised in their upper-case or lower-case spelling only, as the program always has.
const std::array<FieldName, 22> kFields{{
    {QLatin1String("CALL"), QLatin1String("call"), &AdifRecord::call},
    {QLatin1String("QSO_DATE"), QLatin1String("qso_date"), &AdifRecord::date},
    {QLatin1String("TIME_ON"), QLatin1String("time_on"), &AdifRecord::timeOn},
    {QLatin1String("TIME_OFF"), QLatin1String("time_off"), &AdifRecord::timeOff},
    {QLatin1String("FREQ"), QLatin1String("freq"), &AdifRecord::freq},
    {QLatin1String("MODE"), QLatin1String("mode"), &AdifRecord::mode},
    {QLatin1String("BAND"), QLatin1String("band"), &AdifRecord::band},
    {QLatin1String("RST_SENT"), QLatin1String("rst_sent"), &AdifRecord::rstSent},
    {QLatin1String("RST_RCVD"), QLatin1String("rst_rcvd"), &AdifRecord::rstRcvd},
    {QLatin1String("STX"), QLatin1String("stx"), &AdifRecord::stx},
    {QLatin1String("SRX"), QLatin1String("srx"), &AdifRecord::srx},
    {QLatin1String("GRIDSQUARE"), QLatin1String("gridsquare"), &AdifRecord::gridsquare},
    {QLatin1String("CNTY"), QLatin1String("cnty"), &AdifRecord::cnty},
    {QLatin1String("QTH"), QLatin1String("qth"), &AdifRecord::qth},
    {QLatin1String("NAME"), QLatin1String("name"), &AdifRecord::name},
    {QLatin1String("COMMENT"), QLatin1String("comment"), &AdifRecord::comment},
    {QLatin1String("COMMENTS"), QLatin1String("comments"), &AdifRecord::comment},
    {QLatin1String("COUNTRY"), QLatin1String("country"), &AdifRecord::country},
    {QLatin1String("QSL_SENT"), QLatin1String("qsl_sent"), &AdifRecord::qslSent},
    {QLatin1String("QSL_RCVD"), QLatin1String("qsl_rcvd"), &AdifRecord::qslRcvd},
    {QLatin1String("DISTANCE"), QLatin1String("distance"), &AdifRecord::distance},
    {QLatin1String("CONTEST_ID"), QLatin1String("contest_id"), &AdifRecord::contest},
}};

QString AdifRecord::*fieldOf(QStringView name)
{
    if (name.isEmpty())
        return nullptr;
    const QChar first = name.front();
    for (const FieldName& f : kFields) {
        if (f.upper.size() == name.size() && (first == f.upper.front() || first == f.lower.front()) &&
            (name == f.upper || name == f.lower))
            return f.field;
    }
    return nullptr;
}

// Bytes a character of the Basic Multilingual Plane takes in UTF-8.
inline int utf8Bytes(char16_t u)
{
    if (u < 0x80)
        return 1;
    if (u < 0x800)
        return 2;
    return 3;
}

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
        if (end - p < length) {
            scan.unfinished = p;
            return scan;
        }
        char32_t code = *p & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                scan.valid = false;
                return scan;
            }
            code = (code << 6) | (p[i] & 0x3F);
        }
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

void AdifEncodingCheck::feed(QByteArrayView piece)
{
    if (m_head.size() < 2)
        m_head += piece.first(std::min<qsizetype>(2 - m_head.size(), piece.size()));
    if (m_notUtf8)
        return;
    const uchar* p = reinterpret_cast<const uchar*>(piece.data());
    const uchar* end = p + piece.size();
    if (!m_tail.isEmpty()) {
        // The character begun in the piece before.
        const qsizetype missing = utf8Length(uchar(m_tail[0])) - m_tail.size();
        const qsizetype taken = std::min<qsizetype>(missing, end - p);
        m_tail.append(reinterpret_cast<const char*>(p), taken);
        p += taken;
        if (taken < missing)
            return;
        const uchar* t = reinterpret_cast<const uchar*>(m_tail.constData());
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

bool AdifEncodingCheck::decided() const
{
    return m_head.size() == 2 && (m_notUtf8 || encoding() == AdifEncoding::Utf16);
}

AdifEncoding AdifEncodingCheck::encoding() const
{
    if (m_head == "\xFF\xFE" || m_head == "\xFE\xFF")
        return AdifEncoding::Utf16;
    // A character cut short by the end of the file is no UTF-8 either.
    return m_notUtf8 || !m_tail.isEmpty() ? AdifEncoding::Windows1252 : AdifEncoding::Utf8;
}

AdifLineDecoder::AdifLineDecoder(AdifEncoding encoding)
    : m_encoding(encoding),
      m_decoder(encoding == AdifEncoding::Utf16 ? QStringDecoder::Utf16 : QStringDecoder::Utf8)
{
}

void AdifLineDecoder::feed(QByteArrayView piece, const LineHandler& line)
{
    const qsizetype room =
        m_encoding == AdifEncoding::Windows1252 ? piece.size() : m_decoder.requiredSpace(piece.size());
    if (qsizetype(m_text.size()) < m_carried + room)
        m_text.resize(m_carried + room);
    QChar* const from = reinterpret_cast<QChar*>(m_text.data() + m_carried);
    const QChar* const to = m_encoding == AdifEncoding::Windows1252 ? Cp1252::decodeInto(piece, from)
                                                                    : m_decoder.appendToBuffer(from, piece);
    const qsizetype size = to - reinterpret_cast<const QChar*>(m_text.data());
    const char16_t* text = m_text.data();

    qsizetype begin = 0;      // of the line under way
    qsizetype at = m_carried; // the carried characters hold no line end
    if (at < size) {
        if (m_atStart && m_encoding == AdifEncoding::Utf8 && text[at] == 0xFEFF)
            begin = ++at;
        else if (m_afterCr && text[at] == u'\n')
            begin = ++at; // nothing is carried after a line end
        m_atStart = false;
        m_afterCr = false;
    }
    for (; at < size; ++at) {
        const char16_t c = text[at];
        if (c != u'\n' && c != u'\r')
            continue;
        line(QStringView(text + begin, at - begin), ++m_number);
        if (c == u'\r') {
            if (at + 1 == size)
                m_afterCr = true;
            else if (text[at + 1] == u'\n')
                ++at;
        }
        begin = at + 1;
    }
    m_carried = size - begin;
    if (begin > 0 && m_carried > 0)
        std::memmove(m_text.data(), m_text.data() + begin, m_carried * sizeof(char16_t));
}

void AdifLineDecoder::finish(const LineHandler& line)
{
    if (m_carried > 0)
        line(QStringView(m_text.data(), m_carried), ++m_number);
    m_carried = 0;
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
        if (out.text.startsWith(QChar(0xFEFF)))
            out.text.remove(0, 1);
        out.utf8 = true;
        break;
    }
    case AdifEncoding::Windows1252:
        out.text = Cp1252::decode(bytes);
        break;
    }
    return out;
}

void AdifReader::forEachLine(QStringView text, const std::function<void(QStringView, int)>& line)
{
    qsizetype begin = 0;
    int number = 0;
    const qsizetype size = text.size();
    while (begin < size) {
        qsizetype end = begin;
        while (end < size && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        line(text.sliced(begin, end - begin), ++number);
        if (end < size && text[end] == QLatin1Char('\r') && end + 1 < size &&
            text[end + 1] == QLatin1Char('\n'))
            ++end;
        begin = end + 1;
    }
}

QList<AdifRecord> AdifReader::readAll(QStringView text, bool utf8)
{
    QList<AdifRecord> records;
    AdifReader reader(utf8);
    forEachLine(text, [&](QStringView line, int number) {
        if (auto record = reader.scanLine(line, number))
            records.append(std::move(*record));
    });
    return records;
}

void AdifReader::clearRecord()
{
    m_record = AdifRecord();
    m_started = false;
}

std::optional<AdifRecord> AdifReader::scanLine(QStringView line, int lineNumber)
{
    m_record.date.clear();
    qsizetype tagStart = -1;
    qsizetype tagEnd = -1;
    const qsizetype size = line.size();
    for (qsizetype p = 0; p < size; ++p) {
        const QChar c = line[p];
        if (c == QLatin1Char('<'))
            tagStart = p;
        else if (c == QLatin1Char('>') && tagStart >= 0)
            tagEnd = p; // a ">" with no "<" before it marks nothing (free text, data)
        if (tagStart >= 0 && tagEnd >= 0) {
            takeTag(line, tagStart, tagEnd, lineNumber);
            tagStart = tagEnd = -1;
            continue; // on through the data that follows the tag
        }
        if (c == QLatin1Char('<') && p + 5 <= size) {
            const QStringView five = line.sliced(p, 5);
            if (five == QLatin1String("<eor>") || five == QLatin1String("<EOR>")) {
                tagStart = tagEnd = -1;
                if (m_record.call.isEmpty()) {
                    clearRecord();
                    continue;
                }
                AdifRecord record = std::move(m_record);
                clearRecord();
                return record; // the rest of the line is not read
            }
        }
    }
    return std::nullopt;
}

QString AdifReader::dataAfter(QStringView line, qsizetype from, qsizetype length) const
{
    const qsizetype available = line.size() - from;
    const qsizetype requested = length;
    if (length < 0 || length > available)
        length = available; // a length that is no number, negative or too long: up to the line's end
    if (!m_utf8 || length == 0 || requested < 0)
        return line.sliced(from, length).toString();

    // Characters that fit in `length` bytes.
    qsizetype byByte = 0;
    qsizetype bytes = 0;
    while (byByte < available) {
        const char16_t u = line[from + byByte].unicode();
        const bool pair =
            QChar::isHighSurrogate(u) && byByte + 1 < available && line[from + byByte + 1].isLowSurrogate();
        const int b = pair ? 4 : utf8Bytes(u);
        if (bytes + b > requested)
            break;
        bytes += b;
        byByte += pair ? 2 : 1;
    }
    if (byByte < length) {
        // The writer counted bytes when the byte-counted data is followed (after blanks) by the next
        // tag or by the line's end: counted in characters it would run into that tag.
        qsizetype next = from + byByte;
        while (next < line.size() && isBlank(line[next]))
            ++next;
        if (next == line.size() || line[next] == QLatin1Char('<'))
            return line.sliced(from, byByte).toString();
    }
    return line.sliced(from, length).toString();
}

void AdifReader::takeTag(QStringView line, qsizetype start, qsizetype end, int lineNumber)
{
    const QStringView tag = line.sliced(start + 1, end - start - 1); // between "<" and ">"
    const qsizetype colon = tag.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    QString AdifRecord::*field = fieldOf(tag.first(colon));
    if (!field)
        return; // any other name: read and dropped

    QStringView lengthText = tag.sliced(colon + 1);
    const qsizetype typeColon = lengthText.indexOf(QLatin1Char(':'));
    if (typeColon >= 0)
        lengthText = lengthText.first(typeColon); // the data-type indicator is ignored
    lengthText = lengthText.trimmed();

    QString data;
    if (!lengthText.isEmpty()) {
        bool ok = false;
        const qlonglong n = lengthText.toLongLong(&ok);
        data = dataAfter(line, end + 1, ok && n >= 0 ? qsizetype(n) : -1);
    }

    if (!m_started) {
        m_record.line = lineNumber;
        m_started = true;
    }
    if (field == &AdifRecord::timeOn || field == &AdifRecord::timeOff) {
        const bool noDate = m_record.date.isEmpty();
        // An empty time leaves the date-time empty (the column gets no value), as the export writes
        // a contact with no end time.
        m_record.*field = data.isEmpty() ? QString() : composeDateTime(m_record.date, data);
        (field == &AdifRecord::timeOn ? m_record.timeOnWithoutDate : m_record.timeOffWithoutDate) =
            noDate && !data.isEmpty();
        return;
    }
    m_record.*field = std::move(data);
}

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
    return QDate::isValid(year, month, day) && hour < 24 && minute < 60;
}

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
            if (separator)
                return std::nullopt;
            separator = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int digit = c.unicode() - '0';
            if (!separator) {
                if (++wholeDigits > 9)
                    return std::nullopt;
                whole = whole * 10 + digit;
            } else if (fractionDigits < 6) {
                fraction = fraction * 10 + digit;
                ++fractionDigits;
            } else if (fractionDigits++ == 6) {
                roundUp = digit >= 5; // whole hertz, the nearest
            }
        } else {
            return std::nullopt;
        }
    }
    if (wholeDigits == 0 && std::min(fractionDigits, 6) == 0)
        return std::nullopt;
    for (int i = std::min(fractionDigits, 6); i < 6; ++i)
        fraction *= 10;
    return whole * 1000000 + fraction + (roundUp ? 1 : 0);
}
