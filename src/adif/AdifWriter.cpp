/*
 * Builds the text of an export: a fixed block of header lines, then one line for each contact.
 * recordLine() grows a single string from left to right; the public text functions turn column
 * values into short strings, which appendField() measures, tags and copies in. Nothing is kept
 * between calls, so they can come in any order. The rule that holds it together is that a tag's
 * length equals the characters written after its '>', so text is reduced to the code page before
 * or while it is counted.
 */
#include "adif/AdifWriter.h"

#include "adif/Cp1252.h"

#include <cmath>

namespace {

// Fills the buffer from its end: 137 puts '7', '3' and '1' at 19, 18 and 17, then appends three
// characters from 17. Needs n of zero or more, as lengths are; the do-while makes 0 give "0", and
// a qint64 has at most 19 digits.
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
void appendField(QString& line, QLatin1String tagHead, QStringView value)
{
    // The length has to be known before the tag is written, so pairs are counted ahead: "A", a
    // pair and "B" are four units but give 3.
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
    // The new room is uninitialised, and the loop below must fill exactly `length` characters.
    // Both loops therefore have to recognise a pair in the same way. The pointer is taken after
    // the resize, which may move the text.
    const qsizetype at = line.size();
    line.resize(at + length);
    char16_t* out = reinterpret_cast<char16_t*>(line.data()) + at;
    for (qsizetype i = 0; i < value.size(); ++i) {
        char16_t u = value[i].unicode();
        if (u == u'\r' || u == u'\n') {
            // One blank for each break character, so a CR LF becomes two blanks and the length
            // counted above still holds.
            u = u' ';
        } else if (u >= 0x80 && !Cp1252::holds(u)) {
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
    // Room for a width of up to 8. Short values are padded with zeros: 7 with width 2 gives "07".
    char16_t digits[8];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = char16_t(u'0' + value % 10);
    line.append(reinterpret_cast<const QChar*>(digits), width);
}

void appendDate(QString& line, const QDateTime& t)
{
    const QDate d = t.date();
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

// Drops leading zeros and blanks from a numeric part, so "1.02.003" becomes "1.2.3"; a part such
// as "2b" is only trimmed.
QString versionPart(const QString& part)
{
    bool ok = false;
    const int n = part.trimmed().toInt(&ok);
    return ok ? QString::number(n) : part.trimmed();
}

} // namespace

QStringList AdifWriter::headerLines(const AdifHeader& h)
{
    QStringList parts = h.version.split(QLatin1Char('.'));
    for (QString& part : parts)
        part = versionPart(part);
    const QString version = parts.join(QLatin1Char('.'));
    // Reduced before size() is taken for the tags below, since a surrogate pair shrinks from two
    // units to one "?".
    const QString title = Cp1252::representable(h.title);
    const QString versionText = Cp1252::representable(version);

    QStringList lines;
    // Free text before the first field: it must hold no '<', which would open a field.
    QString first = QStringLiteral("ADIF export from ") + h.title + QStringLiteral(" ver.") + version;
    // '<' goes before the test for emptiness, so a URL of nothing but '<' and blanks adds no
    // brackets.
    const QString url = QString(h.projectUrl).remove(QLatin1Char('<')).trimmed();
    if (!url.isEmpty())
        first += QStringLiteral(" [ ") + url + QStringLiteral(" ]");
    lines << Cp1252::representable(first);
    lines << Cp1252::representable(QStringLiteral("Log generated on ") +
                                   h.localNow.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') +
                                   h.localNow.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" by ") +
                                   h.myCall);
    lines << QString();
    lines << QStringLiteral("<ADIF_VER:4>1.00");
    lines << QStringLiteral("<PROGRAMID:%1>%2").arg(title.size()).arg(title);
    lines << QStringLiteral("<PROGRAMVERSION:%1>%2").arg(versionText.size()).arg(versionText);
    lines << QStringLiteral("<EOH>");
    lines << QString();
    return lines;
}

QString AdifWriter::plainText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // A whole double is written as an integer: 59.0 gives "59", and 1e15 does not turn into
        // "1e+15" as it would below. Under 9e15 a double still holds each integer exactly.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
            return QString::number(qint64(d));
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3".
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
    const double d = hertz.toDouble(&ok);
    // The limit keeps the rounded value within qint64. Text that is no number takes the other
    // branch and keeps its wording.
    if (ok && std::isfinite(d) && std::fabs(d) < 9e15)
        digits = QString::number(qint64(std::llround(d))); // whole hertz: no stray fraction in the text
    else
        digits = plainText(hertz).trimmed();
    // Megahertz with six decimals; below 1 MHz (137 kHz is "0.137000") the whole part is a zero, so
    // that the import reads megahertz back. Zero stays "0".
    if (digits == QLatin1String("0") || digits.isEmpty())
        return digits;
    // The sign is set aside so that the padding counts digits only: -137000 becomes "0137000",
    // then "-0.137000".
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    bool allDigits = !digits.isEmpty();
    for (const QChar c : std::as_const(digits))
        allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Only a plain run of digits can take a decimal point; anything else is returned with its sign
    // put back.
    if (!allDigits)
        return (negative ? QStringLiteral("-") : QString()) + digits;
    // Seven digits leave one before the point: "500" gets four zeros and ends as "0.000500".
    if (digits.size() <= 6)
        digits = QString(7 - digits.size(), QLatin1Char('0')) + digits;
    // Six places from the end: nine digits of 144300000 put the point at 3, giving "144.300000".
    digits.insert(digits.size() - 6, QLatin1Char('.'));
    return (negative ? QStringLiteral("-") : QString()) + digits;
}

QString AdifWriter::squareText(const QString& locator)
{
    // Only the length is tested, not the characters: "JN45AB" gives "JN45", while eight characters
    // give "".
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
    // Unlike plainText(), nothing but a finite number gets through, and the limit keeps the
    // conversion to qint64 defined.
    if (!ok || !std::isfinite(d) || std::fabs(d) >= 9e15)
        return QString();
    return QString::number(qint64(std::floor(d)));
}

QString AdifWriter::recordLine(const AdifContact& c, const QString& myCall, const QString& myLocator)
{
    QString line;
    // Room for a usual record, to spare regrowing at each append; a longer one still grows.
    line.reserve(420);

    if (c.timeOn.isValid()) {
        line += QLatin1String("<qso_date:8>");
        appendDate(line, c.timeOn);
        line += QLatin1String(" <time_on:6>");
        appendTime(line, c.timeOn);
    } else {
        // Without a valid start, date and time are both written with length 0 rather than left
        // out.
        line += QLatin1String("<qso_date:0> <time_on:0>");
    }
    if (c.timeOff.isValid()) {
        line += QLatin1String(" <time_off:6>");
        appendTime(line, c.timeOff);
    } else {
        line += QLatin1String(" <time_off:0>");
    }

    // Each tag head brings the blank that separates it from the previous field and stops at the
    // colon, where appendField() adds the length. An empty value still writes its tag, so each
    // record has the same fields in the same order.
    appendField(line, QLatin1String(" <CALL:"), c.call);
    appendField(line, QLatin1String(" <mode:"), c.mode);
    appendField(line, QLatin1String(" <freq:"), frequencyText(c.freq));
    appendField(line, QLatin1String(" <band:"), c.band);
    appendField(line, QLatin1String(" <rst_sent:"), c.rstSent);
    appendField(line, QLatin1String(" <rst_rcvd:"), c.rstRcvd);
    appendField(line, QLatin1String(" <stx:"), plainText(c.stx));
    appendField(line, QLatin1String(" <srx:"), plainText(c.srx));
    // The square is taken from the locator as written, so both agree in the file.
    const QString locator = Cp1252::representable(c.gridsquare);
    appendField(line, QLatin1String(" <GRIDSQUARE:"), locator);
    appendField(line, QLatin1String(" <VUCC_GRIDS:"), squareText(locator));
    appendField(line, QLatin1String(" <COUNTRY:"), c.country);
    appendField(line, QLatin1String(" <CNTY:"), c.cnty);
    appendField(line, QLatin1String(" <QTH:"), c.qth);
    appendField(line, QLatin1String(" <NAME:"), c.name);
    appendField(line, QLatin1String(" <COMMENT:"), c.comment);
    appendField(line, QLatin1String(" <QSL_SENT:"), c.qslSent);
    appendField(line, QLatin1String(" <QSL_RCVD:"), c.qslRcvd);
    appendField(line, QLatin1String(" <MY_CALL:"), myCall);
    appendField(line, QLatin1String(" <MY_GRIDSQUARE:"), myLocator);
    appendField(line, QLatin1String(" <DISTANCE:"), distanceText(c.distance));
    appendField(line, QLatin1String(" <COL_USER_DEFINED_0:"), c.contest);
    line += QStringLiteral(" <EOR>");
    return line;
}
