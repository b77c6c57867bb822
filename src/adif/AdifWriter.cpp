/*
 * Turns a contact and a header into the two written forms of an ADIF log: text lines whose tags
 * carry a length, and XML fragments. A single walk over the contact, visitFields, fixes the order,
 * the names and the fallbacks, and hands each field to a callback together with the form it
 * belongs to. The text record, the XML record and the plain field list differ only in that
 * callback. The value helpers format dates, numbers, frequencies and distances for it. For XML,
 * the head leaves its elements open, records are appended after it one by one, and the tail closes
 * them. Nothing is kept between calls; results are returned for the caller to write.
 */
#include "adif/AdifWriter.h"

#include "adif/Cp1252.h"

#include <QXmlStreamWriter>
#include <cmath>

namespace {

// Takes n >= 0 only, since a negative remainder would not give a digit. Digits are filled from the
// back of the buffer, and 20 places are enough for the 19 digits of the largest qint64. The loop
// tests at its end, so that zero still gives "0".
void appendNumber(QString& line, qint64 n)
{
    char16_t digits[20];
    int at = 20;
    do {
        digits[--at] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    line.append(reinterpret_cast<const QChar*>(digits + at), 20 - at);
}

// "<name:length>data", with the data reduced to the file's code page as Cp1252::representable() does
// (a pair of surrogates is one "?") so that the length is right in bytes too. Line breaks inside a
// value would break the one-record-a-line form that the import reads back, so they become blanks.
// Written straight into the line: an export writes some twenty of these for every contact.
template <class Head> void appendField(QString& line, Head tagHead, QStringView value)
{
    // The tag comes before the data, so the length has to be known first. It starts as the number
    // of UTF-16 units and drops by one for each surrogate pair, because a pair leaves as one "?":
    // four letters and one emoji are 6 units but have length 5.
    qsizetype length = value.size();
    for (qsizetype i = 0; i + 1 < value.size(); ++i) {
        if (value[i].isHighSurrogate() && value[i + 1].isLowSurrogate()) {
            --length;
            ++i;
        }
    }
    line += tagHead;
    appendNumber(line, length);
    line += QLatin1Char('>');
    const qsizetype at = line.size();
    line.resize(at + length);
    // Taken after the resize, which may move the buffer. The loop below must write exactly
    // `length` units, so whatever it merges or replaces has to match the count above; a CR LF
    // stays two characters, as two blanks.
    char16_t* out = reinterpret_cast<char16_t*>(line.data()) + at;
    for (qsizetype i = 0; i < value.size(); ++i) {
        char16_t u = value[i].unicode();
        if (u == u'\r' || u == u'\n') {
            u = u' ';
        } else if (u >= 0x80 && !Cp1252::holds(u)) {
            // Skips the second half of the pair, for which the first pass took one off the length.
            // A lone surrogate has no partner and uses one place by itself.
            if (QChar::isHighSurrogate(u) && i + 1 < value.size() && value[i + 1].isLowSurrogate())
                ++i;
            u = u'?';
        }
        *out++ = u;
    }
}

// "yyyyMMdd" or "hhmmss" of a date-time known to be valid.
void appendDigits(QString& line, int value, int width)
{
    // Pads with zeros to `width`, at most 8, so 7 in width 2 gives "07". Digits beyond the width
    // are dropped without notice, which is why appendDate checks the year before it calls this.
    char16_t digits[8];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = char16_t(u'0' + value % 10);
    line.append(reinterpret_cast<const QChar*>(digits), width);
}

void appendDate(QString& line, const QDateTime& t)
{
    const QDate d = t.date();
    // Four digits hold only the years 1 to 9999; any other year is left to Qt's own formatting.
    if (d.year() < 1 || d.year() > 9999) {
        line += t.toString(QStringLiteral("yyyyMMdd"));
        return;
    }
    appendDigits(line, d.year(), 4);
    appendDigits(line, d.month(), 2);
    appendDigits(line, d.day(), 2);
}

void appendTime(QString& line, const QDateTime& t)
{
    const QTime time = t.time();
    appendDigits(line, time.hour(), 2);
    appendDigits(line, time.minute(), 2);
    appendDigits(line, time.second(), 2);
}

// Drops leading zeros from one part of a version: "05" becomes "5". A part that is no whole
// number, such as "2b", is only trimmed.
QString versionPart(const QString& part)
{
    bool ok = false;
    const int n = part.trimmed().toInt(&ok);
    return ok ? QString::number(n) : part.trimmed();
}

} // namespace

QStringList AdifWriter::headerLines(const AdifHeader& h)
{
    // Each part between the dots is normalised by itself, so "2.05.1" is written as "2.5.1".
    QStringList parts = h.version.split(QLatin1Char('.'));
    for (QString& part : parts)
        part = versionPart(part);
    const QString version = parts.join(QLatin1Char('.'));
    // Reduced to the code page before the sizes are taken below, so that each length counts the
    // characters that really reach the file.
    const QString title = Cp1252::representable(h.title);
    const QString versionText = Cp1252::representable(version);

    QStringList lines;
    // Free text before the first field: it must hold no '<', which would open a field.
    QString first = QStringLiteral("ADIF export from ") + h.title + QStringLiteral(" ver.") + version;
    // A '<' inside the address would look like the start of a tag to a reader, so it is removed.
    // An address that ends up empty leaves out the brackets too.
    const QString url = QString(h.projectUrl).remove(QLatin1Char('<')).trimmed();
    if (!url.isEmpty())
        first += QStringLiteral(" [ ") + url + QStringLiteral(" ]");
    lines << Cp1252::representable(first);
    lines << Cp1252::representable(QStringLiteral("Log generated on ") +
                                   h.localNow.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') +
                                   h.localNow.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" by ") +
                                   h.myCall);
    lines << QString();
    const QLatin1String adifVersion(AdifFields::kVersion);
    lines << QStringLiteral("<ADIF_VER:%1>%2").arg(adifVersion.size()).arg(adifVersion);
    lines << QStringLiteral("<PROGRAMID:%1>%2").arg(title.size()).arg(title);
    lines << QStringLiteral("<PROGRAMVERSION:%1>%2").arg(versionText.size()).arg(versionText);
    lines << QStringLiteral("<EOH>");
    lines << QString();
    return lines;
}

