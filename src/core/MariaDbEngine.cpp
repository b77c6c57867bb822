#include "core/MariaDbEngine.h"

#include "core/ClientOptions.h"
#include "core/JetSql.h"
#include "core/LogbookValues.h"
#include "core/ServerAddress.h"
#include "core/ServerSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

using EngineSupport::Connection;
using EngineSupport::engineText;

namespace {

// Rows one INSERT carries to the server: one round trip and one statement for many rows.
constexpr int kGroupRows = 200;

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
            *out += literalOf(LogbookValues::toBind(binds[used++]));
        } else {
            *out += c;
        }
    }
    if (tooFewValues || used != binds.size()) {
        *error = QCoreApplication::translate("MariaDbEngine", "the statement and its %1 values do not match")
                     .arg(binds.size());
        return false;
    }
    return true;
}

/// InnoDB undoes the whole transaction, not the statement alone, after a deadlock, and after a lock
/// wait that ran out when the server is set to (innodb_rollback_on_timeout): either way the rows not
/// yet committed can no longer be counted on.
bool serverUndidTransaction(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("1213") || code == QLatin1String("1205");
}

/// The number of HRD tables in the address's database (0 or 1): the table name is matched without
/// regard to case, as servers on Windows store it in lower case.
bool countTables(QSqlQuery& q, const QString& database, qlonglong* count, QString* error,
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

/// The rows travel in groups, one INSERT a group: a row the server refuses is known only when its
/// group is sent, and is then handed over as a refusal with its label.
class MariaDbBatch : public EngineBatch {
public:
    bool open(const QString& address, QString* error)
    {
        return MariaDbEngine::open(m_connection, address, true, error);
    }
    ~MariaDbBatch() override { commit(nullptr); }

    bool defersRefusals() const override { return true; }

    bool insert(const QStringList& names, const QVariantList& stored, const QString& label,
                QString* error) override
    {
        if (!beginRows(error))
            return false;
        if (m_groupNames != names) {
            if (!sendWaiting(error))
                return false;
            m_groupNames = names;
        }
        QString tuple = QStringLiteral("(");
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (i > 0)
                tuple += QLatin1Char(',');
            tuple += literalOf(stored[i]);
        }
        tuple += QLatin1Char(')');
        m_groupTuples << tuple;
        m_groupLabels << label;
        if (m_groupTuples.size() >= kGroupRows && !sendWaiting(error))
            return false;
        return rowTaken(error);
    }

protected:
    /// Sends the waiting rows in one statement. When the server refuses it, nothing of it was stored:
    /// the rows go again one by one, so the good ones are stored and the refused ones named.
    bool sendWaiting(QString* error) override
    {
        if (m_groupTuples.isEmpty())
            return true;
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                                 .arg(QLatin1String(kContactsTable), m_groupNames.join(QStringLiteral(", ")));
        // The transaction undone, or the connection gone (2006, 2013): nothing more can be stored.
        auto stopsTheBatch = [&](const QSqlError& e) {
            const QString code = e.nativeErrorCode();
            QString why;
            if (serverUndidTransaction(e))
                why = QCoreApplication::translate("MariaDbEngine", "the server undid the transaction");
            else if (code == QLatin1String("2006") || code == QLatin1String("2013"))
                why = QCoreApplication::translate("MariaDbEngine", "the connection to the server was lost");
            if (why.isEmpty())
                return false;
            *error = engineText(e);
            m_groupTuples.clear();
            m_groupLabels.clear();
            lose(error, why);
            return true;
        };
        QSqlQuery q(db());
        if (q.exec(head + m_groupTuples.join(QLatin1Char(',')))) {
            m_groupTuples.clear();
            m_groupLabels.clear();
            return true;
        }
        if (stopsTheBatch(q.lastError()))
            return false;
        const QStringList tuples = std::exchange(m_groupTuples, {});
        const QStringList labels = std::exchange(m_groupLabels, {});
        for (qsizetype i = 0; i < tuples.size(); ++i) {
            if (q.exec(head + tuples[i]))
                continue;
            if (stopsTheBatch(q.lastError()))
                return false;
            m_refusals << Refusal{labels[i], engineText(q.lastError())};
        }
        return true;
    }

private:
    // The rows waiting to be sent: the column list, each row's values as literals and its label.
    QStringList m_groupNames;
    QStringList m_groupTuples;
    QStringList m_groupLabels;
};

} // namespace

