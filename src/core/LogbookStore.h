#pragma once
// The one way the program reaches the logbook table TABLE_HRD_CONTACTS_V01.
//
// Statements are written in the Jet dialect the program has always used ("top N", #YYYY-MM-DD hh:mm#
// literals, like with %, int(), len(), count(*), distinct); the engine of the logbook path (an SQLite
// file, a MariaDB/MySQL server, an Access file read through its copy: core/LogbookEngine.h)
// translates them for itself. Every value from the operator, a file or a service is a bound
// parameter ('?' placeholders).
// Each operation opens its own connection and releases it at its end: a server restarted between two
// operations costs nothing but the next login.
// An engine error (missing or locked file, refused statement) stops the operation, which reports
// false (or a result whose ok() is false) with the engine's own text in lastError(); the same text
// goes to the reporter that the store's owner set, which shows it. The store shows nothing itself.

#include "core/LogbookRows.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

struct Session;
class LogbookEngine;
class EngineBatch;

class LogbookStore {
public:
    /// What the store has to tell the operator.
    enum class Report {
        Error,  // an operation failed; the text is the engine's (or the column table's) words
        NoData, // ExitQuery: the text "no data"
    };
    using Reporter = std::function<void(Report kind, const QString& text)>;

    /// `title` is the program's title, which the program's own files carry; `reporter` as for
    /// setReporter().
    LogbookStore(const Session& session, QString title, Reporter reporter = {});
    ~LogbookStore();
    LogbookStore(const LogbookStore&) = delete;
    LogbookStore& operator=(const LogbookStore&) = delete;

