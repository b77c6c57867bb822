#include "browse/DateRange.h"

#include "core/TextForms.h"

#include <QLocale>
#include <QStringList>

namespace {

QDate twoDigitYear(QDate d)
{
    // A year typed with two digits: 00-29 are this century, 30-99 the last one.
    if (d.isValid() && d.year() >= 1900 && d.year() < 1930)
        return d.addYears(100);
    return d;
}

} // namespace

namespace DateRanges {

QDate readDate(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const QLocale locale = QLocale::system();
    QStringList formats{QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy.M.d")};
    for (auto kind : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat}) {
        QString f = locale.dateFormat(kind);
        formats << f;
        if (!f.contains(QLatin1String("yyyy")))
            formats << f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    // Numeric dates in the order of the system's short form (day first unless it puts the month
    // first), with any of the usual separators.
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    const bool monthFirst = shortForm.indexOf(QLatin1Char('M')) < shortForm.indexOf(QLatin1Char('d'));
    const QString order = monthFirst ? QStringLiteral("M%1d%1") : QStringLiteral("d%1M%1");
    for (const char* sep : {"/", ".", "-"}) {
        formats << order.arg(QLatin1String(sep)) + QStringLiteral("yyyy");
        formats << order.arg(QLatin1String(sep)) + QStringLiteral("yy");
    }
    for (const QString& f : std::as_const(formats)) {
        QDate d = QDate::fromString(text, f);
        if (!d.isValid())
            d = locale.toDate(text, f);
        if (d.isValid())
            return f.contains(QLatin1String("yyyy")) ? d : twoDigitYear(d);
    }
    return {};
}

DateAnswer readAnswer(const QString& answer)
{
    // Only a wholly empty answer is a cancel: blanks typed are a text that is no date.
    if (answer.isEmpty())
        return {DateAnswer::Kind::Cancelled, {}};
    const QDate d = readDate(answer);
    if (!d.isValid())
        return {DateAnswer::Kind::NotADate, {}};
    return {DateAnswer::Kind::Date, d};
}

QVariantList searchBinds(const DateRange& range)
{
    return {TextForms::dateText(range.first) + QStringLiteral(" 00:00"),
            TextForms::dateText(range.last) + QStringLiteral(" 23:59")};
}

} // namespace DateRanges
