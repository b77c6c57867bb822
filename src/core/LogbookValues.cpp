/*
 * Turns the values of the program into the forms kept in logbook columns and back again. Writing
 * runs through toStored, which branches on the column kind, reads date texts by way of parseDate
 * and format, and checks number texts digit by digit before converting them. Reading runs through
 * typed, which leans on parseStored for dates and on text for text columns, while toBind brings
 * query values to the same date text that the columns hold. No call leaves anything behind that a
 * later one depends on, so the functions may be called in any order.
 */
#include "core/LogbookValues.h"

#include "core/TextForms.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace LogbookValues {

namespace {

// "yyyy-MM-dd hh:mm:ss" of a day and a time, empty when either is not real. Written by hand for the
// years of four digits: every value of a long import passes here.
QString format(const QDate& d, int h, int m, int s)
{
    const QTime t(h, m, s);
    if (!d.isValid() || !t.isValid())
        return {};
    const int year = d.year();
    // The buffer below has room for exactly four year digits and no sign, so other years that
    // QDate accepts, such as negative ones, are left to Qt.
    if (year < 1 || year > 9999)
        return QDateTime(d, t, Qt::UTC).toString(QLatin1String(TextForms::kStoredFormat));
    char16_t out[19];
    // Fills a field from its last digit to its first, which gives the leading zeros: put(5, 3, 2)
    // writes '3' at 6 and then '0' at 5. A value wider than its field would lose its high digits,
    // hence the checks above.
    auto put = [&](int at, int value, int width) {
        for (int i = at + width - 1; i >= at; --i, value /= 10)
            out[i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    out[4] = u'-';
    put(5, d.month(), 2);
    out[7] = u'-';
    put(8, d.day(), 2);
    out[10] = u' ';
    put(11, h, 2);
    out[13] = u':';
    put(14, m, 2);
    out[16] = u':';
    put(17, s, 2);
    // The 19 characters are exactly the ones filled above; there is no terminating zero, so the
    // length must be given. QString copies them out of the local array.
    return QString(reinterpret_cast<const QChar*>(out), 19);
}

// Reads a text from left to right. Digits are the ASCII ones only; no other digit has ever been
// part of a date or number the logbook takes.
struct Cursor {
    QStringView text;
    // Index of the next unread character. A read that fails does not move it back, so another form
    // has to be tried with a new Cursor.
    qsizetype at = 0;

    bool atEnd() const { return at == text.size(); }
    bool isDigit() const { return at < text.size() && text[at] >= u'0' && text[at] <= u'9'; }
    bool take(char16_t c)
    {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    /// From `least` to `most` digits: all there are, and no digit may follow them.
    bool number(int least, int most, int* value)
    {
        int n = 0;
        int v = 0;
        while (n < most && isDigit()) {
            v = v * 10 + (text[at++].unicode() - u'0');
            ++n;
        }
        *value = v;
        // With most = 2, "123" reads 12, sees the 3 still waiting and fails, rather than splitting
        // the number. The value is written even on failure, so callers use it only after true.
        return n >= least && !isDigit();
    }
    /// One digit or more.
    bool digits()
    {
        const qsizetype from = at;
        while (isDigit())
            ++at;
        return at > from;
    }
};

// " hh:mm[:ss]" or "hh:mm[:ss]" up to the end of the text; a missing part reads as 0.
bool timeToEnd(Cursor& c, int* h, int* m, int* s)
{
    *h = *m = *s = 0;
    // Hours may have one digit, minutes need two: "7:05" passes, "7:5" does not. Ranges are not
    // looked at here; "25:00" passes and becomes an empty text in format, where QTime is invalid.
    if (!c.number(1, 2, h) || !c.take(u':') || !c.number(2, 2, m))
        return false;
    // Once the second colon is there the seconds are required, so "12:30:" fails.
    if (c.take(u':') && !c.number(2, 2, s))
        return false;
    return c.atEnd();
}

// yyyy-m-d[( |T)h:mm[:ss]], d/m/yyyy[ h:mm[:ss]] (m/d/yyyy for Jet literals) or h:mm[:ss].
QString parseDate(const QString& input, bool slashesMonthFirst)
{
    const QStringView text = QStringView(input).trimmed();
    // Shared by the attempts below. A failed one may leave numbers here ("12:30" leaves 12 in
    // year), but each attempt reads its own parts anew before using them.
    int a = 0, b = 0, year = 0, h = 0, m = 0, s = 0;
    {
        Cursor c{text};
        if (c.number(4, 4, &year) && c.take(u'-') && c.number(1, 2, &a) && c.take(u'-') &&
            c.number(1, 2, &b)) {
            if (c.atEnd())
                return format(QDate(year, a, b), 0, 0, 0);
            if ((c.take(u' ') || c.take(u'T')) && timeToEnd(c, &h, &m, &s))
                return format(QDate(year, a, b), h, m, s);
            // The date part has settled which form this is, so a bad tail makes the whole text
            // invalid instead of letting the other forms try it.
            return {};
        }
    }
    {
        Cursor c{text};
        if (c.number(1, 2, &a) && c.take(u'/') && c.number(1, 2, &b) && c.take(u'/') &&
            c.number(4, 4, &year)) {
            // "03/04/2020" is 4 March when the month comes first and 3 April otherwise. A month of
            // 13 is not swapped with the day: QDate is invalid and format returns an empty text.
            const QDate d = slashesMonthFirst ? QDate(year, a, b) : QDate(year, b, a);
            if (c.atEnd())
                return format(d, 0, 0, 0);
            if (c.take(u' ') && timeToEnd(c, &h, &m, &s))
                return format(d, h, m, s);
            return {};
        }
    }
    Cursor c{text};
    if (timeToEnd(c, &h, &m, &s))
        return format(QDate(1899, 12, 30), h, m, s);
    return {};
}

// The number of a [+-]digits text; false for any other text and for a number past qlonglong.
bool integerOf(QStringView text, qlonglong* value)
{
    Cursor c{text};
    // Takes one sign at most: after a '+' no '-' is tried, so "+-5" fails at the digits.
    const bool negative = !c.take(u'+') && c.take(u'-');
    const qsizetype first = c.at;
    if (!c.digits() || !c.atEnd())
        return false;
    // Eighteen digits stay below 10^18 and cannot overflow the loop below. Longer texts go to Qt
    // with their sign, so that the lowest qlonglong, whose positive counterpart does not exist, is
    // still read.
    if (c.at - first > 18) {
        // Long enough to overflow: let Qt tell.
        bool ok = false;
        *value = text.toLongLong(&ok);
        return ok;
    }
    qlonglong n = 0;
    for (qsizetype i = first; i < c.at; ++i)
        n = n * 10 + (text[i].unicode() - u'0');
    *value = negative ? -n : n;
    return true;
}

// [+-]digits[.[digits]] or [+-].digits
bool isDecimalText(QStringView text)
{
    Cursor c{text};
    if (!c.take(u'+'))
        c.take(u'-');
    // Digits are needed on at least one side of the point: "5." and ".5" pass, "." does not.
    // Exponents and decimal commas stop the cursor before the end and are refused.
    if (c.digits()) {
        if (c.take(u'.'))
            c.digits();
    } else if (!c.take(u'.') || !c.digits()) {
        return false;
    }
    return c.atEnd();
}

QString refused(const QString& column, const QVariant& value)
{
    // Both texts go into one arg call, so a "%2" inside the value is not taken for the place of
    // the column name.
    return QCoreApplication::translate("LogbookValues",
                                       "Data type mismatch: the value '%1' cannot be stored in column %2.")
        .arg(value.toString(), column);
}

// The limit lies just under 2^53, up to which a double holds every whole number exactly, so a
// caller can cast to qlonglong without changing the value. NaN and infinities are not whole.
bool isWhole(double d)
{
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15;
}

} // namespace

QString storedDateText(const QString& text)
{
    return parseDate(text, false);
}

QString storedDateFromJetLiteral(const QString& text)
{
    return parseDate(text, true);
}

// The result is set to NULL first, so a refusal leaves NULL behind as well. Each case returns as
// soon as the value fits; whatever leaves the switch by break ends in the one refusal at the
// bottom. `error` may be null.
bool toStored(ColumnKind kind, const QString& column, const QVariant& value, QVariant* stored, QString* error)
{
    *stored = QVariant();
    if (!value.isValid() || value.isNull())
        return true;
    const int type = value.metaType().id();
    const bool isText = type == QMetaType::QString || type == QMetaType::QByteArray;
    // A text column keeps its text as it is; the other kinds read it without its blanks.
    const QString textValue = isText && kind != ColumnKind::Text ? value.toString().trimmed() : QString();

    switch (kind) {
    case ColumnKind::Text:
        // A day keeps only its date in a text column, while a date column adds midnight to it.
        if (type == QMetaType::QDateTime)
            *stored = value.toDateTime().toString(QLatin1String(TextForms::kStoredFormat));
        else if (type == QMetaType::QDate)
            *stored = value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        else if (type == QMetaType::QString)
            *stored = value;
        else
            *stored = value.toString();
        return true;

    case ColumnKind::DateTime:
        if (type == QMetaType::QDateTime) {
            const QDateTime t = value.toDateTime();
            if (t.isValid()) {
                *stored = t.toString(QLatin1String(TextForms::kStoredFormat));
                return true;
            }
        } else if (type == QMetaType::QDate) {
            const QDate d = value.toDate();
            if (d.isValid()) {
                *stored = format(d, 0, 0, 0);
                return true;
            }
        } else if (isText) {
            // Blanks alone count as empty too, since the text was trimmed above; the result stays
            // NULL and that is a success.
            if (textValue.isEmpty())
                return true;
            const QString s = storedDateText(textValue);
            if (!s.isEmpty()) {
                *stored = s;
                return true;
            }
        }
        break;

    case ColumnKind::Integer:
        if (isText) {
            if (textValue.isEmpty())
                return true;
            qlonglong n = 0;
            // A text must be whole already: "2.5" is refused here, while the double 2.5 is rounded
            // further down.
            if (integerOf(textValue, &n)) {
                *stored = n;
                return true;
            }
        } else if (type == QMetaType::Double || type == QMetaType::Float) {
            const double d = value.toDouble();
            // The limit is below 2^63 (about 9.22e18), so the cast cannot overflow.
            if (std::isfinite(d) && std::fabs(d) < 9.0e18) {
                *stored = qlonglong(TextForms::roundHalfEven(d)); // Jet's CLng rounding
                return true;
            }
        } else if (value.canConvert<qlonglong>() && type != QMetaType::QDateTime &&
                   type != QMetaType::QDate && type != QMetaType::Bool) {
            // canConvert speaks for the type alone; ok tells whether this value was converted.
            bool ok = false;
            const qlonglong n = value.toLongLong(&ok);
            if (ok) {
                *stored = n;
                return true;
            }
        }
        break;

    case ColumnKind::Real:
        if (isText) {
            if (textValue.isEmpty())
                return true;
            bool ok = false;
            const double d = isDecimalText(textValue) ? textValue.toDouble(&ok) : 0;
            if (ok) {
                *stored = d;
                return true;
            }
        } else if (type != QMetaType::QDateTime && type != QMetaType::QDate && type != QMetaType::Bool &&
                   value.canConvert<double>()) {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (ok && std::isfinite(d)) {
                *stored = d;
                return true;
            }
        }
        break;
    }
    if (error)
        *error = refused(column, value);
    return false;
}

QVariant toBind(const QVariant& value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::QDateTime)
        return value.toDateTime().toString(QLatin1String(TextForms::kStoredFormat));
    if (type == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    if (type == QMetaType::QString) {
        // Compiled once and kept. The length tests below spare other texts the match, and they
        // rule out a line break at the end, which '$' alone would let through.
        static const QRegularExpression minutes(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$"));
        static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString s = value.toString();
        if (s.size() == 16 && minutes.match(s).hasMatch())
            return s + QStringLiteral(":00");
        if (s.size() == 10 && day.match(s).hasMatch())
            return s + QStringLiteral(" 00:00:00");
    }
    return value;
}

QDateTime parseStored(const QString& s)
{
    // "yyyy-MM-dd hh:mm:ss", read by hand: fast, and never moved by a local-time rule.
    if (s.size() < 10)
        return {};
    // Can only clear ok, never set it, so one test at the end covers all the parts. The length
    // tests around each call keep the index inside the text.
    auto digits = [&](int from, int count, bool* ok) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9') {
                *ok = false;
                return 0;
            }
            v = v * 10 + int(c - u'0');
        }
        return v;
    };
    bool ok = s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-');
    const QDate d(digits(0, 4, &ok), digits(5, 2, &ok), digits(8, 2, &ok));
    QTime t(0, 0);
    // The length decides how much is read: from 16 characters on hours and minutes, from 19 on
    // seconds too; a shorter text gives midnight of its day.
    if (s.size() >= 16) {
        ok = ok && (s[10] == QLatin1Char(' ') || s[10] == QLatin1Char('T')) && s[13] == QLatin1Char(':');
        const int h = digits(11, 2, &ok), m = digits(14, 2, &ok);
        int sec = 0;
        if (s.size() >= 19)
            sec = s[16] == QLatin1Char(':') ? digits(17, 2, &ok) : (ok = false, 0);
        t = QTime(h, m, sec);
    }
    if (!ok || !d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t, Qt::UTC);
}

// A number or date text that cannot be converted comes back as it was stored, so the caller still
// sees the odd value.
QVariant typed(int kind, const QVariant& raw)
{
    if (!raw.isValid() || raw.isNull())
        return {};
    const int type = raw.metaType().id();
    switch (kind) {
    case int(ColumnKind::Integer):
        if (type == QMetaType::LongLong)
            return raw;
        if (type == QMetaType::Double) {
            const double d = raw.toDouble();
            // 3.0 becomes the integer 3, but 3.5 stays a double rather than losing its fraction.
            return isWhole(d) ? QVariant(qlonglong(d)) : raw;
        }
        if (type == QMetaType::QString) {
            bool ok = false;
            const qlonglong n = raw.toString().trimmed().toLongLong(&ok);
            return ok ? QVariant(n) : raw;
        }
        return raw.toLongLong();
    case int(ColumnKind::Real):
        if (type == QMetaType::Double)
            return raw;
        if (type == QMetaType::QString) {
            bool ok = false;
            const double d = raw.toString().trimmed().toDouble(&ok);
            return ok ? QVariant(d) : raw;
        }
        return raw.toDouble();
    case int(ColumnKind::DateTime):
        if (type == QMetaType::QString) {
            const QDateTime t = parseStored(raw.toString());
            return t.isValid() ? QVariant(t) : raw;
        }
        if (type == QMetaType::QDateTime) {
            // A server engine hands dates over in local time: the wall clock is what was stored.
            const QDateTime t = raw.toDateTime();
            return t.isValid() ? QVariant(QDateTime(t.date(), t.time(), Qt::UTC)) : QVariant();
        }
        if (type == QMetaType::QDate) {
            const QDate d = raw.toDate();
            return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0), Qt::UTC)) : QVariant();
        }
        return raw;
    case int(ColumnKind::Text):
        return type == QMetaType::QString ? raw : QVariant(text(raw));
    default:
        return raw;
    }
}

QString text(const QVariant& raw)
{
    if (!raw.isValid() || raw.isNull())
        return {};
    switch (raw.metaType().id()) {
    case QMetaType::QString:
        return raw.toString();
    case QMetaType::LongLong:
        return QString::number(raw.toLongLong());
    case QMetaType::Double: {
        const double d = raw.toDouble();
        // Whole numbers print without point or exponent, 14.0 as "14". Fifteen digits hide binary
        // noise: 0.1 + 0.2 prints as "0.3".
        return isWhole(d) ? QString::number(qlonglong(d)) : QString::number(d, 'g', 15);
    }
    case QMetaType::QDateTime:
        return raw.toDateTime().toString(QLatin1String(TextForms::kStoredFormat));
    case QMetaType::QDate: // a DATE column of a server table
        return raw.toDate().isValid()
                   ? raw.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")
                   : QString();
    default:
        return raw.toString();
    }
}

} // namespace LogbookValues
