/*
 * Gives the logbook engines their common ground: a named connection, binding and reading through
 * Qt's SQL classes, and default answers an engine may override. A batch opens its transaction in
 * beginRows, counts rows in rowTaken and ends the transaction in commit, after which beginRows
 * opens another. m_pending counts the rows of the open transaction and m_committed those of
 * successful commits; m_broken is set when starting or committing fails or rows are lost.
 */
#include "core/LogbookEngine.h"

#include "core/LogbookValues.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace {

// Makes each connection name unique, also when connections are made in several threads: Qt
// replaces a connection added again under the same name.
std::atomic<quint64> g_connectionSerial{0};

// Rows between two commits of the batch's own, a bound on one transaction only: the ADIF import
// commits by elapsed time, far sooner, and every commit writes each index page its rows touched.
constexpr int kBatchRows = 1 << 20;

} // namespace

namespace EngineSupport {

QString engineText(const QSqlError& e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

Connection::Connection() : m_name(QStringLiteral("orvalog-logbook-%1").arg(++g_connectionSerial)) {}

Connection::~Connection()
{
    if (m_db.isValid()) {
        m_db.close();
        // Qt wants no QSqlDatabase left in use when its connection is removed, so the member is
        // emptied first. Queries on the connection must be gone by then too.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
}

QSqlDatabase& Connection::add(const QString& driver)
{
    m_db = QSqlDatabase::addDatabase(driver, m_name);
    return m_db;
}

bool prepareAndBind(QSqlQuery& q, const QString& sql, const QVariantList& binds, QString* error)
{
    if (!q.prepare(sql)) {
        *error = engineText(q.lastError());
        return false;
    }
    for (const QVariant& b : binds)
        q.addBindValue(LogbookValues::toBind(b));
    return true;
}

// The query must have been executed already. The column names are given out even when no row
// follows.
bool readRows(QSqlQuery& q, const std::function<bool(const LogbookRow&)>& row, QStringList* columns,
              QString* error)
{
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << rec.fieldName(i);
    const auto index = LogbookColumns::make(names);
    if (columns)
        *columns = index->names;
    while (q.next()) {
        QVector<QVariant> values(n);
        for (int i = 0; i < n; ++i)
            values[i] = q.value(i);
        // The handler ends the reading early by returning false; that is a success, not an error.
        if (!row(LogbookRow(index, std::move(values))))
            return true;
    }
    // next() returns false both at the end and on a failure; lastError tells them apart.
    if (q.lastError().isValid()) {
        *error = engineText(q.lastError());
        return false;
    }
    return true;
}

QString insertSql(const QStringList& names)
{
    const QString table = QLatin1String(kContactsTable);
    if (names.isEmpty())
        return QStringLiteral("INSERT INTO %1 (COL_PRIMARY_KEY) VALUES (NULL)")
            .arg(table); // every engine's "next key"
    QStringList marks;
    marks.fill(QStringLiteral("?"), names.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace EngineSupport

using EngineSupport::engineText;

namespace {

// A row of forEach seen as a raw row: the kinds and bytes are made from its values.
class ValueRawRow final : public LogbookRawRow {
public:
    // Holds only a reference, so it must not outlive the row; forEachRaw makes one for each
    // handler call.
    explicit ValueRawRow(const LogbookRow& row) : m_row(row), m_utf8(row.columnCount()) {}
    int columnCount() const override { return m_row.columnCount(); }
    Kind kind(int position) const override
    {
        const QVariant v = m_row.value(position);
        if (!v.isValid() || v.isNull())
            return Kind::Null;
        switch (v.typeId()) {
        case QMetaType::LongLong:
            return Kind::Integer;
        case QMetaType::Double:
            return Kind::Real;
        case QMetaType::QByteArray:
            return Kind::Blob;
        default:
            return Kind::Text;
        }
    }
    QByteArrayView utf8(int position) const override
    {
        if (position < 0 || position >= m_utf8.size() || kind(position) != Kind::Text)
            return {};
        // The view returned only points at the bytes, so they are made when first asked for and
        // kept in this object.
        QByteArray& bytes = m_utf8[position];
        if (bytes.isNull())
            bytes = m_row.text(position).toUtf8();
        return bytes;
    }
    QVariant value(int position) const override { return m_row.value(position); }
    QString text(int position) const override { return m_row.text(position); }

private:
    const LogbookRow& m_row;
    mutable QVector<QByteArray> m_utf8;
};

} // namespace

bool LogbookEngine::forEachRaw(const QString& jetSql, const QVariantList& binds, const RawRowHandler& row,
                               QStringList* columns)
{
    return forEach(
        jetSql, binds, [&](const LogbookRow& r) { return row(ValueRawRow(r)); }, columns);
}

bool EngineBatch::beginRows(QString* error)
{
    if (m_inTransaction)
        return true;
    if (!db().transaction()) {
        m_broken = true;
        *error = engineText(db().lastError());
        return false;
    }
    m_inTransaction = true;
    return true;
}

bool EngineBatch::rowTaken(QString* error)
{
    // With m_oneTransaction set, the count alone never commits, however many rows are pending.
    if (++m_pending >= kBatchRows && !m_oneTransaction)
        return commit(error);
    return true;
}

bool EngineBatch::commit(QString* error)
{
    if (!m_inTransaction)
        return true;
    QString e;
    // Both steps run while the transaction is still open; if either fails, no commit is tried.
    if (!sendWaiting(&e)) {
        if (error)
            *error = e;
        return false;
    }
    if (!finishTransaction(&e)) {
        if (error)
            *error = e;
        return false;
    }
    m_inTransaction = false;
    // The count is taken out before the commit and added to m_committed only after it succeeds, so
    // a failed commit adds no rows.
    const qint64 rows = std::exchange(m_pending, 0);
    if (!db().commit()) {
        m_broken = true;
        if (error)
            *error = engineText(db().lastError());
        return false;
    }
    m_committed += rows;
    return true;
}

bool EngineBatch::commitStep(QString* error)
{
    // Within one long transaction a step only calls sendWaiting; ending the transaction is left to
    // commit.
    if (m_oneTransaction)
        return sendWaiting(error);
    return commit(error);
}

// Unlike commit, this needs a non-null error: the reason is appended to the text already there.
void EngineBatch::lose(QString* error, const QString& why)
{
    db().rollback();
    m_inTransaction = false;
    m_pending = 0;
    m_oneTransaction = false;
    m_broken = true;
    *error +=
        QCoreApplication::translate("LogbookEngine", " (the rows not yet committed were lost: %1)").arg(why);
}

// Refuses by default, so an engine that can write must override it.
bool LogbookEngine::executeAll(const QList<LogbookStatement>& statements)
{
    Q_UNUSED(statements);
    return fail(QCoreApplication::translate("LogbookEngine", "this logbook cannot be changed"));
}

bool LogbookEngine::prepareLogTable(const QStringList& sortColumns, const QStringList& timeColumns)
{
    Q_UNUSED(sortColumns);
    Q_UNUSED(timeColumns);
    return true;
}

LogbookCondition LogbookEngine::callContains(const QString& text, const Progress& progress)
{
    Q_UNUSED(progress);
    // The text travels as a bound value, not as part of the SQL: ABC is bound as %ABC%, which
    // matches it anywhere in the call.
    return {QStringLiteral("COL_CALL like ?"), {QLatin1Char('%') + text + QLatin1Char('%')}};
}