QString AdifWriter::plainText(const QVariant& value)
{
    // Null and invalid values both give an empty text, which keeps "not stored" apart from a
    // stored zero, written "0".
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers are printed as integers, so 5.0 gives "5" and large ones get no exponent.
        // Below 9e15 a double still holds every whole number exactly, and the cast to qint64
        // cannot overflow.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return value.toString();
    }
}

QString AdifWriter::frequencyText(const QVariant& hertz)
{
    if (!hertz.isValid() || hertz.isNull())
        return QString();
    QString digits;
    bool ok = false;
    // Text that parses as a number takes this path as well. What does not parse, or is too large
    // for the exact range, goes through plainText and may come back unchanged below.
    const double d = hertz.toDouble(&ok);
    if (ok && std::isfinite(d) && std::fabs(d) < 9e15)
        digits = QString::number(qint64(std::llround(d))); // whole hertz: no stray fraction in the text
    else
        digits = plainText(hertz).trimmed();
    // Megahertz with six decimals; below 1 MHz (137 kHz is "0.137000") the whole part is a zero, so
    // that the import reads megahertz back. Zero stays "0".
    if (digits == QLatin1String("0") || digits.isEmpty())
        return digits;
    // The sign is set aside so that it counts neither in the digit test nor in the padding: -500
    // becomes "-0.000500".
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    bool allDigits = !digits.isEmpty();
    for (const QChar c : std::as_const(digits))
        allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Anything but plain digits, an exponent or free text for instance, has no place to put the
    // point and is returned as it is, with its sign.
    if (!allDigits)
        return (negative ? QStringLiteral("-") : QString()) + digits;
    // Padding to seven digits guarantees one digit before the point: 137000 becomes 0137000 and
    // then "0.137000", while 14074000 needs none and gives "14.074000".
    if (digits.size() <= 6)
        digits = QString(7 - digits.size(), QLatin1Char('0')) + digits;
    digits.insert(digits.size() - 6, QLatin1Char('.'));
    return (negative ? QStringLiteral("-") : QString()) + digits;
}

QString AdifWriter::squareText(const QString& locator)
{
    // Only locators of four or six characters give a square: "JN61fx" gives "JN61". Every other
    // length gives an empty text.
    if (locator.size() == 6)
        return locator.left(4);
    if (locator.size() == 4)
        return locator;
    return QString();
}

QString AdifWriter::distanceText(const QVariant& km)
{
    if (!km.isValid() || km.isNull())
        return QString();
    bool ok = false;
    const double d = km.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) >= 9e15)
        return QString();
    // Rounds down to whole kilometres, so 1234.9 gives "1234".
    return QString::number(qint64(std::floor(d)));
}

