#include "core/LogbookStore.h"

#include "core/AccessMirror.h"

#include "app/Platform.h"
#include "core/ClientOptions.h"
#include "core/HrdColumns.h"
#include "core/LogbookValues.h"
#include "core/ServerAddress.h"
#include "core/ServerSchema.h"
#include "core/Session.h"
#include "core/SqliteLike.h"
#include "core/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <unistd.h>

#include <atomic>
#include <cmath>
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
// Connections

namespace {

std::atomic<quint64> g_connectionSerial{0};

// How long a statement waits for another program's write to end before it reports the logbook as
// locked: well beyond one commit step of an import running in another copy of the program.
constexpr int kBusyTimeoutMs = 15000;

QString engineText(const QSqlError& e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

/// One connection for one operation: opened on an existing logbook only, closed and removed at
/// its end. Queries made on it must be gone before it is.
class Connection {
public:
    Connection() : m_name(QStringLiteral("orvalog-logbook-%1").arg(++g_connectionSerial)) {}
    ~Connection()
    {
        if (m_db.isValid()) {
            m_db.close();
            m_db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Opens an existing logbook: a file (SQLite is never allowed to create one here, mode=rw) or a
    /// database on a server.
    bool open(const QString& path, QString* error)
    {
        if (ServerAddress::isServer(path))
            return openServer(path, true, error);
        const QFileInfo info(path);
        if (info.isDir()) {
            *error = QStringLiteral("unable to open database file: %1 is a folder, not a logbook file")
                         .arg(QDir::toNativeSeparators(path));
            return false;
        }
        if (path.trimmed().isEmpty() || !info.exists() || !info.isFile()) {
            *error = QStringLiteral("unable to open database file: %1 does not exist")
                         .arg(QDir::toNativeSeparators(path));
            return false;
        }
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        // A logbook this user may not write (the file, or the folder its journal files go into) is
        // opened for reading alone and as unchanging: SQLite then makes no side files, which in a
        // read-only folder it could not make (so even reading failed) and beside a read-only file it
        // would leave read-only (so saves failed once the file was writable again).
        const QByteArray file = QFile::encodeName(info.absoluteFilePath());
        const QByteArray folder = QFile::encodeName(info.absolutePath());
        const bool writable =
            ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) == 0;
        m_db.setDatabaseName(
            QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
            (writable ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=ro&immutable=1")));
        if (!m_db.open()) {
            *error = engineText(m_db.lastError());
            if (error->isEmpty())
                *error =
                    QStringLiteral("unable to open database file: %1").arg(QDir::toNativeSeparators(path));
            return false;
        }
        QSqlQuery pragma(m_db);
        pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // Each insert of a long import keeps a small statement journal; on disk it would cost a file
        // write per row.
        pragma.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
        SqliteLike::install(m_db); // searches ignore the case of every letter, not only of ASCII ones
        return true;
    }

    /// Logs into the server of a logbook address with the user's client options; with `useDatabase`
    /// the address's database is selected (it must exist). Each connection sets the session so
    /// that statements mean what they mean in Jet: double quotes delimit texts, a backslash is an
    /// ordinary character, a value that does not fit its column is refused rather than cut.
    bool openServer(const QString& path, bool useDatabase, QString* error, ServerAddress* address = nullptr)
    {
        ServerAddress a;
        if (!ServerAddress::parse(path, &a, error))
            return false;
        if (address)
            *address = a;
        m_server = true;
        const ClientOptions options = ClientOptions::read(QDir::homePath());
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        if (!m_db.isValid()) {
            *error = QStringLiteral("The MariaDB/MySQL driver of Qt (QMYSQL) is not installed.");
            return false;
        }
        m_db.setHostName(a.host);
        m_db.setPort(a.port > 0 ? a.port : (options.port > 0 ? options.port : 3306));
        if (useDatabase)
            m_db.setDatabaseName(a.database);
        if (!options.user.isEmpty())
            m_db.setUserName(options.user);
        m_db.setPassword(options.password);
        // A dead server or network answers with an error in seconds, not never.
        QStringList connectOptions = {QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"),
                                      QStringLiteral("MYSQL_OPT_READ_TIMEOUT=60"),
                                      QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=60")};
        // Option values that would break the driver's ';'-separated list are left out.
        auto addOption = [&](const char* key, const QString& value) {
            if (!value.isEmpty() && !value.contains(QLatin1Char(';')))
                connectOptions << QLatin1String(key) + QLatin1Char('=') + value;
        };
        if (a.host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            addOption("UNIX_SOCKET", options.socket);
        addOption("SSL_CA", options.sslCa);
        addOption("SSL_CERT", options.sslCert);
        addOption("SSL_KEY", options.sslKey);
        m_db.setConnectOptions(connectOptions.join(QLatin1Char(';')));
        if (!m_db.open()) {
            // The engine's words, and which logbook they are about.
            *error = engineText(m_db.lastError());
            *error = error->isEmpty() ? QStringLiteral("unable to log into %1").arg(path.trimmed())
                                      : QStringLiteral("%1 (logbook %2)").arg(*error, path.trimmed());
            for (const QString& note : options.notes)
                *error += QLatin1Char('\n') + note;
            return false;
        }
        QSqlQuery session(m_db);
        if (!session.exec(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_BACKSLASH_ESCAPES,"
                                         "NO_ENGINE_SUBSTITUTION,ERROR_FOR_DIVISION_BY_ZERO'"))) {
            *error = engineText(session.lastError());
            return false;
        }
        return true;
    }

    /// The dialect the program's statements are translated into on this connection.
    LogbookStore::SqlDialect dialect() const
    {
        return m_server ? LogbookStore::SqlDialect::MariaDb : LogbookStore::SqlDialect::Sqlite;
    }
    bool isServer() const { return m_server; }

    /// Creates the file (used by createLogbook alone).
    bool create(const QString& path, QString* error)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        if (!m_db.open()) {
            *error = engineText(m_db.lastError());
            return false;
        }
        return true;
    }

    QSqlDatabase& db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_server = false;
};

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

/// A value as a MariaDB literal that means the same in every SQL mode: texts as utf8mb4 bytes
/// in hexadecimal (nothing in them is ever read as SQL, whatever the server does with backslashes),
/// numbers as digits, NULL as NULL.
QString literalOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        return std::isfinite(d) ? QString::number(d, 'g', 17) : QStringLiteral("NULL");
    }
    default:
        return QStringLiteral("_utf8mb4 X'") + QString::fromLatin1(v.toString().toUtf8().toHex()) +
               QLatin1Char('\'');
    }
}

/// A query bind as such a literal.
QString serverLiteral(const QVariant& bind)
{
    return literalOf(LogbookValues::toBind(bind));
}

/// The statement with each '?' outside quotes and names replaced by its value's literal. False when
/// the places and the values do not match in number.
bool withLiterals(const QString& sql, const QVariantList& binds, QString* out, QString* error)
{
    out->clear();
    out->reserve(sql.size() + binds.size() * 24);
    qsizetype used = 0;
    bool tooFewValues = false;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar(); // a doubled quote closes and reopens: the same text either way
            *out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            *out += c;
        } else if (c == QLatin1Char('?')) {
            if (used == binds.size()) {
                tooFewValues = true;
                break;
            }
            *out += serverLiteral(binds[used++]);
        } else {
            *out += c;
        }
    }
    if (tooFewValues || used != binds.size()) {
        *error = QStringLiteral("the statement and its %1 values do not match").arg(binds.size());
        return false;
    }
    return true;
}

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

