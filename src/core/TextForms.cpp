#include "core/TextForms.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace TextForms {

namespace {

// A whole-valued double as a qint64. Converting a double outside the range of the integer (or NaN)
// is undefined behaviour, so those are settled here first: NaN is no number (0), the rest the
// nearest end of the range. 2^63 is the first double above the largest qint64.
qint64 wholeToInteger(double whole)
{
    constexpr double kTop = 9223372036854775808.0; // 2^63
    if (std::isnan(whole))
        return 0;
    if (whole >= kTop)
        return std::numeric_limits<qint64>::max();
    if (whole < -kTop)
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
}

/// Qt reads "yy" as 19yy; contacts are logged from 1970 on, and not after 2069.
QDate withCentury(const QDate& d, const QString& form)
{
    if (!d.isValid() || form.contains(QLatin1String("yyyy")) || !form.contains(QLatin1String("yy")))
        return d;
    return d.year() < 1970 ? d.addYears(100) : d;
}

/// The forms a typed day is tried in, first match wins: the unambiguous year-first forms, the
/// locale's own, numbers in the locale's order, and day first as the last resort.
QStringList dateForms(const QLocale& locale)
{
    QStringList forms{QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy.M.d")};
    for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat}) {
        const QString f = locale.dateFormat(type);
        // The same form with a four-digit year, as operators type it where the locale writes two.
        if (!f.contains(QLatin1String("yyyy")) && f.contains(QLatin1String("yy"))) {
            QString full = f;
            forms << full.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        }
        forms << f;
    }
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    const bool monthFirst = shortForm.indexOf(QLatin1Char('M')) < shortForm.indexOf(QLatin1Char('d'));
    for (const bool month : {monthFirst, false}) {
        const QString order = month ? QStringLiteral("M%1d%1") : QStringLiteral("d%1M%1");
        for (const char* sep : {"/", ".", "-"}) {
            forms << order.arg(QLatin1String(sep)) + QStringLiteral("yyyy");
            forms << order.arg(QLatin1String(sep)) + QStringLiteral("yy");
        }
    }
    forms.removeDuplicates();
    return forms;
}

} // namespace

QDate readDate(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    for (const QString& form : dateForms(locale)) {
        QDate d = locale.toDate(t, form);
        if (!d.isValid())
            d = QDate::fromString(t, form); // month and day names in English, whatever the locale
        if (d.isValid())
            return withCentury(d, form);
    }
    return {};
}

QString signedNumber(qint64 n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString signedNumber(double n)
{
    const QString digits = QString::number(std::fabs(n), 'g', 15);
    return (n < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + digits;
}

qint64 roundHalfEven(double x)
{
    return wholeToInteger(std::nearbyint(x)); // the default rounding mode is to nearest, ties to even
}

qint64 integerPart(double x)
{
    return wholeToInteger(std::trunc(x));
}

double roundHalfEven(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    // A half written in decimal (2.675) is rarely a half in binary; judge it on the decimal digits.
    const double nearHalf = std::floor(scaled) + 0.5;
    if (std::fabs(scaled - nearHalf) < 1e-9 * std::max(1.0, std::fabs(scaled))) {
        const double down = std::floor(scaled);
        const double even = std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
        return even / scale;
    }
    return std::round(scaled) / scale;
}

double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    QString part = text.mid(start, i - start);
    if (part.endsWith(QLatin1Char('.')))
        part.chop(1);
    const double v = part.toDouble(&ok);
    return ok ? v : 0;
}

QString dateText(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd"));
}

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeText(const QDateTime& t)
{
    return t.toString(QStringLiteral("hh:mm"));
}

QString dateTimeText(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

bool isNoDate(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("00:00:00") || t.startsWith(QLatin1String("1899-12-30"));
}

bool isNoDate(const QDateTime& t)
{
    return !t.isValid() || t.date() == QDate(1899, 12, 30);
}

} // namespace TextForms
