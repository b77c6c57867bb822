#include "browse/DateRange.h"

#include "core/TextForms.h"

namespace DateRanges {

DateAnswer readAnswer(const QString& answer)
{
    // Only a wholly empty answer is a cancel: blanks typed are a text that is no date.
    if (answer.isEmpty())
        return {DateAnswer::Kind::Cancelled, {}};
    const QDate d = TextForms::readDate(answer);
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