/// The file the queries run on: the logbook itself, or for an Access logbook its private SQLite copy.
QString readablePath(const QString& logbookPath, QString* error)
{
    if (AccessMirror::isAccessPath(logbookPath))
        return AccessMirror::mirrorFor(logbookPath, error);
    return logbookPath;
}

/// Access logbooks are never written on this system; anything else may be.
bool writable(const QString& logbookPath, QString* error)
{
    if (!AccessMirror::isAccessPath(logbookPath))
        return true;
    *error = AccessMirror::readOnlyMessage(logbookPath);
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The store

LogbookStore::LogbookStore(const Session& session, Prompter& prompter, QString title)
    : m_session(session), m_prompter(prompter), m_title(std::move(title))
{
}

LogbookStore::~LogbookStore() = default;

void LogbookStore::reportError(const QString& engineText)
{
    // SQLite's words for a change refused by a logbook opened for reading alone.
    if (engineText.contains(QLatin1String("readonly database"), Qt::CaseInsensitive) &&
        !ServerAddress::isServer(m_session.LogbookPath)) {
        m_prompter.message(QStringLiteral("The logbook %1 is read-only: nothing can be saved in it.\n(%2)")
                               .arg(QDir::toNativeSeparators(m_session.LogbookPath), engineText),
                           m_title, Prompter::Icon::Critical);
        return;
    }
    m_prompter.message(engineText, m_title, Prompter::Icon::Critical);
}

bool LogbookStore::forEach(const QString& sql, const QVariantList& binds,
                           const std::function<bool(const LogbookRow&)>& row, QStringList* columns)
{
    QString error;
    const QString path = readablePath(m_session.LogbookPath, &error);
    if (path.isEmpty() && !error.isEmpty()) {
        reportError(error);
        return false;
    }
    {
        Connection c;
        if (!c.open(path, &error)) {
            reportError(error);
            return false;
        }
        QSqlQuery q(c.db());
        q.setForwardOnly(true);
        bool done = false;
        if (c.isServer()) {
            // The server's prepared statements hand their whole result over at once; a plain
            // statement read forward streams it, so an export of a large log holds one row at a time.
            QString text;
            if (!withLiterals(translateJet(sql, c.dialect()), binds, &text, &error)) {
                reportError(error);
                return false;
            }
            done = q.exec(text);
        } else {
            if (!prepareAndBind(q, translateJet(sql, c.dialect()), binds, &error)) {
                reportError(error);
                return false;
            }
            done = q.exec();
        }
        if (!done) {
            reportError(engineText(q.lastError()));
            return false;
        }
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        QStringList names;
        names.reserve(n);
        for (int i = 0; i < n; ++i)
            names << rec.fieldName(i);
        const auto index = LogbookColumns::make(names);
        if (columns)
            *columns = index->names;
        bool stopped = false;
        while (q.next()) {
            QVector<QVariant> values(n);
            for (int i = 0; i < n; ++i)
                values[i] = q.value(i);
            if (!row(LogbookRow(index, std::move(values)))) {
                stopped = true;
                break;
            }
        }
        if (!stopped && q.lastError().isValid()) {
            reportError(engineText(q.lastError()));
            return false;
        }
    }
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
    if (!r.m_ok)
        r.m_rows.clear();
    return r;
}

bool LogbookStore::execute(const QString& sql, const QVariantList& binds)
{
    QString error;
    if (!writable(m_session.LogbookPath, &error)) {
        reportError(error);
        return false;
    }
    {
        Connection c;
        if (!c.open(m_session.LogbookPath, &error)) {
            reportError(error);
            return false;
        }
        QSqlQuery q(c.db());
        if (!prepareAndBind(q, translateJet(sql, c.dialect()), binds, &error)) {
            reportError(error);
            return false;
        }
        if (!q.exec()) {
            reportError(engineText(q.lastError()));
            return false;
        }
    }
    return true;
}

bool LogbookStore::insertContact(const QList<ColumnValue>& values)
{
    QStringList names;
    QVariantList stored;
    QString error;
    if (!storedValues(values, &names, &stored, &error)) {
        reportError(error);
        return false;
    }
    return execute(insertSql(names), stored);
}

bool LogbookStore::updateContact(const QList<ColumnValue>& values, qint64 key)
{
    QStringList names;
    QVariantList stored;
    QString error;
    if (!storedValues(values, &names, &stored, &error)) {
        reportError(error);
        return false;
    }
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
    // The pointer first, so the message is not shown under the hourglass.
    WaitCursor::restoreAll();
    m_prompter.message(QStringLiteral("no data"), m_title, Prompter::Icon::Information);
}

// ---------------------------------------------------------------------------------------------
// Batch

namespace {
/// InnoDB undoes the whole transaction, not the statement alone, after a deadlock, and after a lock
/// wait that ran out when the server is set to (innodb_rollback_on_timeout): either way the rows not
/// yet committed can no longer be counted on.
bool serverUndidTransaction(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("1213") || code == QLatin1String("1205");
}
} // namespace

namespace {

/// The INSERT of a plan's columns with named placeholders, ":v0" on: bound by position, QtSql builds
/// a placeholder name for every value of every row.
QString namedInsertSql(const QStringList& names, QStringList* marks)
{
    marks->clear();
    if (names.isEmpty())
        return insertSql(names);
    for (qsizetype i = 0; i < names.size(); ++i)
        *marks << QStringLiteral(":v%1").arg(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(kContactsTable), names.join(QStringLiteral(", ")),
             marks->join(QStringLiteral(", ")));
}

// Rows between two commits of the batch's own, a bound on one transaction only: the ADIF import
// commits by elapsed time, far sooner, and every commit writes each index page its rows touched.
constexpr int kBatchRows = 1 << 20;
// Pages the batch's connection may keep in memory (KiB). A long import inserts into every index of
// the table at random places; with the pages at hand the engine reads and writes them less often.
// Measured on 100,000 records: the default 2 MiB reads and writes pages over and over, while 64 MiB
// costs more in fresh memory than it saves.
constexpr int kBatchCacheKiB = 16 * 1024;

} // namespace

// Rows one INSERT carries to a server: one round trip and one statement for many rows.
constexpr int kServerGroupRows = 200;

struct LogbookStore::Batch::Impl {
    explicit Impl(LogbookStore& s) : store(s) {}
    // A server's rows waiting to be sent: the column list, each row's values as literals and its label.
    QStringList groupNames;
    QStringList groupTuples;
    QStringList groupLabels;
    QList<Refusal> refusals;
    bool flushGroup(QString* error);
    void lose(QString* error, const QString& why);
    LogbookStore& store;
    Connection connection;
    QHash<QString, QSqlQuery> prepared; // one statement per column list
    ColumnPlan plan;                    // the columns of the row before
    QSqlQuery* statement = nullptr;     // its statement (in `prepared`), once prepared
    QStringList marks;                  // the statement's placeholders
    QVariantList stored;
    bool open = false;
    bool broken = false;
    bool inTransaction = false;
    int pending = 0;
    qint64 committed = 0;
};

LogbookStore::Batch::Batch(LogbookStore& store) : d(std::make_unique<Impl>(store))
{
    QString error;
    d->open = writable(store.m_session.LogbookPath, &error) &&
              d->connection.open(store.m_session.LogbookPath, &error);
    if (!d->open) {
        store.reportError(error);
        return;
    }
    if (d->connection.db().driverName() == QLatin1String("QSQLITE")) {
        QSqlQuery pragma(d->connection.db());
        pragma.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kBatchCacheKiB));
    }
}

