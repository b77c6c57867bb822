#pragma once
// The "like" match of the SQLite logbooks, made to ignore the case of every letter as Jet and the
// MariaDB logbooks do. SQLite's own "like" folds only the 26 ASCII letters, so "nicolò" would not
// find "Nicolò".

class QSqlDatabase;

namespace SqliteLike {

/// Puts the case-folding "like" (with and without ESCAPE) on an open SQLite connection; every
/// "like" of a statement prepared on it afterwards uses it. False when the connection is not SQLite
/// or the engine refused the function.
bool install(QSqlDatabase& db);

} // namespace SqliteLike
