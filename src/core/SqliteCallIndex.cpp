#include "core/SqliteCallIndex.h"

#include "core/LogbookRows.h"

#include <QScopeGuard>
#include <sqlite3.h>

#include <algorithm>

namespace {

const char* const kTable = "ORVALOG_CALL_INDEX";
const char* const kTriggers[] = {"ORVALOG_CALL_INDEX_INSERT", "ORVALOG_CALL_INDEX_DELETE",
                                 "ORVALOG_CALL_INDEX_UPDATE"};

// Keys indexed by one statement of the build, between two progress reports.
constexpr qint64 kBuildStep = 50000;

// The call as the index holds it. The scan folds the case of both texts before it compares them;
// the trigram tokenizer folds them too, and for ASCII letters the two agree. Only two letters
// outside ASCII fold into it (the long s and the Kelvin sign, into "s" and "k"): the index holds
// them folded, so an ASCII search finds the calls written with them as the scan does. Built-in
// functions only: any program writing the logbook runs these triggers.
QString indexed(const QString& value)
{
    return QStringLiteral("replace(replace(%1, char(383), 's'), char(8490), 'k')").arg(value);
}

QString lastError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace

namespace SqliteCallIndex {

QStringList schemaStatements()
{
    const QString contacts = QLatin1String(kContactsTable);
    const QString table = QLatin1String(kTable);
    const QString add = QStringLiteral("INSERT INTO %1 (rowid, COL_CALL) VALUES (NEW.COL_PRIMARY_KEY, %2);")
                            .arg(table, indexed(QStringLiteral("NEW.COL_CALL")));
    const QString remove = QStringLiteral("DELETE FROM %1 WHERE rowid = OLD.COL_PRIMARY_KEY;").arg(table);
    return {
        // Which trigrams a call holds is all the search asks of the index (the "like" decides about the
        // rest): without their places and the calls' lengths it is made three times as fast.
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(COL_CALL, tokenize = 'trigram', detail = none, "
                       "columnsize = 0)")
            .arg(table),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
            .arg(QLatin1String(kTriggers[0]), contacts, add),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
            .arg(QLatin1String(kTriggers[1]), contacts, remove),
        // Renumbering changes the keys: the index follows them as it follows the calls.
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF COL_CALL, COL_PRIMARY_KEY ON %2 BEGIN %3 %4 END")
            .arg(QLatin1String(kTriggers[2]), contacts, remove, add),
    };
}

bool serves(const QString& text)
{
    // The trigram index finds the rows holding each run of three characters or more of the pattern;
    // a pattern without one would make it read all of itself.
    qsizetype run = 0;
    qsizetype longest = 0;
    for (const QChar c : text) {
        if (c.unicode() == 0 || c.unicode() >= 0x80)
            return false;
        run = (c == QLatin1Char('%') || c == QLatin1Char('_')) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest >= 3;
}

bool present(sqlite3* db)
{
    sqlite3_stmt* s = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(s); });
    const char* sql =
        "SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name = ?1 COLLATE NOCASE) "
        "OR (type = 'trigger' AND tbl_name = ?2 COLLATE NOCASE AND name IN (?3, ?4, ?5) "
        "COLLATE NOCASE)";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(s, 1, kTable, -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, kContactsTable, -1, SQLITE_STATIC);
    for (int i = 0; i < 3; ++i)
        sqlite3_bind_text(s, 3 + i, kTriggers[i], -1, SQLITE_STATIC);
    return sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == 4;
}

bool build(sqlite3* db, const std::function<void(qint64 done, qint64 total)>& progress, QString* error)
{
    auto failed = [&] {
        *error = lastError(db);
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // One transaction: a build cut short leaves no index that misses contacts.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    QStringList statements;
    // What is left of an index with a trigger missing goes first.
    statements << QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(kTable));
    for (const char* trigger : kTriggers)
        statements << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger));
    statements << schemaStatements();
    for (const QString& statement : std::as_const(statements))
        if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return failed();

    sqlite3_stmt* s = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(s); });
    const QByteArray range =
        QByteArray("SELECT coalesce(min(COL_PRIMARY_KEY), 0), coalesce(max(COL_PRIMARY_KEY), 0) "
                   "FROM ") +
        kContactsTable;
    if (sqlite3_prepare_v2(db, range.constData(), -1, &s, nullptr) != SQLITE_OK ||
        sqlite3_step(s) != SQLITE_ROW)
        return failed();
    const qint64 first = sqlite3_column_int64(s, 0);
    const qint64 last = sqlite3_column_int64(s, 1);
    sqlite3_finalize(s);
    s = nullptr;
    const QByteArray fill =
        QStringLiteral("INSERT INTO %1 (rowid, COL_CALL) SELECT COL_PRIMARY_KEY, %2 FROM %3 "
                       "WHERE COL_PRIMARY_KEY >= ?1 AND COL_PRIMARY_KEY < ?2")
            .arg(QLatin1String(kTable), indexed(QStringLiteral("COL_CALL")), QLatin1String(kContactsTable))
            .toUtf8();
    if (sqlite3_prepare_v2(db, fill.constData(), -1, &s, nullptr) != SQLITE_OK)
        return failed();
    const qint64 total = last - first + 1;
    for (qint64 from = first; from <= last; from += kBuildStep) {
        if (progress)
            progress(from - first, total);
        sqlite3_bind_int64(s, 1, from);
        sqlite3_bind_int64(s, 2, std::min(from + kBuildStep, last + 1));
        if (sqlite3_step(s) != SQLITE_DONE)
            return failed();
        sqlite3_reset(s);
    }
    if (progress)
        progress(total, total);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    return true;
}