LogbookStore::Batch::~Batch()
{
    commit();
    d->statement = nullptr;
    d->prepared.clear();
}

bool LogbookStore::Batch::ok() const
{
    return d->open && !d->broken;
}

bool LogbookStore::Batch::defersRefusals() const
{
    return d->open && d->connection.isServer();
}

QList<LogbookStore::Batch::Refusal> LogbookStore::Batch::takeRefusals()
{
    return std::exchange(d->refusals, {});
}

qint64 LogbookStore::Batch::committedRows() const
{
    return d->committed;
}

namespace {
/// SQLite's refusals of one row (a constraint, a type, a value too large or out of range); any
/// other error is about the logbook itself (read-only, full disk, not a database, I/O) and stops the
/// batch, instead of being met again by every row after it.
bool refusesTheRowOnly(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok) & 0xFF;
    return ok && (code == 18 || code == 19 || code == 20 || code == 25);
}
} // namespace

/// The transaction is gone with every row not yet committed: the batch stops.
void LogbookStore::Batch::Impl::lose(QString* error, const QString& why)
{
    connection.db().rollback();
    inTransaction = false;
    pending = 0;
    broken = true;
    groupTuples.clear();
    groupLabels.clear();
    *error += QStringLiteral(" (the rows not yet committed were lost: %1)").arg(why);
}

