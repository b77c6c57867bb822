#pragma once
// The range of days the operator gives at the date prompts (ImpostaDate), for the searches by date
// and the exports by date: from 00:00 of the first day to 23:59 of the last.

#include <QDate>
#include <QString>
#include <QVariantList>

struct DateRange {
    QDate first;
    QDate last;

    bool operator==(const DateRange&) const = default;
};

/// One answer to a date prompt, read.
struct DateAnswer {
    enum class Kind {
        /// Nothing typed, or the prompt cancelled: the range is not asked further.
        Cancelled,
        Date,
        /// A text that is no date: said to the operator, and asked again.
        NotADate,
    };
    Kind kind = Kind::Cancelled;
    QDate date;
};

namespace DateRanges {

/// The answer typed at a date prompt, read as the date field is (TextForms::readDate).
DateAnswer readAnswer(const QString& answer);
/// The values bound to "COL_time_on between ? and ?" in a search of the log list: "first 00:00" and
/// "last 23:59", texts that the logbook compares with its stored date texts.
QVariantList searchBinds(const DateRange& range);

} // namespace DateRanges
