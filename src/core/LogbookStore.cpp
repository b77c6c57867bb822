/*
 * Routes logbook reads and writes to the engine that fits the session's current path. An operation
 * makes a fresh engine, hands it the Jet statement, and on failure copies the engine's words into
 * the store before that engine goes away. Single contacts are converted to stored values first,
 * then sent as a bound INSERT or UPDATE. A Batch instead holds on to one engine and its open
 * batch, and gives refusals back to its caller rather than to the reporter. The static functions
 * need no store and answer through their own error arguments.
 */
#include "core/LogbookStore.h"

#include "core/AccessCopyEngine.h"
#include "core/AccessMirror.h"
#include "core/ColumnPlan.h"
#include "core/HrdColumns.h"
#include "core/LogbookValues.h"
#include "core/MariaDbEngine.h"
#include "core/ServerAddress.h"
#include "core/Session.h"
#include "core/SqliteEngine.h"

#include <QCoreApplication>
#include <utility>

// ---------------------------------------------------------------------------------------------
// The store

LogbookStore::LogbookStore(const Session& session, QString title, Reporter reporter)
    : m_session(session), m_title(std::move(title)), m_reporter(std::move(reporter))
{
}

LogbookStore::~LogbookStore() = default;

// The order of the tests decides: an Access path first, then a server address, and whatever is
// left is opened as an SQLite file. The path is read again at each call, so an engine must not be
// kept across operations.
std::unique_ptr<LogbookEngine> LogbookStore::engine() const
{
    const QString& path = m_session.LogbookPath;
    if (AccessMirror::isAccessPath(path))
        return std::make_unique<AccessCopyEngine>(path);
    if (ServerAddress::isServer(path))
        return std::make_unique<MariaDbEngine>(path);
    return std::make_unique<SqliteEngine>(path);
}

bool LogbookStore::indexesExpressions() const
{
    return !ServerAddress::isServer(m_session.LogbookPath);
}

bool LogbookStore::failed(const QString& text)
{
    // The text is stored before the reporter runs, so a reporter that asks lastError() already
    // gets this failure. The constant false lets callers end with "return failed(...)".
    m_lastError = text;
    if (m_reporter)
        m_reporter(Report::Error, text);
    return false;
}

bool LogbookStore::forEach(const QString& sql, const QVariantList& binds,
                           const std::function<bool(const LogbookRow&)>& row, QStringList* columns)
{
    // The engine is held in a local because its lastError() is read after the call; a temporary
    // would be gone by then.
    const auto e = engine();
    if (!e->forEach(sql, binds, row, columns))
        return failed(e->lastError());
    return true;
}

LogbookCondition LogbookStore::callContains(const QString& text,
                                            const std::function<void(qint64 done, qint64 total)>& progress)
{
    // The condition is returned by value and outlives the temporary engine. Neither m_lastError
    // nor the reporter is touched here.
    return engine()->callContains(text, progress);
}

bool LogbookStore::forEachRaw(const QString& sql, const QVariantList& binds,
                              const std::function<bool(const LogbookRawRow&)>& row, QStringList* columns)
{
    const auto e = engine();
    if (!e->forEachRaw(sql, binds, row, columns))
        return failed(e->lastError());
    return true;
}

LogbookResult LogbookStore::query(const QString& sql, const QVariantList& binds)
{
    LogbookResult r;
    r.m_ok = forEach(
        sql, binds,
        [&](const LogbookRow& row) {
            r.m_rows.append(row);
            return true;
        },
        &r.m_columns);
    // Rows may have arrived before reading stopped, so they are dropped: a failed result never
    // passes for a short but complete one. The failure was already reported inside forEach, which
    // also set m_lastError.
    if (!r.m_ok) {
        r.m_rows.clear();
        r.m_error = m_lastError;
    }
    return r;
}

bool LogbookStore::execute(const QString& sql, const QVariantList& binds)
{
    const auto e = engine();
    if (!e->execute(sql, binds))
        return failed(e->lastError());
    return true;
}