namespace {

// The engine's words; for a server that stopped answering (it hangs, or the network swallows the
// traffic), what that means for the operator first.
QString serverText(const QSqlError& e, const QString& address)
{
    const QString words = engineText(e);
    const QString code = e.nativeErrorCode();
    // CR_SERVER_GONE_ERROR, CR_SERVER_LOST: the client gave up waiting, or the server went away.
    if (code == QLatin1String("2006") || code == QLatin1String("2013"))
        return QCoreApplication::translate(
                   "MariaDbEngine",
                   "The server of the logbook %1 did not answer in time, and the operation was "
                   "stopped: check that the server runs and can be reached.\n(%2)")
            .arg(address.trimmed(), words);
    return words;
}

} // namespace

MariaDbEngine::MariaDbEngine(QString address) : m_address(std::move(address)) {}

bool MariaDbEngine::open(Connection& connection, const QString& address, bool useDatabase, QString* error,
                         ServerAddress* parsed)
{
    ServerAddress a;
    if (!ServerAddress::parse(address, &a, error))
        return false;
    if (parsed)
        *parsed = a;
    const ClientOptions options = ClientOptions::read(QDir::homePath());
    QSqlDatabase& db = connection.add(QStringLiteral("QMYSQL"));
    if (!db.isValid()) {
        *error = QCoreApplication::translate("MariaDbEngine",
                                             "The MariaDB/MySQL driver of Qt (QMYSQL) is not installed.");
        return false;
    }
    db.setHostName(a.host);
    db.setPort(a.port > 0 ? a.port : (options.port > 0 ? options.port : 3306));
    if (useDatabase)
        db.setDatabaseName(a.database);
    if (!options.user.isEmpty())
        db.setUserName(options.user);
    db.setPassword(options.password);
    // A dead server or network answers with an error in seconds, not never.
    const int readTimeout = options.readTimeout > 0 ? options.readTimeout : kReadTimeoutS;
    QStringList connectOptions = {
        QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1")
            .arg(options.connectTimeout > 0 ? options.connectTimeout : kConnectTimeoutS),
        QStringLiteral("MYSQL_OPT_READ_TIMEOUT=%1").arg(readTimeout),
        QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=%1")
            .arg(options.writeTimeout > 0 ? options.writeTimeout : kWriteTimeoutS)};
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
    db.setConnectOptions(connectOptions.join(QLatin1Char(';')));
    if (!db.open()) {
        // The engine's words, and which logbook they are about.
        *error = serverText(db.lastError(), address);
        if (error->isEmpty())
            *error =
                QCoreApplication::translate("MariaDbEngine", "unable to log into %1").arg(address.trimmed());
        else if (!error->contains(address.trimmed()))
            *error = QStringLiteral("%1 (logbook %2)").arg(*error, address.trimmed());
        for (const QString& note : options.notes)
            *error += QLatin1Char('\n') + note;
        return false;
    }
    // Double quotes delimit texts, a backslash is an ordinary character, a value that does not fit its
    // column is refused rather than cut: as in Jet.
    // A change that waits on another position's lock is given up by the server, in its words, before
    // the client stops waiting for the answer.
    QSqlQuery session(db);
    const int lockWait = std::max(1, readTimeout / 2);
    if (!session.exec(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_BACKSLASH_ESCAPES,"
                                     "NO_ENGINE_SUBSTITUTION,ERROR_FOR_DIVISION_BY_ZERO', "
                                     "SESSION innodb_lock_wait_timeout = %1, SESSION lock_wait_timeout = %1")
                          .arg(lockWait))) {
        *error = serverText(session.lastError(), address);
        if (!error->contains(address.trimmed()))
            *error = QStringLiteral("%1 (logbook %2)").arg(*error, address.trimmed());
        return false;
    }
    return true;
}

bool MariaDbEngine::forEach(const QString& jetSql, const QVariantList& binds, const RowHandler& row,
                            QStringList* columns)
{
    QString error;
    Connection c;
    if (!open(c, m_address, true, &error))
        return fail(error);
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    // The server's prepared statements hand their whole result over at once; a plain statement read
    // forward streams it, so an export of a large log holds one row at a time.
    QString text;
    if (!withLiterals(JetSql::translate(jetSql, JetSql::Dialect::MariaDb), binds, &text, &error))
        return fail(error);
    if (!q.exec(text))
        return fail(serverText(q.lastError(), m_address));
    if (!EngineSupport::readRows(q, row, columns, &error))
        return fail(error);
    return true;
}

bool MariaDbEngine::execute(const QString& jetSql, const QVariantList& binds)
{
    QString error;
    Connection c;
    if (!open(c, m_address, true, &error))
        return fail(error);
    QSqlQuery q(c.db());
    if (!EngineSupport::prepareAndBind(q, JetSql::translate(jetSql, JetSql::Dialect::MariaDb), binds, &error))
        return fail(error);
    if (!q.exec())
        return fail(serverText(q.lastError(), m_address));
    return true;
}

