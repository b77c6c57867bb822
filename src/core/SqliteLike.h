#pragma once
// The "like" match of the SQLite logbooks, made to ignore the case of every letter as Jet and the
// MariaDB logbooks do. SQLite's own "like" folds only the 26 ASCII letters, so "nicolò" would not
// find "Nicolò".

struct sqlite3;

namespace SqliteLike {

/// Puts the case-folding "like" (with and without ESCAPE) on an open SQLite connection; every
/// "like" of a statement prepared on it afterwards uses it. False without a connection or when the
/// engine refused the function.
bool install(sqlite3* db);

} // namespace SqliteLike