    /// Where the store's errors and notices go; none (the default) keeps them silent, as the Access
    /// copy wants, which words its own message from lastError().
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }
    /// The words of the last error of an operation of this store.
    QString lastError() const { return m_lastError; }
    /// Reports `text` as a failed operation of this store does, and returns false: for an error met
    /// on a store of its own without a reporter (one of several readers on their own threads).
    bool reportError(const QString& text) { return failed(text); }

    /// True when the logbook's engine reads an index on an expression of a column (a logbook file,
    /// the Access copy); a MariaDB server indexes only columns.
    bool indexesExpressions() const;

    /// The condition "COL_CALL contains `text`" (like, a wild card on both sides, any case) for a
    /// search by call. A logbook file answers it from its call index, which a writable logbook
    /// without one gets first (the first time it takes a while: `progress` hears of it); any other
    /// logbook reads every call. Shows nothing and never fails: the plain match is the way back.
    LogbookCondition callContains(const QString& text,
                                  const std::function<void(qint64 done, qint64 total)>& progress = {});
    /// Runs a SELECT and reads every row. On an error the result has ok() false (reported).
    LogbookResult query(const QString& sql, const QVariantList& binds = {});
    /// Runs a SELECT and hands each row to `row` (return false to stop early), for results too
    /// large to hold. `columns` receives the column names before the first row. False on an error.
    bool forEach(const QString& sql, const QVariantList& binds,
                 const std::function<bool(const LogbookRow&)>& row, QStringList* columns = nullptr);
    /// The same, each row as the engine holds it: for readers of many rows that want few values made.
    bool forEachRaw(const QString& sql, const QVariantList& binds,
                    const std::function<bool(const LogbookRawRow&)>& row, QStringList* columns = nullptr);
    /// Runs one INSERT, UPDATE or DELETE written in SQL. False on an error (reported).
    bool execute(const QString& sql, const QVariantList& binds = {});
    /// Runs INSERT, UPDATE and DELETE statements in one transaction: all are kept, or on an error
    /// none (reported).
    bool executeAll(const QList<LogbookStatement>& statements);
    /// Makes what the log table needs when it is missing (see LogbookEngine::prepareLogTable).
    /// False on an error, which is not reported: the table works without, only slower.
    bool prepareLogTable(const QStringList& sortColumns, const QStringList& timeColumns = {});
    /// Whether the logbook is one the program only reads (an Access logbook, through its copy).
    bool readOnly() const;
    /// INSERT of one contact. False on an error (reported).
    bool insertContact(const QList<ColumnValue>& values);
    /// UPDATE of the contact whose COL_PRIMARY_KEY is `key`. False on an error (reported).
    bool updateContact(const QList<ColumnValue>& values, qint64 key);

    /// Many INSERTs on one connection, committed in batches (the ADIF import). Refused rows are
    /// handed to the caller, not reported, and never undo the rows before them.
    /// The rows travel in groups, one statement a group: a row whose values the engine refuses is
    /// then known only when its group is sent (at the latest at commit). Such rows are
    /// handed over by takeRefusals(), with the label given to insertContact; the other rows of their
    /// group are stored all the same.
    class Batch {
    public:
        using Refusal = BatchRefusal;
        ~Batch();
        /// False when the logbook could not be opened (reported; the words in openError()) or stopped
        /// taking rows.
        bool ok() const;
        /// Why the logbook could not be opened; empty when it was.
        QString openError() const;
        /// True where refusals may come late (rows sent in groups): only then is a label worth making.
        bool defersRefusals() const;
        bool insertContact(const QList<ColumnValue>& values, QString* error, const QString& label = {});
        /// The same for values made already (storedValues of ColumnPlan.h, on any thread): `names`
        /// the plan's names, `stored` in their order.
        bool insertStored(const QStringList& names, const QVariantList& stored, QString* error,
                          const QString& label = {});
        /// Before the first row: about how many rows are coming. Many against the logbook's own make
        /// a file logbook keep the whole batch in one transaction and build its indexes after the
        /// rows (a crash then loses the batch and leaves the logbook as it was).
        void expectRows(qint64 rows);
        bool commit(QString* error = nullptr); // commits what is pending; also run by the destructor
        /// A commit on the way, by time; only sends the waiting rows when the batch is one transaction.
        bool commitStep(QString* error = nullptr);
        /// The rows refused since the last call, in the order given.
        QList<Refusal> takeRefusals();
        /// Rows handed to insertContact and committed so far, a server's late refusals included.
        qint64 committedRows() const;

    private:
        friend class LogbookStore;
        explicit Batch(LogbookStore& store);
        struct Impl;
        std::unique_ptr<Impl> d;
    };
    std::unique_ptr<Batch> beginBatch();

    /// Reports "no data": what the operator asked for found nothing to show.
    void ExitQuery();

    /// Creates a new, empty logbook with HRD's table and the indexes: a file, or on a server (path
    /// mysql://host[:port]/database) the table in that database, the database itself first when the
    /// server has none of that name. Never over an existing file or table. False with the engine's
    /// text in `error` when it cannot. The store never creates a logbook by itself otherwise.
    static bool createLogbook(const QString& path, QString* error);

    /// What a logbook path of a file holds, as the setup dialog checks it before using it. A
    /// logbook made by an older program gets the indexes it lacks.
    using FileKind = LogbookFileKind;
    static FileKind inspectLogbookFile(const QString& path, QString* detail);
    /// Adds the logbook table and indexes to an empty database file (FileKind::EmptyDatabase).
    static bool makeLogbookOfEmptyFile(const QString& path, QString* error);

    /// Whether a server logbook's table is there. False with the engine's text in `error` when the
    /// server cannot be reached or refuses the login; `exists` is then left false.
    static bool serverLogbookExists(const QString& address, bool* exists, QString* error);

    const Session& session() const { return m_session; }
    QString title() const { return m_title; }

private:
    /// The engine of the logbook path as it is now: the setup dialog may change it between operations.
    std::unique_ptr<LogbookEngine> engine() const;
    /// Keeps the words of a failed operation and reports them; false.
    bool failed(const QString& text);
    const Session& m_session;
    QString m_title;
    Reporter m_reporter;
    QString m_lastError;
};