std::unique_ptr<EngineBatch> MariaDbEngine::beginBatch()
{
    auto batch = std::make_unique<MariaDbBatch>();
    QString error;
    if (!batch->open(m_address, &error)) {
        fail(error);
        return nullptr;
    }
    return batch;
}

bool MariaDbEngine::createLogbook(const QString& address, QString* error)
{
    Connection c;
    ServerAddress a;
    if (!open(c, address, false, error, &a))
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
    if (!countTables(q, a.database, &tables, error))
        return false;
    if (tables > 0) {
        *error =
            QCoreApplication::translate("MariaDbEngine", "the table %1 already exists in the database %2")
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

bool MariaDbEngine::logbookExists(const QString& address, bool* exists, QString* error)
{
    *exists = false;
    Connection c;
    ServerAddress a;
    if (!open(c, address, false, error, &a))
        return false;
    QSqlQuery q(c.db());
    qlonglong tables = 0;
    QString spelled;
    if (!countTables(q, a.database, &tables, error, &spelled))
        return false;
    if (tables > 0 && spelled != QLatin1String(kContactsTable)) {
        // A table moved from a Windows server keeps its lower-case name; a server on Linux tells
        // names apart by case unless it is told otherwise, and the program names the table as HRD does.
        if (!q.exec(QStringLiteral("SELECT @@lower_case_table_names")) || !q.next()) {
            *error = engineText(q.lastError());
            return false;
        }
        if (q.value(0).toInt() == 0) {
            *error =
                QCoreApplication::translate(
                    "MariaDbEngine", "the database %1 holds the logbook table as %2; this server tells names "
                                     "apart by case, so rename it to %3 (RENAME TABLE %2 TO %3)")
                    .arg(a.database, spelled, QLatin1String(kContactsTable));
            return false;
        }
    }
    *exists = tables > 0;
    return true;
}

bool MariaDbEngine::executeAll(const QList<LogbookStatement>& statements)
{
    QString error;
    Connection c;
    if (!open(c, m_address, true, &error))
        return fail(error);
    if (!c.db().transaction())
        return fail(engineText(c.db().lastError()));
    for (const LogbookStatement& s : statements) {
        QSqlQuery q(c.db());
        if (!EngineSupport::prepareAndBind(q, JetSql::translate(s.sql, JetSql::Dialect::MariaDb), s.binds,
                                           &error) ||
            !q.exec()) {
            if (error.isEmpty())
                error = engineText(q.lastError());
            q.finish();
            c.db().rollback();
            return fail(error);
        }
    }
    if (!c.db().commit()) {
        error = engineText(c.db().lastError());
        c.db().rollback();
        return fail(error);
    }
    return true;
}

bool MariaDbEngine::prepareLogTable(const QStringList& sortColumns, const QStringList& timeColumns)
{
    QString error;
    Connection c;
    if (!open(c, m_address, true, &error))
        return fail(error);
    const QString table = QLatin1String(kContactsTable);
    QSqlQuery q(c.db());
    for (const QString& column : sortColumns) {
        const QString type = ServerSchema::columnType(column);
        if (type.isEmpty())
            return fail(QCoreApplication::translate("MariaDbEngine", "no column %1 in the logbook table")
                            .arg(column));
        // A long text is indexed by its start: enough to find the first rows of a sort.
        const QString part = type.contains(QLatin1String("TEXT")) ? QStringLiteral("(64)") : QString();
        if (!q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_TABLE_%1 ON %2 (%1%3, COL_PRIMARY_KEY)")
                        .arg(column, table, part)))
            return fail(engineText(q.lastError()));
    }
    for (const QString& column : timeColumns) {
        if (ServerSchema::columnType(column).isEmpty())
            return fail(QCoreApplication::translate("MariaDbEngine", "no column %1 in the logbook table")
                            .arg(column));
        if (!q.exec(QStringLiteral(
                        "CREATE INDEX IF NOT EXISTS IDX_TABLE_T_%1 ON %2 (%1, COL_TIME_ON, COL_PRIMARY_KEY)")
                        .arg(column, table)))
            return fail(engineText(q.lastError()));
    }
    // The old values keep the server type of their column's kind, so they go back unchanged.
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (EDIT_ID BIGINT, CONTACT_KEY BIGINT, "
                               "COLUMN_NAME VARCHAR(64), OLD_TEXT LONGTEXT, OLD_INT BIGINT, OLD_REAL DOUBLE, "
                               "OLD_TIME DATETIME, INDEX IDX_JOURNAL_EDIT (EDIT_ID, CONTACT_KEY))")
                    .arg(QLatin1String(kJournalTable))))
        return fail(engineText(q.lastError()));
    return true;
}