/// Sends the waiting rows in one statement. When the server refuses it, nothing of it was stored: the
/// rows go again one by one, so the good ones are stored and the refused ones named.
bool LogbookStore::Batch::Impl::flushGroup(QString* error)
{
    if (groupTuples.isEmpty())
        return true;
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                             .arg(QLatin1String(kContactsTable), groupNames.join(QStringLiteral(", ")));
    // The transaction undone, or the connection gone (2006, 2013): nothing more can be stored.
    auto stopsTheBatch = [&](const QSqlError& e) {
        const QString code = e.nativeErrorCode();
        QString why;
        if (serverUndidTransaction(e))
            why = QStringLiteral("the server undid the transaction");
        else if (code == QLatin1String("2006") || code == QLatin1String("2013"))
            why = QStringLiteral("the connection to the server was lost");
        if (why.isEmpty())
            return false;
        *error = engineText(e);
        lose(error, why);
        return true;
    };
    QSqlQuery q(connection.db());
    if (q.exec(head + groupTuples.join(QLatin1Char(',')))) {
        groupTuples.clear();
        groupLabels.clear();
        return true;
    }
    if (stopsTheBatch(q.lastError()))
        return false;
    const QStringList tuples = std::exchange(groupTuples, {});
    const QStringList labels = std::exchange(groupLabels, {});
    for (qsizetype i = 0; i < tuples.size(); ++i) {
        if (q.exec(head + tuples[i]))
            continue;
        if (stopsTheBatch(q.lastError()))
            return false;
        refusals << Refusal{labels[i], engineText(q.lastError())};
    }
    return true;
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
    if (!d->open)
        return fail(QStringLiteral("the logbook is not open"));
    if (d->broken)
        return fail(QStringLiteral("the logbook stopped accepting rows"));

    if (!d->plan.fits(values)) {
        d->plan = planColumns(values);
        d->statement = nullptr;
    }
    // Refused values never reach the engine, so a bad row costs nothing to the rows around it.
    if (!storedValues(d->plan, values, &d->stored, &e))
        return fail(e);

    // A transaction or a statement of the batch's own that the engine refuses says the logbook
    // itself cannot take rows (not a database, no such table, locked): the batch stops.
    if (!d->inTransaction) {
        if (!d->connection.db().transaction()) {
            d->broken = true;
            return fail(engineText(d->connection.db().lastError()));
        }
        d->inTransaction = true;
    }
    if (d->connection.isServer()) {
        if (d->groupNames != d->plan.names) {
            if (!d->flushGroup(&e))
                return fail(e);
            d->groupNames = d->plan.names;
        }
        QString tuple = QStringLiteral("(");
        for (qsizetype i = 0; i < d->stored.size(); ++i) {
            if (i > 0)
                tuple += QLatin1Char(',');
            tuple += literalOf(d->stored[i]);
        }
        tuple += QLatin1Char(')');
        if (d->stored.isEmpty())
            tuple = QStringLiteral("()");
        d->groupTuples << tuple;
        d->groupLabels << label;
        if (d->groupTuples.size() >= kServerGroupRows && !d->flushGroup(&e))
            return fail(e);
        if (++d->pending >= kBatchRows && !commit(&e))
            return fail(e);
        return true;
    }
    if (!d->statement) {
        // A pointer into the table stays good until the next statement is added, and the next one is
        // added only on a change of columns, which sets the pointer anew.
        const QString sql = namedInsertSql(d->plan.names, &d->marks);
        auto it = d->prepared.find(sql);
        if (it == d->prepared.end()) {
            QSqlQuery q(d->connection.db());
            if (!q.prepare(sql)) {
                e = engineText(q.lastError());
                QString commitError;
                commit(&commitError);
                d->broken = true;
                return fail(e);
            }
            it = d->prepared.emplace(sql, std::move(q));
        }
        d->statement = &it.value();
    }
    QSqlQuery& q = *d->statement;
    for (qsizetype i = 0; i < d->stored.size(); ++i)
        q.bindValue(d->marks[i], d->stored[i]);
    if (!q.exec()) {
        e = engineText(q.lastError());
        if (d->connection.isServer() && serverUndidTransaction(q.lastError())) {
            // A commit now would succeed with nothing in it: the rows before this one are gone.
            d->connection.db().rollback();
            d->inTransaction = false;
            d->pending = 0;
            d->broken = true;
            e += QStringLiteral(" (the rows not yet committed were lost: the server undid the transaction)");
            return fail(e);
        }
        // The engine undoes the failed statement alone; commit the rows before it now, and if the
        // engine dropped the whole transaction (disk full, I/O error) say so and stop.
        const bool rowOnly = d->connection.isServer() || refusesTheRowOnly(q.lastError());
        QString commitError;
        if (!commit(&commitError)) {
            d->broken = true;
            e += QStringLiteral(" (the rows not yet committed were lost: %1)").arg(commitError);
        } else if (!rowOnly) {
            d->broken = true;
        }
        return fail(e);
    }
    if (++d->pending >= kBatchRows) {
        if (!commit(&e))
            return fail(e);
    }
    return true;
}