bool LogbookStore::executeAll(const QList<LogbookStatement>& statements)
{
    // The statements must go to one engine in one call to share a transaction; separate execute()
    // calls each get an engine of their own.
    const auto e = engine();
    if (!e->executeAll(statements))
        return failed(e->lastError());
    return true;
}

bool LogbookStore::prepareLogTable(const QStringList& sortColumns, const QStringList& timeColumns)
{
    const auto e = engine();
    // Sets m_lastError directly instead of calling failed(), which would also alert the reporter.
    if (!e->prepareLogTable(sortColumns, timeColumns)) {
        m_lastError = e->lastError();
        return false;
    }
    return true;
}

bool LogbookStore::readOnly() const
{
    // Judged from the path alone, without opening the logbook.
    return AccessMirror::isAccessPath(m_session.LogbookPath);
}

bool LogbookStore::insertContact(const QList<ColumnValue>& values)
{
    QStringList names;
    QVariantList stored;
    QString error;
    if (!storedValues(values, &names, &stored, &error))
        return failed(error);
    return execute(EngineSupport::insertSql(names), stored);
}

bool LogbookStore::updateContact(const QList<ColumnValue>& values, qint64 key)
{
    QStringList names;
    QVariantList stored;
    QString error;
    if (!storedValues(values, &names, &stored, &error))
        return failed(error);
    // With no columns the SET list would be empty and the statement invalid, so nothing to change
    // counts as success.
    if (names.isEmpty())
        return true;
    QStringList sets;
    for (const QString& name : std::as_const(names))
        sets << name + QStringLiteral(" = ?");
    // The key is bound last because its mark follows those of SET. For COL_CALL and COL_TIME_ON
    // the text is "SET COL_CALL = ?, COL_TIME_ON = ? WHERE COL_PRIMARY_KEY = ?", with three values
    // in that order.
    stored << qlonglong(key);
    return execute(QStringLiteral("UPDATE %1 SET %2 WHERE COL_PRIMARY_KEY = ?")
                       .arg(QLatin1String(kContactsTable), sets.join(QStringLiteral(", "))),
                   stored);
}

void LogbookStore::ExitQuery()
{
    // This is a notice and not a failure, so lastError() keeps its earlier text.
    if (m_reporter)
        m_reporter(Report::NoData, QCoreApplication::translate("LogbookStore", "no data"));
}

// ---------------------------------------------------------------------------------------------
// Batch

struct LogbookStore::Batch::Impl {
    // Declared before the batch it makes: members are destroyed in reverse order, so the rows are
    // committed and closed while their engine still exists.
    std::unique_ptr<LogbookEngine> engine;
    std::unique_ptr<EngineBatch> rows; // null when the logbook could not be opened
    QString openError;
    ColumnPlans plans; // the columns of the rows before
    // Kept between rows so that one list serves the whole batch.
    QVariantList stored;
};

LogbookStore::Batch::Batch(LogbookStore& store) : d(std::make_unique<Impl>())
{
    // The engine is chosen once here, so a path changed later does not move a running batch to
    // another logbook.
    d->engine = store.engine();
    d->rows = d->engine->beginBatch();
    if (!d->rows) {
        d->openError = d->engine->lastError();
        // Only a failure to open goes to the store's reporter; later errors reach the caller
        // through `error` or takeRefusals().
        store.failed(d->openError);
    }
}

// Defined here because Impl must be complete where its unique_ptr deletes it. A destructor cannot
// return an error, so a caller that needs the outcome calls commit() first.
LogbookStore::Batch::~Batch() = default; // the engine's batch commits what is pending

bool LogbookStore::Batch::ok() const
{
    return d->rows && !d->rows->broken();
}

QString LogbookStore::Batch::openError() const
{
    return d->openError;
}

bool LogbookStore::Batch::defersRefusals() const
{
    return d->rows && d->rows->defersRefusals();
}

