#include "core/LogbookStore.h"

#include "core/AccessCopyEngine.h"
#include "core/AccessMirror.h"
#include "core/HrdColumns.h"
#include "core/LogbookValues.h"
#include "core/MariaDbEngine.h"
#include "core/ServerAddress.h"
#include "core/Session.h"
#include "core/SqliteEngine.h"

#include <utility>

// ---------------------------------------------------------------------------------------------
// Rows

std::shared_ptr<const LogbookColumns> LogbookColumns::make(const QStringList& names)
{
    auto c = std::make_shared<LogbookColumns>();
    c->names.reserve(names.size());
    c->kinds.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        const HrdColumn* col = HrdColumns::find(names[i]);
        c->names << (col ? col->qname() : names[i]);
        c->kinds << (col ? int(col->kind) : -1);
        // The first of two equal names wins, as with Jet's fields collection.
        c->byLowerName.insert(names[i].toLower(), i);
    }
    for (int i = int(names.size()) - 1; i >= 0; --i)
        c->byLowerName.insert(names[i].toLower(), i);
    return c;
}

LogbookRow::LogbookRow(std::shared_ptr<const QStringList> names, QVector<QVariant> values)
    : m_columns(LogbookColumns::make(names ? *names : QStringList())), m_values(std::move(values))
{
}

