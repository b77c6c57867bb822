#pragma once
// One engine under the logbook store: the SQLite file, the MariaDB/MySQL server or the Access copy.
//
// The store chooses the engine from the logbook path at each operation and hands it the program's
// Jet statements; the engine translates them into its own SQL, runs them on a connection of its own
// and says why it failed in its own words (lastError()). An engine never shows anything: the store
// reports. The values of a contact are checked against the column table before they reach an engine.

#include "core/LogbookRows.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

class QSqlError;
class QSqlQuery;
class EngineBatch;

namespace EngineSupport {

/// The engine's own text of an error, else Qt's.
QString engineText(const QSqlError& e);

/// One connection for one operation, closed and removed at its end. Queries made on it must be gone
/// before it is.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// A connection of the QtSql driver `driver`, not yet open.
    QSqlDatabase& add(const QString& driver);
    QSqlDatabase& db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

/// Prepares `sql` and binds the values in their stored form. False with the engine's words.
bool prepareAndBind(QSqlQuery& q, const QString& sql, const QVariantList& binds, QString* error);

/// Hands the rows of an executed query to `row`, the names to `columns` first. False with the
/// engine's words when reading stopped on an error.
bool readRows(QSqlQuery& q, const std::function<bool(const LogbookRow&)>& row, QStringList* columns,
              QString* error);

/// The INSERT of one row into the given columns, '?' for each value.
QString insertSql(const QStringList& names);

} // namespace EngineSupport

class LogbookEngine {
public:
    using RowHandler = std::function<bool(const LogbookRow&)>;
    using Progress = std::function<void(qint64 done, qint64 total)>;

    virtual ~LogbookEngine() = default;

    /// Runs a Jet SELECT and hands each row to `row` (false stops early); `columns` receives the
    /// column names before the first row. False on an error.
    virtual bool forEach(const QString& jetSql, const QVariantList& binds, const RowHandler& row,
                         QStringList* columns) = 0;
    using RawRowHandler = std::function<bool(const LogbookRawRow&)>;
    /// The same, each row as the engine holds it (see LogbookRawRow). An engine without a reading of
    /// its own hands over the rows of forEach.
    virtual bool forEachRaw(const QString& jetSql, const QVariantList& binds, const RawRowHandler& row,
                            QStringList* columns);
    /// Runs one Jet INSERT, UPDATE or DELETE. False on an error.
    virtual bool execute(const QString& jetSql, const QVariantList& binds) = 0;
    /// Many inserts on one connection. Null when the logbook cannot be opened for them.
    virtual std::unique_ptr<EngineBatch> beginBatch() = 0;
    /// Runs Jet statements in order on one connection, in one transaction: all of them are kept, or
    /// (on the first error) none. False on an error, with the engine's words.
    virtual bool executeAll(const QList<LogbookStatement>& statements);
    /// What the log table needs of the logbook, made when missing: an index on each column of
    /// `sortColumns` followed by COL_PRIMARY_KEY (each sort of the table reads its first rows from
    /// one), an index on each column of `timeColumns` followed by COL_TIME_ON and COL_PRIMARY_KEY (a
    /// filter on such a column reads its newest rows from one), and the journal table
    /// (kJournalTable). A logbook that cannot be changed is left as it is.
    virtual bool prepareLogTable(const QStringList& sortColumns, const QStringList& timeColumns);
    /// The condition "COL_CALL contains `text`" (the like match with a wild card on both sides). An
    /// engine with a faster way to the same rows than reading every call gives that, and may first
    /// build what it needs for it, telling `progress`. Never fails: the plain match is the way back.
    virtual LogbookCondition callContains(const QString& text, const Progress& progress);

    /// Why the last operation failed, in the engine's words.
    QString lastError() const { return m_lastError; }

protected:
    bool fail(const QString& text)
    {
        m_lastError = text;
        return false;
    }

private:
    QString m_lastError;
};

/// The inserts of one batch on one connection, inside transactions of the batch's own.
///
/// A row that names its columns (`names`, spelled as the table spells them) and their stored values
/// either goes in, or is refused with the engine's words; when the logbook itself stops taking rows
/// (not a database, locked, the transaction lost) the batch is broken and takes nothing more.
/// Each engine's batch commits what is pending in its own destructor, while its statements exist.
class EngineBatch {
public:
    using Refusal = BatchRefusal;

    virtual ~EngineBatch() = default;
    EngineBatch(const EngineBatch&) = delete;
    EngineBatch& operator=(const EngineBatch&) = delete;

    bool broken() const { return m_broken; }
    /// True where refusals may come late, after insert() took the row (a server).
    virtual bool defersRefusals() const { return false; }
    /// One row. False with the reason in `error` when it was refused or the batch is broken.
    virtual bool insert(const QStringList& names, const QVariantList& stored, const QString& label,
                        QString* error) = 0;
    /// Says, before the first row, about how many rows are coming. Where they are many against the
    /// logbook's own, an engine may keep the whole batch in one transaction and build the logbook's
    /// indexes once after the rows instead of row by row: a crash then loses the whole batch and
    /// leaves the logbook as it was, and nobody else can write to it until the batch ends.
    virtual void expectRows(qint64 rows) { Q_UNUSED(rows); }
    /// True while the batch keeps all its rows for one transaction (see expectRows).
    bool oneTransaction() const { return m_oneTransaction; }
    /// Commits what is pending. False with the engine's words in `error`.
    bool commit(QString* error);
    /// A commit on the way (after some time, not at the end): in one transaction it only sends the
    /// rows waiting, so their refusals are known.
    bool commitStep(QString* error);
    QList<Refusal> takeRefusals() { return std::exchange(m_refusals, {}); }
    qint64 committedRows() const { return m_committed; }

protected:
    EngineBatch() = default;
    QSqlDatabase& db() { return m_connection.db(); }
    /// A transaction for the rows to come, when none is open. False (and broken) when the engine
    /// refuses one: the logbook itself cannot take rows.
    bool beginRows(QString* error);
    /// Counts a row taken; commits once a transaction grows too long.
    bool rowTaken(QString* error);
    /// Sends what the engine keeps waiting before a commit.
    virtual bool sendWaiting(QString* error)
    {
        Q_UNUSED(error);
        return true;
    }
    /// Completes the transaction's work just before its commit (indexes left for the end).
    virtual bool finishTransaction(QString* error)
    {
        Q_UNUSED(error);
        return true;
    }
    /// Rows counted as taken that the engine neither stored nor refused (lost with their group).
    void untake(qint64 rows) { m_pending -= rows; }
    /// The transaction is gone with every row not yet committed: the batch stops.
    void lose(QString* error, const QString& why);

    // Destroyed after the statements of the engine's own batch, which were made on it.
    EngineSupport::Connection m_connection;
    QList<Refusal> m_refusals;
    bool m_broken = false;
    bool m_inTransaction = false;
    bool m_oneTransaction = false;
    qint64 m_pending = 0;
    qint64 m_committed = 0;
};