bool LogbookStore::Batch::commit(QString* error)
{
    if (!d->open || !d->inTransaction)
        return true;
    if (d->connection.isServer()) {
        QString e;
        if (!d->flushGroup(&e)) {
            if (error)
                *error = e;
            return false;
        }
    }
    d->inTransaction = false;
    const int rows = std::exchange(d->pending, 0);
    if (!d->connection.db().commit()) {
        d->broken = true;
        if (error)
            *error = engineText(d->connection.db().lastError());
        return false;
    }
    d->committed += rows;
    return true;
}

std::unique_ptr<LogbookStore::Batch> LogbookStore::beginBatch()
{
    return std::unique_ptr<Batch>(new Batch(*this));
}

// ---------------------------------------------------------------------------------------------
// A new logbook

namespace {

QString columnType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Integer:
        return QStringLiteral("INTEGER");
    case ColumnKind::Real:
        return QStringLiteral("REAL");
    case ColumnKind::DateTime:
        return QStringLiteral("DATETIME");
    case ColumnKind::Text:
        break;
    }
    // Jet compares texts without regard to case, in =, like and order by alike.
    return QStringLiteral("TEXT COLLATE NOCASE");
}

} // namespace

namespace {

/// The number of HRD tables in the address's database (0 or 1): the table name is matched without
/// regard to case, as servers on Windows store it in lower case.
bool countServerTables(QSqlQuery& q, const QString& database, qlonglong* count, QString* error,
                       QString* spelled = nullptr)
{
    if (!q.prepare(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                  "WHERE TABLE_SCHEMA = ? AND LOWER(TABLE_NAME) = LOWER(?)"))) {
        *error = engineText(q.lastError());
        return false;
    }
    q.addBindValue(database);
    q.addBindValue(QLatin1String(kContactsTable));
    if (!q.exec()) {
        *error = engineText(q.lastError());
        return false;
    }
    *count = 0;
    while (q.next()) {
        ++*count;
        if (spelled)
            *spelled = q.value(0).toString();
    }
    return true;
}

