#pragma once
// How values are written into and read from the logbook's columns, the way Jet converted them.
// Pure functions, shared by the store's engines and their tests.

#include "core/HrdColumns.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace LogbookValues {

/// The stored form of a value written into a column of `kind`: NULL (an invalid QVariant) for an
/// empty text into a number or date column; a qlonglong / double for number columns; the text
/// "yyyy-MM-dd hh:mm:ss" for date columns; the text for text columns. False, with an engine-like
/// text naming the column and the value in `error`, when the value does not fit the column.
bool toStored(ColumnKind kind, const QString& column, const QVariant& value, QVariant* stored,
              QString* error);

/// The stored date-time text of a date text the program writes: "yyyy-MM-dd hh:mm[:ss]",
/// "yyyy-MM-dd", "dd/MM/yyyy[ hh:mm[:ss]]" (the ADIF import) and a bare time "hh:mm[:ss]" on
/// Jet's zero day ("00:00:00", no date, is "1899-12-30 00:00:00"). Empty when it is no date.
QString storedDateText(const QString& text);
/// The same for a Jet #...# literal, where a date with slashes is month first (#12/31/2020#).
QString storedDateFromJetLiteral(const QString& text);

/// A query bind: a QDateTime or QDate becomes its stored text; a text in the program's own
/// "yyyy-MM-dd hh:mm" or "yyyy-MM-dd" form gets its seconds (midnight for a bare day), so that it
/// compares with stored date texts as Jet compared dates; anything else is bound as it is.
QVariant toBind(const QVariant& value);

/// The typed value of a stored one (see LogbookRow::value).
QVariant typed(int kind, const QVariant& raw);
/// The text of a stored value (see LogbookRow::text).
QString text(const QVariant& raw);
/// A stored date-time text read as a UTC date-time, wall clock kept (never shifted between zones).
QDateTime parseStored(const QString& text);

} // namespace LogbookValues