namespace {

QString dateText(const QDateTime& t)
{
    QString s;
    appendDate(s, t);
    return s;
}

QString timeText(const QDateTime& t)
{
    QString s;
    appendTime(s, t);
    return s;
}

// Every field of a contact, in the order written, handed to `field(name, data, in)`.
template <class F>
void visitFields(const AdifContact& c, const QString& myCall, const QString& myLocator, F&& field)
{
    using In = AdifField::In;
    // The date helpers need a valid time, so it is tested first. An invalid one still visits its
    // fields with empty data: the text line then holds a tag of length 0, while the XML record
    // leaves the field out.
    const bool on = c.timeOn.isValid();
    field(QLatin1String("qso_date"), on ? dateText(c.timeOn) : QString(), In::Both);
    field(QLatin1String("time_on"), on ? timeText(c.timeOn) : QString(), In::Both);
    field(QLatin1String("time_off"), c.timeOff.isValid() ? timeText(c.timeOff) : QString(), In::Both);
    field(QLatin1String("CALL"), c.call, In::Both);
    // ADIF 3 files some modes of the list under a wider one: MFSK with the submode FT4.
    const QString mode = AdifFields::adifMode(c.mode);
    QString submode = c.submode;
    // A stored submode wins. Without one, the contact's own mode is kept here when the written
    // mode differs from it, so FT4 filed under MFSK is not lost.
    if (submode.trimmed().isEmpty() && mode != c.mode)
        submode = c.mode.trimmed().toUpper();
    field(QLatin1String("mode"), mode, In::Both);
    field(QLatin1String("freq"), AdifWriter::frequencyText(c.freq), In::Both);
    field(QLatin1String("band"), c.band, In::Both);
    field(QLatin1String("rst_sent"), c.rstSent, In::Both);
    field(QLatin1String("rst_rcvd"), c.rstRcvd, In::Both);
    field(QLatin1String("stx"), AdifWriter::plainText(c.stx), In::Both);
    field(QLatin1String("srx"), AdifWriter::plainText(c.srx), In::Both);
    field(QLatin1String("GRIDSQUARE"), c.gridsquare, In::Both);
    // The square is taken from the locator as written, so both agree in the file.
    field(QLatin1String("VUCC_GRIDS"),
          c.vuccGrids.isEmpty() ? AdifWriter::squareText(Cp1252::representable(c.gridsquare)) : c.vuccGrids,
          In::Both);
    field(QLatin1String("COUNTRY"), c.country, In::Both);
    field(QLatin1String("CNTY"), c.cnty, In::Both);
    field(QLatin1String("QTH"), c.qth, In::Both);
    field(QLatin1String("NAME"), c.name, In::Both);
    field(QLatin1String("COMMENT"), c.comment, In::Both);
    field(QLatin1String("QSL_SENT"), c.qslSent, In::Both);
    field(QLatin1String("QSL_RCVD"), c.qslRcvd, In::Both);
    // Each contact's own station and place: a portable log keeps where every contact was made.
    // Contacts stored without them were made by the logbook's station.
    field(QLatin1String("MY_CALL"), c.stationCallsign.isEmpty() ? myCall : c.stationCallsign, In::TextOnly);
    field(QLatin1String("MY_GRIDSQUARE"), c.myGridsquare.isEmpty() ? myLocator : c.myGridsquare, In::Both);
    field(QLatin1String("DISTANCE"), AdifWriter::distanceText(c.distance), In::Both);
    field(QLatin1String("COL_USER_DEFINED_0"), c.contest, In::TextOnly);
    // The contest goes to XML under an application name, and only when there is one.
    if (!c.contest.isEmpty())
        field(QLatin1String("APP_ORVALOG_USER_DEFINED_0"), c.contest, In::XmlOnly);
    // ADIF's own fields after those the import has always read.
    if (c.timeOff.isValid())
        field(QLatin1String("QSO_DATE_OFF"), dateText(c.timeOff), In::Both);
    if (!submode.isEmpty())
        field(QLatin1String("SUBMODE"), submode, In::Both);
    // The contact's own contest id comes first; the contest field stands in when that is empty.
    const QString contestId = c.contestId.isEmpty() ? c.contest : c.contestId;
    if (!contestId.isEmpty())
        field(QLatin1String("CONTEST_ID"), contestId, In::Both);
    for (const auto& [column, value] : c.further) {
        // Further columns without data are skipped in both forms, unlike the fixed fields above,
        // so they add no empty tags. The column pointers are used unchecked and must not be null.
        const QString data = AdifFields::dataOf(*column, value);
        if (data.isEmpty())
            continue;
        // Such a column is visited twice, under a different name for each form, and each callback
        // drops the one that is not its own.
        if (column->xmlOnly) {
            field(AdifFields::textFileName(*column), data, In::TextOnly);
            field(column->fieldName(), data, In::XmlOnly);
        } else {
            // ADX names the data type of an application field.
            const char type = column->type == AdifType::Number ? 'N'
                              : column->type == AdifType::Date ? 'D'
                                                               : 'S';
            field(column->fieldName(), data, In::Both, type);
        }
    }
}

} // namespace

