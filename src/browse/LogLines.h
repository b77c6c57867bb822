#pragma once
// The lines of the log list as values: the text shown and what the line stands for. The list model
// shows them; what picking a line does is decided from its kind and key, never from its text.

#include "browse/LogQuery.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

class LogbookRow;
class LogbookResult;

enum class LogLineKind {
    /// One contact of the result: "2m - SSB - 2020-12-20 14:05 - QQ1AB - Mario - Torino | 1234".
    Contact,
    /// One province text of the "WAIP count" result, as stored (it may be empty).
    Province,
    /// The empty line between the rows and the count.
    Separator,
    /// "### end of query, nr. 24 QSO".
    Count,
};

// Carried in the model's kind role and in test tables.
Q_DECLARE_METATYPE(LogLineKind)

struct LogLine {
    QString text;
    LogLineKind kind = LogLineKind::Separator;
    /// The record key of a contact line (0 for a contact the logbook keeps without one).
    qint64 key = 0;

    bool operator==(const LogLine&) const = default;
};

/// The search a double click on a line runs: the condition on the contacts and its one bound value.
struct LineSearch {
    QString condition;
    QVariant bind;
    /// The text of a search for the calls containing it, which the logbook may answer its own way.
    std::optional<QString> callContains;

    bool operator==(const LineSearch&) const = default;
};

namespace LogLines {

/// "2m - SSB - 2020-12-20 14:05 - QQ1AB -  - Torino | 1234": NULL columns give nothing.
QString contactLine(const LogbookRow& row);
/// The columns a contact line is made of, the key among them, as a statement's list of columns:
/// a statement of contact lines reads these and not the contacts' other columns.
QString contactColumns();
/// The statement of the contact lines of the contacts that meet `condition` (every contact when it
/// is empty), newest first.
QString contactsStatement(const QString& condition = QString());
/// The province text of the row; NULL gives "".
QString provinceLine(const LogbookRow& row);
/// "### end of query, nr. 24 QSO", or "... italian provinces" for province lines.
QString countLine(ListMode mode, int count);
/// The record key of the row; NULL gives 0, as the line shows no number.
qint64 keyOf(const LogbookRow& row);

/// The lines of a query's result: one per row, then the empty line and the count line. A result
/// without rows gives no line at all.
QList<LogLine> fromResult(const LogbookResult& result, ListMode mode);

/// The contact a picked line stands for: its key for a contact line, nothing for any other line
/// (the entry form is then reset, and there is nothing to delete).
std::optional<qint64> contactOf(const LogLine& line);

/// What a double click on `line` lists. On a contact line, the contacts with the call in the form:
/// the click before the double click has loaded the picked contact, so that is its call (or, while a
/// new QSO is entered, the call being typed). On a province line, the contacts of that province,
/// read from its text: a two-letter code exactly, a "CN - Cuneo" text by its start, a longer text
/// without a dash (the province boxes' other spellings) by the call in the form; a text of 3 or 4
/// characters asks for nothing. The empty and count lines ask for nothing.
std::optional<LineSearch> doubleClickSearch(const LogLine& line, const QString& callInForm);

} // namespace LogLines