/// The statements that make an empty SQLite file a logbook: HRD's table and the indexes.
QStringList sqliteSchemaStatements()
{
    QStringList defs;
    for (const HrdColumn& col : HrdColumns::all()) {
        if (QLatin1String(col.name) == QLatin1String("COL_PRIMARY_KEY"))
            defs << QStringLiteral("COL_PRIMARY_KEY INTEGER PRIMARY KEY AUTOINCREMENT");
        else
            defs << col.qname() + QLatin1Char(' ') + columnType(col.kind);
    }
    const QString table = QLatin1String(kContactsTable);
    return {
        QStringLiteral("PRAGMA journal_mode=WAL"),
        QStringLiteral("BEGIN"),
        QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", "))),
        QStringLiteral("CREATE INDEX IDX_HRD_TIME_ON ON %1 (COL_TIME_ON)").arg(table),
        // The call history wants a call's newest contact: the time beside the call answers it from the
        // index alone, however often the station was worked.
        QStringLiteral("CREATE INDEX IDX_HRD_CALL ON %1 (COL_CALL, COL_TIME_ON)").arg(table),
        // A contest's score sums one day of one contest, and the bonus check asks whether a square
        // already earned a bonus: each index carries the second column its query narrows by.
        QStringLiteral("CREATE INDEX IDX_HRD_USER_DEFINED_0 ON %1 (COL_USER_DEFINED_0, COL_TIME_ON)")
            .arg(table),
        QStringLiteral("CREATE INDEX IDX_HRD_USER_DEFINED_2 ON %1 (COL_USER_DEFINED_2, COL_TEN_TEN)")
            .arg(table),
        QStringLiteral("CREATE INDEX IDX_HRD_CNTY ON %1 (COL_CNTY)").arg(table),
        QStringLiteral("COMMIT"),
    };
}

} // namespace