QList<AdifField> AdifWriter::recordFields(const AdifContact& c, const QString& myCall,
                                          const QString& myLocator)
{
    QList<AdifField> fields;
    // Nothing is filtered or re-encoded here: fields of both forms are in the list, and a caller
    // has to look at each one's `in`.
    visitFields(c, myCall, myLocator,
                [&](const auto& name, const QString& data, AdifField::In in, char = 'S') {
                    fields.append(AdifField{QString(name), data, in});
                });
    return fields;
}

QString AdifWriter::recordLine(const AdifContact& c, const QString& myCall, const QString& myLocator)
{
    QString line;
    line.reserve(512);
    visitFields(c, myCall, myLocator,
                [&](const auto& name, const QString& data, AdifField::In in, char = 'S') {
                    if (in == AdifField::In::XmlOnly)
                        return;
                    // Only the first tag goes without a blank before it. The name and colon are
                    // written here, so appendField gets an empty head and adds just the length,
                    // the '>' and the data.
                    line += line.isEmpty() ? QLatin1String("<") : QLatin1String(" <");
                    line += name;
                    line += QLatin1Char(':');
                    appendField(line, QLatin1String(), data);
                });
    // Closes the record without a line end; that is left to the caller.
    line += QStringLiteral(" <EOR>");
    return line;
}

QByteArray AdifWriter::xmlHead(const AdifHeader& h)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("ADX"));
    xml.writeStartElement(QStringLiteral("HEADER"));
    xml.writeTextElement(QStringLiteral("ADIF_VER"), QLatin1String(AdifFields::kVersion));
    xml.writeTextElement(QStringLiteral("PROGRAMID"), h.title);
    xml.writeTextElement(QStringLiteral("PROGRAMVERSION"), h.version);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("RECORDS"));
    // Without this the writer would hold back the '>' of RECORDS, and the records appended later
    // would land inside an unfinished tag. RECORDS and ADX stay open on purpose until xmlTail.
    xml.writeCharacters(QString()); // closes the start tag
    out += '\n';
    return out;
}

QByteArray AdifWriter::xmlRecord(const AdifContact& c, const QString& myCall, const QString& myLocator)
{
    QByteArray out;
    // A writer of its own for each record, with no document start, gives a fragment that can be
    // appended straight after the head or another record.
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartElement(QStringLiteral("RECORD"));
    const QLatin1String app(AdifFields::kAppPrefix);
    visitFields(c, myCall, myLocator,
                [&](const auto& name, const QString& data, AdifField::In in, char type = 'S') {
                    if (in == AdifField::In::TextOnly || data.isEmpty())
                        return;
                    // The visitor's names are in mixed case, "qso_date" beside "CALL". They are
                    // made upper case before the prefix test, which depends on case.
                    const QString field = QString(name).toUpper();
                    // XML takes no control characters but tab and the line ends.
                    QString text = data;
                    for (QChar& ch : text)
                        if (ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r')
                            ch = u' ';
                    // An application field becomes an APP element, with the rest of its name in an
                    // attribute: after the prefix APP_ORVALOG_, USER_DEFINED_0 remains. This is
                    // the only place that uses the data type.
                    if (field.startsWith(app)) {
                        xml.writeStartElement(QStringLiteral("APP"));
                        xml.writeAttribute(QStringLiteral("PROGRAMID"), QStringLiteral("ORVALOG"));
                        xml.writeAttribute(QStringLiteral("FIELDNAME"), field.mid(app.size()));
                        xml.writeAttribute(QStringLiteral("TYPE"), QString(QLatin1Char(type)));
                        xml.writeCharacters(text);
                        xml.writeEndElement();
                    } else {
                        xml.writeTextElement(field, text);
                    }
                });
    xml.writeEndElement();
    out += '\n';
    return out;
}

QByteArray AdifWriter::xmlTail()
{
    // Written by hand, because the writer that opened these elements is gone by now. The names and
    // their order must match what xmlHead leaves open.
    return QByteArrayLiteral("</RECORDS>\n</ADX>\n");
}