bool suspend(sqlite3* db, qint64* afterKey, QString* error)
{
    sqlite3_stmt* s = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(s); });
    const QByteArray drop = QByteArray("DROP TRIGGER ") + kTriggers[0];
    const QByteArray highest = QByteArray("SELECT coalesce(max(COL_PRIMARY_KEY), 0) FROM ") + kContactsTable;
    if (sqlite3_exec(db, drop.constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, highest.constData(), -1, &s, nullptr) != SQLITE_OK ||
        sqlite3_step(s) != SQLITE_ROW) {
        *error = lastError(db);
        return false;
    }
    *afterKey = sqlite3_column_int64(s, 0);
    return true;
}

bool resume(sqlite3* db, qint64 afterKey, QString* error)
{
    sqlite3_stmt* s = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(s); });
    const QByteArray fill =
        QStringLiteral("INSERT INTO %1 (rowid, COL_CALL) SELECT COL_PRIMARY_KEY, %2 FROM %3 "
                       "WHERE COL_PRIMARY_KEY > ?1")
            .arg(QLatin1String(kTable), indexed(QStringLiteral("COL_CALL")), QLatin1String(kContactsTable))
            .toUtf8();
    if (sqlite3_prepare_v2(db, fill.constData(), -1, &s, nullptr) != SQLITE_OK) {
        *error = lastError(db);
        return false;
    }
    sqlite3_bind_int64(s, 1, afterKey);
    if (sqlite3_step(s) != SQLITE_DONE || sqlite3_exec(db, schemaStatements().at(1).toUtf8().constData(),
                                                       nullptr, nullptr, nullptr) != SQLITE_OK) {
        *error = lastError(db);
        return false;
    }
    return true;
}

QString containsCondition()
{
    // The index's own "like" picks the candidates (by its trigrams, then by the like itself); the
    // contact's call is then matched as the scan matches it.
    return QStringLiteral(
               "COL_PRIMARY_KEY in (SELECT rowid FROM %1 WHERE COL_CALL like ?) and COL_CALL like ?")
        .arg(QLatin1String(kTable));
}

} // namespace SqliteCallIndex