LogbookStore::FileKind LogbookStore::inspectLogbookFile(const QString& path, QString* detail)
{
    detail->clear();
    const QFileInfo info(path);
    if (info.isDir())
        return FileKind::Folder;
    if (!info.exists())
        return FileKind::Missing;
    if (info.size() == 0)
        return FileKind::EmptyDatabase; // SQLite reads an empty file as an empty database
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *detail = f.errorString();
        return FileKind::Unreadable;
    }
    // Every SQLite database file starts with these 16 bytes.
    if (f.read(16) != QByteArray("SQLite format 3", 16))
        return FileKind::NotDatabase;
    f.close();
    Connection c;
    QString error;
    if (!c.open(path, &error)) {
        *detail = error;
        return FileKind::Damaged;
    }
    QSqlQuery q(c.db());
    // A file cut short opens, and fails at its first page read: the schema reads every page of it.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        *detail = engineText(q.lastError());
        return FileKind::Damaged;
    }
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    if (tables.contains(QLatin1String(kContactsTable), Qt::CaseInsensitive)) {
        QSqlQuery check(c.db());
        if (!check.exec(QStringLiteral("PRAGMA quick_check(1)")) || !check.next() ||
            check.value(0).toString() != QLatin1String("ok")) {
            *detail = check.lastError().isValid() ? engineText(check.lastError()) : check.value(0).toString();
            return FileKind::Damaged;
        }
        return FileKind::Logbook;
    }
    if (!tables.isEmpty()) {
        *detail = tables.join(QStringLiteral(", "));
        return FileKind::OtherDatabase;
    }
    return FileKind::EmptyDatabase;
}