LogbookRow::LogbookRow(std::shared_ptr<const LogbookColumns> columns, QVector<QVariant> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

int LogbookRow::indexOf(const QString& column) const
{
    if (!m_columns)
        return -1;
    const auto it = m_columns->byLowerName.constFind(column.toLower());
    return it == m_columns->byLowerName.constEnd() ? -1 : *it;
}

QVariant LogbookRow::value(const QString& column) const
{
    return value(indexOf(column));
}

QVariant LogbookRow::value(int position) const
{
    if (position < 0 || position >= m_values.size())
        return {};
    const int kind = position < m_columns->kinds.size() ? m_columns->kinds[position] : -1;
    return LogbookValues::typed(kind, m_values[position]);
}

QString LogbookRow::text(const QString& column) const
{
    return text(indexOf(column));
}

QString LogbookRow::text(int position) const
{
    if (position < 0 || position >= m_values.size())
        return {};
    return LogbookValues::text(m_values[position]);
}

bool LogbookRow::isNull(const QString& column) const
{
    const int i = indexOf(column);
    return i < 0 || m_values[i].isNull() || !m_values[i].isValid();
}

// ---------------------------------------------------------------------------------------------
// Values

namespace {

/// The columns that the values of a row name, checked against the column table once for a list of
/// names: a long import names the same columns in every row.
struct ColumnPlan {
    QStringList given;                 // the names as the caller spelled them
    QVector<const HrdColumn*> columns; // for each value, nullptr when the table has no such column
    QVector<int> places;               // for each value, its place in `names`
    QStringList names;                 // the statement's columns, spelled as the table spells them

    /// The values name the same columns, spelled the same way, in the same order.
    bool fits(const QList<ColumnValue>& values) const
    {
        if (values.size() != given.size())
            return false;
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (values[i].first != given[i])
                return false;
        }
        return true;
    }
};

/// A later value for the same column takes the place of the earlier one.
ColumnPlan planColumns(const QList<ColumnValue>& values)
{
    ColumnPlan plan;
    for (const ColumnValue& v : values) {
        const HrdColumn* col = HrdColumns::find(v.first);
        int place = -1;
        if (col) {
            const QString name = col->qname();
            place = int(plan.names.indexOf(name));
            if (place < 0) {
                place = int(plan.names.size());
                plan.names << name;
            }
        }
        plan.given << v.first;
        plan.columns << col;
        plan.places << place;
    }
    return plan;
}

/// The stored values, in the order of the plan's names. The first value that names no column or
/// does not fit its column stops it, with the reason in `error`.
bool storedValues(const ColumnPlan& plan, const QList<ColumnValue>& values, QVariantList* stored,
                  QString* error)
{
    stored->resize(plan.names.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const HrdColumn* col = plan.columns[i];
        if (!col) {
            *error = QStringLiteral("unknown field name: '%1'").arg(values[i].first);
            return false;
        }
        const int place = plan.places[i];
        if (!LogbookValues::toStored(col->kind, plan.names[place], values[i].second, &(*stored)[place],
                                     error))
            return false;
    }
    return true;
}

/// The column list and stored values of an INSERT or UPDATE, checked against the column table.
bool storedValues(const QList<ColumnValue>& values, QStringList* names, QVariantList* stored, QString* error)
{
    const ColumnPlan plan = planColumns(values);
    if (!storedValues(plan, values, stored, error))
        return false;
    *names = plan.names;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The store

LogbookStore::LogbookStore(const Session& session, QString title, Reporter reporter)
    : m_session(session), m_title(std::move(title)), m_reporter(std::move(reporter))
{
}

LogbookStore::~LogbookStore() = default;

std::unique_ptr<LogbookEngine> LogbookStore::engine() const
{
    const QString& path = m_session.LogbookPath;
    if (AccessMirror::isAccessPath(path))
        return std::make_unique<AccessCopyEngine>(path);
    if (ServerAddress::isServer(path))
        return std::make_unique<MariaDbEngine>(path);
    return std::make_unique<SqliteEngine>(path);
}

bool LogbookStore::failed(const QString& text)
{
    m_lastError = text;
    if (m_reporter)
        m_reporter(Report::Error, text);
    return false;
}

bool LogbookStore::forEach(const QString& sql, const QVariantList& binds,
                           const std::function<bool(const LogbookRow&)>& row, QStringList* columns)
{
    const auto e = engine();
    if (!e->forEach(sql, binds, row, columns))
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
    if (names.isEmpty())
        return true;
    QStringList sets;
    for (const QString& name : std::as_const(names))
        sets << name + QStringLiteral(" = ?");
    stored << qlonglong(key);
    return execute(QStringLiteral("UPDATE %1 SET %2 WHERE COL_PRIMARY_KEY = ?")
                       .arg(QLatin1String(kContactsTable), sets.join(QStringLiteral(", "))),
                   stored);
}

void LogbookStore::ExitQuery()
{
    if (m_reporter)
        m_reporter(Report::NoData, QStringLiteral("no data"));
}

// ---------------------------------------------------------------------------------------------
// Batch

struct LogbookStore::Batch::Impl {
    std::unique_ptr<LogbookEngine> engine;
    std::unique_ptr<EngineBatch> rows; // null when the logbook could not be opened
    QString openError;
    ColumnPlan plan; // the columns of the row before
    QVariantList stored;
};

LogbookStore::Batch::Batch(LogbookStore& store) : d(std::make_unique<Impl>())
{
    d->engine = store.engine();
    d->rows = d->engine->beginBatch();
    if (!d->rows) {
        d->openError = d->engine->lastError();
        store.failed(d->openError);
    }
}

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

bool LogbookStore::Batch::insertContact(const QList<ColumnValue>& values, QString* error,
                                        const QString& label)
{
    QString e;
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!d->rows)
        return fail(QStringLiteral("the logbook is not open"));
    if (d->rows->broken())
        return fail(QStringLiteral("the logbook stopped accepting rows"));
    if (!d->plan.fits(values))
        d->plan = planColumns(values);
    // Refused values never reach the engine, so a bad row costs nothing to the rows around it.
    if (!storedValues(d->plan, values, &d->stored, &e))
        return fail(e);
    if (!d->rows->insert(d->plan.names, d->stored, label, &e))
        return fail(e);
    return true;
}

bool LogbookStore::Batch::commit(QString* error)
{
    return !d->rows || d->rows->commit(error);
}

std::unique_ptr<LogbookStore::Batch> LogbookStore::beginBatch()
{
    return std::unique_ptr<Batch>(new Batch(*this));
}

// ---------------------------------------------------------------------------------------------
// Logbooks made and checked before use

bool LogbookStore::createLogbook(const QString& path, QString* error)
{
    QString ignored;
    QString* e = error ? error : &ignored;
    if (ServerAddress::isServer(path))
        return MariaDbEngine::createLogbook(path, e);
    return SqliteEngine::createLogbook(path, e);
}

LogbookStore::FileKind LogbookStore::inspectLogbookFile(const QString& path, QString* detail)
{
    return SqliteEngine::inspectFile(path, detail);
}

bool LogbookStore::makeLogbookOfEmptyFile(const QString& path, QString* error)
{
    return SqliteEngine::makeLogbookOfEmptyFile(path, error);
}

bool LogbookStore::serverLogbookExists(const QString& address, bool* exists, QString* error)
{
    return MariaDbEngine::logbookExists(address, exists, error);
}