QList<LogbookStore::Batch::Refusal> LogbookStore::Batch::takeRefusals()
{
    return d->rows ? d->rows->takeRefusals() : QList<Refusal>();
}

qint64 LogbookStore::Batch::committedRows() const
{
    return d->rows ? d->rows->committedRows() : 0;
}

namespace {
// Why a batch takes no more rows: the logbook never opened, or the engine stopped accepting them.
bool batchRefuses(const EngineBatch* rows, QString* error)
{
    // True means refused, the opposite sense of the insert functions that call this. `error` may
    // be null and is left alone when rows are still accepted.
    QString text;
    if (!rows)
        text = QCoreApplication::translate("LogbookStore", "the logbook is not open");
    else if (rows->broken())
        text = QCoreApplication::translate("LogbookStore", "the logbook stopped accepting rows");
    else
        return false;
    if (error)
        *error = text;
    return true;
}
} // namespace

bool LogbookStore::Batch::insertContact(const QList<ColumnValue>& values, QString* error,
                                        const QString& label)
{
    if (batchRefuses(d->rows.get(), error))
        return false;
    QString e;
    const ColumnPlan& plan = d->plans.planFor(values);
    // Refused values never reach the engine, so a bad row costs nothing to the rows around it.
    if (!storedValues(plan, values, &d->stored, &e) || !d->rows->insert(plan.names, d->stored, label, &e)) {
        if (error)
            *error = e;
        return false;
    }
    return true;
}

bool LogbookStore::Batch::insertStored(const QStringList& names, const QVariantList& stored, QString* error,
                                       const QString& label)
{
    if (batchRefuses(d->rows.get(), error))
        return false;
    QString e;
    // No column plan or conversion is applied on this path, so the values must already be in
    // stored form and in the order of `names`.
    if (!d->rows->insert(names, stored, label, &e)) {
        if (error)
            *error = e;
        return false;
    }
    return true;
}

bool LogbookStore::Batch::commit(QString* error)
{
    // Without an open batch nothing is pending, so this succeeds; ok() is what tells that the
    // logbook never opened.
    return !d->rows || d->rows->commit(error);
}

bool LogbookStore::Batch::commitStep(QString* error)
{
    return !d->rows || d->rows->commitStep(error);
}

void LogbookStore::Batch::expectRows(qint64 rows)
{
    if (d->rows)
        d->rows->expectRows(rows);
}

std::unique_ptr<LogbookStore::Batch> LogbookStore::beginBatch()
{
    // Uses new because the constructor is private and make_unique cannot reach it. The result is
    // never null, even when opening failed, so check ok() before sending rows.
    return std::unique_ptr<Batch>(new Batch(*this));
}

// ---------------------------------------------------------------------------------------------
// Logbooks made and checked before use

bool LogbookStore::createLogbook(const QString& path, QString* error)
{
    // Gives the engines a valid place to write their words when the caller passed none.
    QString ignored;
    QString* e = error ? error : &ignored;
    if (ServerAddress::isServer(path))
        return MariaDbEngine::createLogbook(path, e);
    return SqliteEngine::createLogbook(path, e);
}

LogbookStore::FileKind LogbookStore::inspectLogbookFile(const QString& path, QString* detail)
{
    const FileKind kind = SqliteEngine::inspectFile(path, detail);
    // A logbook made by an older Orvalog gets the indexes the program's queries now read, once;
    // one that may not be written is used with those it has (its lookups then read more).
    if (kind == FileKind::Logbook) {
        // A failure to add indexes is dropped on purpose: the file is still reported as a logbook
        // and `detail` stays as the inspection left it.
        QString ignored;
        SqliteEngine::addMissingIndexes(path, &ignored);
    }
    return kind;
}

bool LogbookStore::makeLogbookOfEmptyFile(const QString& path, QString* error)
{
    return SqliteEngine::makeLogbookOfEmptyFile(path, error);
}

bool LogbookStore::serverLogbookExists(const QString& address, bool* exists, QString* error)
{
    return MariaDbEngine::logbookExists(address, exists, error);
}
