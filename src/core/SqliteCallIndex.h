#pragma once
// The index of the calls of an SQLite logbook that answers "the call contains this text" without
// reading every contact: a full-text table of the program's own (ORVALOG_CALL_INDEX, SQLite's
// trigram tokenizer) beside HRD's table, whose columns stay HRD's. Triggers on HRD's table keep it
// right on every insert, delete and change of a call or a key, whoever writes the logbook.
//
// It serves only what it can answer exactly as the scan of the calls does (the case-folding "like"
// of core/SqliteLike): a text of ASCII characters with at least three of them in a row between its
// wild cards. Any other text is searched by the scan.

#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;

namespace SqliteCallIndex {

/// The full-text table and its triggers, as a new logbook gets them.
QStringList schemaStatements();

/// True when the search text `text` (without the wild cards put around it) can be answered by the
/// index.
bool serves(const QString& text);

/// True when the logbook on `db` has the table and its three triggers.
bool present(sqlite3* db);

/// Makes the table and its triggers on a logbook without them, and indexes every contact in one
/// transaction, telling `progress` how far it got ("" at the end). False with the engine's words in
/// `error`; the logbook is then left as it was.
bool build(sqlite3* db, const std::function<void(qint64 done, qint64 total)>& progress, QString* error);

/// For many rows inserted in one transaction of a logbook with the whole index (present()): takes
/// the index's insert trigger away, so that the rows go in without it, and gives the highest key
/// before them in `afterKey`; resume() then indexes them together. The first statement is a write.
/// False with the engine's words in `error`.
bool suspend(sqlite3* db, qint64* afterKey, QString* error);
/// Indexes the contacts whose key is above `afterKey` and puts the insert trigger back, in the
/// transaction of suspend(). False with the engine's words in `error`.
bool resume(sqlite3* db, qint64 afterKey, QString* error);

/// The condition on TABLE_HRD_CONTACTS_V01 that picks the contacts whose call is like the bound
/// pattern: the index gives the candidates, the "like" of the scan decides. Two values to bind,
/// both the pattern.
QString containsCondition();

} // namespace SqliteCallIndex