bool LogbookStore::makeLogbookOfEmptyFile(const QString& path, QString* error)
{
    QString detail;
    if (inspectLogbookFile(path, &detail) != FileKind::EmptyDatabase) {
        *error = QStringLiteral("%1 is not an empty database file").arg(QDir::toNativeSeparators(path));
        return false;
    }
    Connection c;
    if (!c.open(path, error))
        return false;
    QSqlQuery q(c.db());
    for (const QString& s : sqliteSchemaStatements()) {
        if (!q.exec(s)) {
            *error = engineText(q.lastError());
            q.exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

namespace {

/// The table on a server: in the address's database, which is made first when the server has none of
/// that name (and removed again when the table cannot be made in it).
bool createServerLogbook(const QString& path, QString* error)
{
    Connection c;
    ServerAddress a;
    if (!c.openServer(path, false, error, &a))
        return false;
    QSqlQuery q(c.db());
    auto engineFail = [&]() {
        *error = engineText(q.lastError());
        return false;
    };
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?")))
        return engineFail();
    q.addBindValue(a.database);
    if (!q.exec() || !q.next())
        return engineFail();
    const bool databaseExisted = q.value(0).toLongLong() > 0;
    // The name was checked to be a plain identifier; the backticks make it one whatever its letters.
    const QString db = QLatin1Char('`') + a.database + QLatin1Char('`');
    if (!databaseExisted &&
        !q.exec(
            QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(db)))
        return engineFail();
    if (!q.exec(QStringLiteral("USE %1").arg(db)))
        return engineFail();
    // Never over an existing table: it may be somebody's logbook.
    qlonglong tables = 0;
    if (!countServerTables(q, a.database, &tables, error))
        return false;
    if (tables > 0) {
        *error = QStringLiteral("the table %1 already exists in the database %2")
                     .arg(QLatin1String(kContactsTable), a.database);
        return false;
    }
    if (!q.exec(ServerSchema::createTableSql())) {
        engineFail();
        if (!databaseExisted)
            q.exec(QStringLiteral("DROP DATABASE %1").arg(db));
        return false;
    }
    return true;
}

} // namespace

bool LogbookStore::serverLogbookExists(const QString& address, bool* exists, QString* error)
{
    *exists = false;
    Connection c;
    ServerAddress a;
    if (!c.openServer(address, false, error, &a))
        return false;
    QSqlQuery q(c.db());
    qlonglong tables = 0;
    QString spelled;
    if (!countServerTables(q, a.database, &tables, error, &spelled))
        return false;
    if (tables > 0 && spelled != QLatin1String(kContactsTable)) {
        // A table moved from a Windows server keeps its lower-case name; a server on Linux tells
        // names apart by case unless it is told otherwise, and the program names the table as HRD does.
        if (!q.exec(QStringLiteral("SELECT @@lower_case_table_names")) || !q.next()) {
            *error = engineText(q.lastError());
            return false;
        }
        if (q.value(0).toInt() == 0) {
            *error = QStringLiteral("the database %1 holds the logbook table as %2; this server tells names "
                                    "apart by case, so rename it to %3 (RENAME TABLE %2 TO %3)")
                         .arg(a.database, spelled, QLatin1String(kContactsTable));
            return false;
        }
    }
    *exists = tables > 0;
    return true;
}

bool LogbookStore::createLogbook(const QString& path, QString* error)
{
    QString e;
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (ServerAddress::isServer(path))
        return createServerLogbook(path, error ? error : &e);
    const QFileInfo info(path);
    if (path.trimmed().isEmpty())
        return fail(QStringLiteral("no logbook path given"));
    // Never over an existing file: it may be somebody's logbook.
    if (info.exists())
        return fail(QStringLiteral("the file %1 already exists").arg(QDir::toNativeSeparators(path)));
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("unable to create the folder %1")
                        .arg(QDir::toNativeSeparators(info.absolutePath())));

    const QStringList statements = sqliteSchemaStatements();
    bool created = false;
    {
        Connection c;
        if (c.create(info.absoluteFilePath(), &e)) {
            created = true;
            QSqlQuery q(c.db());
            for (const QString& s : statements) {
                if (!q.exec(s)) {
                    e = engineText(q.lastError());
                    created = false;
                    break;
                }
            }
        }
    }
    if (!created) {
        // Only what this call made is removed; the check above proved nothing was there before.
        QFile::remove(info.absoluteFilePath());
        QFile::remove(info.absoluteFilePath() + QStringLiteral("-wal"));
        QFile::remove(info.absoluteFilePath() + QStringLiteral("-shm"));
        return fail(e);
    }
    return true;
}
