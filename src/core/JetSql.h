#pragma once
// The program's statements are written in the Jet dialect it has always used: "top N",
// #YYYY-MM-DD hh:mm# literals, like with %, int(), len(), ucase(), lcase(), mid(), count(*),
// distinct, [bracketed] names, and quoted texts compared with or written into date columns. Each
// engine runs them only after this translation into its own SQL.

#include <QString>

namespace JetSql {

/// The SQL dialects of the logbook engines.
enum class Dialect { Sqlite, MariaDb };

/// The engine's text of a Jet statement. Quoted texts pass through untouched (but for a date text
/// meant for a date column, which gets the stored form); '?' placeholders stay where they are.
QString translate(const QString& sql, Dialect dialect);

} // namespace JetSql
