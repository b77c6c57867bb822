#include "core/SqliteEngine.h"

#include "core/HrdColumns.h"
#include "core/JetSql.h"
#include "core/LogbookValues.h"
#include "core/SettingsStore.h"
#include "core/SqliteLike.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

using EngineSupport::Connection;
using EngineSupport::engineText;

namespace {

// How long a statement waits for another program's write to end before it reports the logbook as
// locked: well beyond one commit step of an import running in another copy of the program.
constexpr int kBusyTimeoutMs = 15000;

// Pages the batch's connection may keep in memory (KiB). A long import inserts into every index of
// the table at random places; with the pages at hand the engine reads and writes them less often.
// Measured with 100,000 records into a logbook of 1,000,000: the default 2 MiB reads and writes pages
// over and over, 16 MiB still a fifth slower than 64 MiB.
constexpr int kBatchCacheKiB = 64 * 1024;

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

/// The statements that make an empty SQLite file a logbook: HRD's table and the indexes.
QStringList schemaStatements()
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
        // The call after its first "/" ("QQ1AB" of "I/QQ1AB"), for the calls that have one: the
        // history finds a station worked with a prefix by a range of this index, as it finds its
        // suffixed calls in the one above. An index on an expression, so HRD's table keeps its own
        // columns; only the calls with a "/" are in it, so it stays small.
        QStringLiteral("CREATE INDEX IDX_HRD_CALL_AFTER_PREFIX ON %1 "
                       "(upper(substr(COL_CALL, instr(COL_CALL, '/') + 1)), COL_TIME_ON) "
                       "WHERE instr(COL_CALL, '/') > 0")
            .arg(table),
        // A contest's score sums one day of one contest, and the bonus check asks whether a square
        // already earned a bonus: each index carries the second column its query narrows by.
        QStringLiteral("CREATE INDEX IDX_HRD_USER_DEFINED_0 ON %1 (COL_USER_DEFINED_0, COL_TIME_ON)")
            .arg(table),
        QStringLiteral("CREATE INDEX IDX_HRD_USER_DEFINED_2 ON %1 (COL_USER_DEFINED_2, COL_TEN_TEN)")
            .arg(table),
        QStringLiteral("CREATE INDEX IDX_HRD_CNTY ON %1 (COL_CNTY)").arg(table),
        // Whether a square is new on a band, in a contest or the log, asked at each locator typed.
        QStringLiteral(
            "CREATE INDEX IDX_HRD_BAND_SQUARE ON %1 (COL_BAND, COL_USER_DEFINED_2, COL_USER_DEFINED_0)")
            .arg(table),
        QStringLiteral("COMMIT"),
    };
}

/// SQLite's refusals of one row (a constraint, a type, a value too large or out of range); any
/// other error is about the logbook itself (read-only, full disk, not a database, I/O) and stops the
/// batch, instead of being met again by every row after it.
bool refusesTheRowOnly(int code)
{
    code &= 0xFF;
    return code == SQLITE_TOOBIG || code == SQLITE_CONSTRAINT || code == SQLITE_MISMATCH ||
           code == SQLITE_RANGE;
}

/// The connection's own SQLite handle: the batch runs its statements on it directly, without the
/// values' trip through QtSql's bindings.
sqlite3* handleOf(QSqlDatabase& db)
{
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

/// Binds one stored value (a text, an integer, a real or nothing) at `index`. The text is not copied:
/// the value must outlive the statement's run.
int bindValue(sqlite3_stmt* s, int index, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(s, index);
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(v.constData());
        if (text.isNull())
            return sqlite3_bind_null(s, index);
        return sqlite3_bind_text16(s, index, text.constData(), int(text.size() * sizeof(char16_t)),
                                   SQLITE_STATIC);
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return sqlite3_bind_int64(s, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(s, index, v.toDouble());
    default:
        break;
    }
    if (v.isNull())
        return sqlite3_bind_null(s, index);
    const QString text = v.toString();
    return sqlite3_bind_text16(s, index, text.constData(), int(text.size() * sizeof(char16_t)),
                               SQLITE_TRANSIENT);
}

/// The rows travel in groups, one INSERT of several rows a group: SQLite then runs one statement
/// where it would run many. A row SQLite refuses is known when its group is sent; the group then goes
/// again row by row, so the good rows are stored and the refused ones handed over with their labels.
class SqliteBatch : public EngineBatch {
public:
    bool open(const QString& path, QString* error)
    {
        if (!SqliteEngine::open(m_connection, path, error))
            return false;
        m_db = handleOf(db());
        if (!m_db) {
            *error = QStringLiteral("the SQLite driver of Qt gives no handle of its connection");
            return false;
        }
        sqlite3_exec(m_db, QByteArray("PRAGMA cache_size=-" + QByteArray::number(kBatchCacheKiB)).constData(),
                     nullptr, nullptr, nullptr);
        // Sorts (an index built after the rows) go to temporary files past the cache's size; a
        // statement's own journal stays in memory up to 64 KiB all the same.
        sqlite3_exec(m_db, "PRAGMA temp_store=FILE", nullptr, nullptr, nullptr);
        return true;
    }
    ~SqliteBatch() override
    {
        commit(nullptr);
        for (sqlite3_stmt* s : std::as_const(m_statements))
            sqlite3_finalize(s);
    }

    bool defersRefusals() const override { return true; }
    void expectRows(qint64 rows) override { m_expected = rows; }

    bool insert(const QStringList& names, const QVariantList& stored, const QString& label,
                QString* error) override
    {
        if (!beginRows(error))
            return false;
        if (m_expected >= 0 && !startBulk(error))
            return false;
        if (names != m_names) {
            if (!sendWaiting(error))
                return false;
            m_names = names;
            m_groupRows = std::clamp(kVariables / int(std::max<qsizetype>(names.size(), 1)), 1, kGroupRows);
        }
        m_rows.append(stored);
        m_labels.append(label);
        if (!rowTaken(error))
            return false;
        return m_rows.size() < m_groupRows || sendWaiting(error);
    }

protected:
    bool sendWaiting(QString* error) override
    {
        if (m_rows.isEmpty())
            return true;
        QString why;
        if (m_rows.size() > 1) {
            const int rc = run(m_rows.size(), 0, &why);
            if (rc == SQLITE_DONE) {
                clearGroup();
                return true;
            }
            if (!refusesTheRowOnly(rc))
                return stop(m_rows.size(), why, error);
        }
        // One by one: SQLite undid the refused group statement alone, the rows before it stay.
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const int rc = run(1, i, &why);
            if (rc == SQLITE_DONE)
                continue;
            if (!refusesTheRowOnly(rc))
                return stop(m_rows.size() - i, why, error);
            m_refusals << Refusal{m_labels[i], why};
        }
        clearGroup();
        return true;
    }

    bool finishTransaction(QString* error) override
    {
        // The indexes left out for the rows are built now, inside the same transaction: whatever
        // happens, the logbook never keeps its rows without them.
        // Each statement is the index's own text from the logbook's schema, run as SQLite reads a
        // schema: its first statement alone, whatever a foreign file may have put after it.
        while (!m_droppedIndexes.isEmpty()) {
            const QByteArray sql = m_droppedIndexes.takeFirst().toUtf8();
            sqlite3_stmt* s = nullptr;
            int rc = sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &s, nullptr);
            if (rc == SQLITE_OK && s)
                rc = sqlite3_step(s);
            const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(s);
            if (rc != SQLITE_DONE) {
                *error = why;
                m_droppedIndexes.clear();
                lose(error, QStringLiteral("an index of the logbook could not be built"));
                return false;
            }
        }
        m_oneTransaction = false;
        return true;
    }

private:
    // Rows to one INSERT, within SQLite's limit of values bound to one statement.
    static constexpr int kGroupRows = 64;
    static constexpr int kVariables = 32766;
    // A batch of at least this many rows per row already in the logbook builds the indexes after the
    // rows: building them anew sorts every row once, where inserting into them touches pages all over.
    static constexpr double kBulkShare = 0.5;

    /// Runs the statement of `rows` rows on the group's rows from `first`; SQLITE_DONE when stored,
    /// else SQLite's code with its words in `why`.
    int run(qsizetype rows, qsizetype first, QString* why)
    {
        sqlite3_stmt* s = statement(int(rows), why);
        if (!s)
            return sqlite3_errcode(m_db) == SQLITE_OK ? SQLITE_ERROR : sqlite3_errcode(m_db);
        int index = 1;
        int rc = SQLITE_OK;
        for (qsizetype r = first; r < first + rows && rc == SQLITE_OK; ++r)
            for (const QVariant& v : std::as_const(m_rows[r]))
                if ((rc = bindValue(s, index++, v)) != SQLITE_OK)
                    break;
        if (rc == SQLITE_OK)
            rc = sqlite3_step(s);
        if (rc != SQLITE_DONE)
            *why = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc;
    }

    sqlite3_stmt* statement(int rows, QString* why)
    {
        const QString key = QString::number(rows) + QLatin1Char(' ') + m_names.join(QLatin1Char(','));
        if (sqlite3_stmt* s = m_statements.value(key))
            return s;
        QString tuple = QStringLiteral("(");
        for (qsizetype i = 0; i < m_names.size(); ++i)
            tuple += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        tuple += QLatin1Char(')');
        QStringList tuples;
        for (int i = 0; i < rows; ++i)
            tuples << tuple;
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                   .arg(QLatin1String(kContactsTable), m_names.join(QStringLiteral(", ")),
                                        tuples.join(QLatin1Char(',')))
                                   .toUtf8();
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                               nullptr) != SQLITE_OK) {
            *why = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(s);
            return nullptr;
        }
        m_statements.insert(key, s);
        return s;
    }

    /// The logbook stopped taking rows while `unsent` rows of the group were not stored: they are
    /// not counted. Rows before them are committed when the transaction still stands, unless the
    /// batch is one transaction (a part of it would leave the indexes out).
    bool stop(qsizetype unsent, const QString& why, QString* error)
    {
        *error = why;
        untake(unsent);
        clearGroup();
        if (m_oneTransaction || sqlite3_get_autocommit(m_db)) {
            lose(error, m_oneTransaction ? QStringLiteral("the import is one transaction")
                                         : QStringLiteral("SQLite undid the transaction"));
            m_droppedIndexes.clear();
            return false;
        }
        QString commitError;
        if (!commit(&commitError))
            *error += QStringLiteral(" (the rows not yet committed were lost: %1)").arg(commitError);
        m_broken = true;
        return false;
    }

    void clearGroup()
    {
        m_rows.clear();
        m_labels.clear();
    }

    /// At the first row: when the rows to come are many against the logbook's, the indexes of the
    /// contacts go for the length of the transaction.
    bool startBulk(QString* error)
    {
        const qint64 expected = std::exchange(m_expected, -1);
        sqlite3_stmt* s = nullptr;
        qint64 existing = 0;
        QStringList names;
        QStringList creates;
        const QByteArray count = QByteArray("SELECT coalesce(max(rowid), 0) FROM ") + kContactsTable;
        const QByteArray indexes = QByteArray("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                              "tbl_name = '") +
                                   kContactsTable + "' COLLATE NOCASE AND sql IS NOT NULL";
        auto failed = [&] {
            *error = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(s);
            m_droppedIndexes.clear();
            lose(error, QStringLiteral("the logbook could not be read"));
            return false;
        };
        if (sqlite3_prepare_v2(m_db, count.constData(), -1, &s, nullptr) != SQLITE_OK ||
            sqlite3_step(s) != SQLITE_ROW)
            return failed();
        existing = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        s = nullptr;
        if (expected < kBulkShare * double(existing))
            return true;
        if (sqlite3_prepare_v2(m_db, indexes.constData(), -1, &s, nullptr) != SQLITE_OK)
            return failed();
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            creates << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        }
        if (rc != SQLITE_DONE)
            return failed();
        sqlite3_finalize(s);
        s = nullptr;
        m_oneTransaction = true;
        // The indexes are then built by sorting, in pieces of the page cache's size written to
        // temporary files (so the memory stays the same whatever the logbook's size), a second thread
        // sorting a piece while the first reads on.
        sqlite3_exec(m_db, "PRAGMA threads=2", nullptr, nullptr, nullptr);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QByteArray drop =
                "DROP INDEX \"" + names[i].toUtf8().replace('"', QByteArray("\"\"")) + '"';
            if (sqlite3_exec(m_db, drop.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return failed();
            m_droppedIndexes << creates[i];
        }
        return true;
    }

    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements; // by row count and columns
    QStringList m_names;                        // the columns of the group
    int m_groupRows = 1;                        // rows to a full group
    QList<QVariantList> m_rows;                 // the group's values, row by row
    QStringList m_labels;                       // and labels
    qint64 m_expected = -1;                     // rows announced, until the first row
    QStringList m_droppedIndexes;               // CREATE INDEX statements to run before the commit
};

} // namespace

SqliteEngine::SqliteEngine(QString path) : m_path(std::move(path)) {}

bool SqliteEngine::failWith(const QString& text)
{
    // SQLite's words for a change refused by a logbook opened for reading alone.
    if (text.contains(QLatin1String("readonly database"), Qt::CaseInsensitive))
        return fail(QStringLiteral("The logbook %1 is read-only: nothing can be saved in it.\n(%2)")
                        .arg(QDir::toNativeSeparators(m_path), text));
    return fail(text);
}

namespace {

enum class ReadOnlyOpen { Shared, Unchanging, Inconsistent };

// How a logbook this user may not write is opened for reading.
// Shared (mode=ro): SQLite reads the contacts its owner committed into the write-ahead log and
// takes its locks, so a read meets no half-made change; it needs the -wal and -shm files readable,
// or the folder writable to make them.
// Unchanging (immutable): nobody may write the file and no write-ahead log is open on it, so it
// cannot change under the read, and no side file is made: in a read-only folder none could be, and
// beside a read-only file one would be left read-only, failing saves once the file is writable again.
// Inconsistent: neither, so a read could see half of a change.
ReadOnlyOpen readOnlyOpen(const QByteArray& file, const QByteArray& folder)
{
    const QByteArray wal = file + "-wal";
    const QByteArray shm = file + "-shm";
    if (::access(wal.constData(), R_OK) == 0 && ::access(shm.constData(), R_OK) == 0)
        return ReadOnlyOpen::Shared;
    struct stat st {};
    const bool walThere = ::access(wal.constData(), F_OK) == 0;
    if (::stat(file.constData(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 && !walThere)
        return ReadOnlyOpen::Unchanging;
    // A logbook in rollback-journal mode needs no side file to be read with locks.
    char header[20] = {};
    if (FILE* f = std::fopen(file.constData(), "rb")) {
        const size_t n = std::fread(header, 1, sizeof header, f);
        std::fclose(f);
        if (n == sizeof header && header[18] == 1 && !walThere)
            return ReadOnlyOpen::Shared;
    }
    if (::access(folder.constData(), W_OK) == 0)
        return ReadOnlyOpen::Shared;
    return ReadOnlyOpen::Inconsistent;
}

} // namespace

bool SqliteEngine::open(Connection& connection, const QString& path, QString* error)
{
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
    QSqlDatabase& db = connection.add(QStringLiteral("QSQLITE"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const bool writable = ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) == 0;
    QString mode = QStringLiteral("?mode=rw"); // SQLite is never allowed to create the file here
    if (!writable) {
        const ReadOnlyOpen how = readOnlyOpen(file, folder);
        if (how == ReadOnlyOpen::Inconsistent) {
            *error = QStringLiteral(
                         "The logbook %1 cannot be read consistently from this account: it may be "
                         "changed by its owner while it is read, and its write-ahead files (%2-wal and "
                         "%2-shm) are not there or not readable, nor can they be made in the folder %3. "
                         "Let this account read those files or write in that folder, or read a copy of "
                         "the logbook.")
                         .arg(QDir::toNativeSeparators(path), info.fileName(),
                              QDir::toNativeSeparators(info.absolutePath()));
            return false;
        }
        mode = how == ReadOnlyOpen::Unchanging ? QStringLiteral("?mode=ro&immutable=1")
                                               : QStringLiteral("?mode=ro");
    }
    db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) + mode);
    if (!db.open()) {
        *error = engineText(db.lastError());
        if (error->isEmpty())
            *error = QStringLiteral("unable to open database file: %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // Each insert of a long import keeps a small statement journal; on disk it would cost a file
    // write per row.
    pragma.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    SqliteLike::install(handleOf(db)); // searches ignore the case of every letter, not only of ASCII ones
    return true;
}

bool SqliteEngine::forEach(const QString& jetSql, const QVariantList& binds, const RowHandler& row,
                           QStringList* columns)
{
    QString error;
    Connection c;
    if (!open(c, m_path, &error))
        return failWith(error);
    sqlite3* h = handleOf(c.db());
    if (!h)
        return failWith(QStringLiteral("the SQLite driver of Qt gives no handle of its connection"));
    // Read on SQLite's own handle: each value goes once from the engine's bytes to its QVariant.
    QVariantList bound; // the bound texts are not copied: they live until the statement is gone
    bound.reserve(binds.size());
    sqlite3_stmt* s = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(s); });
    const QByteArray sql = JetSql::translate(jetSql, JetSql::Dialect::Sqlite).toUtf8();
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
        return failWith(QString::fromUtf8(sqlite3_errmsg(h)));
    if (!s)
        return failWith(QStringLiteral("no statement in \"%1\"").arg(jetSql));
    if (binds.size() != sqlite3_bind_parameter_count(s))
        return failWith(QStringLiteral("Parameter count mismatch"));
    for (qsizetype i = 0; i < binds.size(); ++i) {
        bound.append(LogbookValues::toBind(binds[i]));
        if (bindValue(s, int(i + 1), bound.last()) != SQLITE_OK)
            return failWith(QString::fromUtf8(sqlite3_errmsg(h)));
    }
    const int n = sqlite3_column_count(s);
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i) {
        // As QtSql names a result's columns: without quotes, without a table name before a dot.
        QString name = QString::fromUtf8(sqlite3_column_name(s, i)).remove(QLatin1Char('"'));
        names << name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    }
    const auto index = LogbookColumns::make(names);
    if (columns)
        *columns = index->names;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QVector<QVariant> values(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER:
                values[i] = qlonglong(sqlite3_column_int64(s, i));
                break;
            case SQLITE_FLOAT:
                values[i] = sqlite3_column_double(s, i);
                break;
            case SQLITE_TEXT:
                values[i] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                              sqlite3_column_bytes(s, i));
                break;
            case SQLITE_BLOB:
                values[i] = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)),
                                       sqlite3_column_bytes(s, i));
                break;
            default:
                break; // NULL
            }
        }
        if (!row(LogbookRow(index, std::move(values))))
            return true;
    }
    if (rc != SQLITE_DONE)
        return failWith(QString::fromUtf8(sqlite3_errmsg(h)));
    return true;
}

bool SqliteEngine::execute(const QString& jetSql, const QVariantList& binds)
{
    QString error;
    Connection c;
    if (!open(c, m_path, &error))
        return failWith(error);
    QSqlQuery q(c.db());
    if (!EngineSupport::prepareAndBind(q, JetSql::translate(jetSql, JetSql::Dialect::Sqlite), binds, &error))
        return failWith(error);
    if (!q.exec())
        return failWith(engineText(q.lastError()));
    return true;
}

std::unique_ptr<EngineBatch> SqliteEngine::beginBatch()
{
    auto batch = std::make_unique<SqliteBatch>();
    QString error;
    if (!batch->open(m_path, &error)) {
        failWith(error);
        return nullptr;
    }
    return batch;
}

LogbookFileKind SqliteEngine::inspectFile(const QString& path, QString* detail)
{
    using FileKind = LogbookFileKind;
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
    if (!open(c, path, &error)) {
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

bool SqliteEngine::makeLogbookOfEmptyFile(const QString& path, QString* error)
{
    QString detail;
    if (inspectFile(path, &detail) != LogbookFileKind::EmptyDatabase) {
        *error = QStringLiteral("%1 is not an empty database file").arg(QDir::toNativeSeparators(path));
        return false;
    }
    Connection c;
    if (!open(c, path, error))
        return false;
    QSqlQuery q(c.db());
    for (const QString& s : schemaStatements()) {
        if (!q.exec(s)) {
            *error = engineText(q.lastError());
            q.exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

bool SqliteEngine::createLogbook(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (path.trimmed().isEmpty()) {
        *error = QStringLiteral("no logbook path given");
        return false;
    }
    // Never over an existing file: it may be somebody's logbook.
    if (info.exists()) {
        *error = QStringLiteral("the file %1 already exists").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!SettingsStore::makePrivateFolders(info.absolutePath())) {
        *error = QStringLiteral("unable to create the folder %1")
                     .arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    bool created = false;
    {
        Connection c;
        QSqlDatabase& db = c.add(QStringLiteral("QSQLITE"));
        db.setDatabaseName(info.absoluteFilePath());
        if (!db.open()) {
            *error = engineText(db.lastError());
        } else {
            created = true;
            QSqlQuery q(db);
            for (const QString& s : schemaStatements()) {
                if (!q.exec(s)) {
                    *error = engineText(q.lastError());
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
        return false;
    }
    return true;
}

bool SqliteEngine::addMissingIndexes(const QString& path, QString* error)
{
    Connection c;
    if (!open(c, path, error))
        return false;
    QSqlQuery q(c.db());
    // The new logbook's own index statements, each only where its index is not there yet.
    for (QString statement : schemaStatements()) {
        if (!statement.startsWith(QLatin1String("CREATE INDEX ")))
            continue;
        statement.replace(0, 13, QStringLiteral("CREATE INDEX IF NOT EXISTS "));
        if (!q.exec(statement)) {
            *error = engineText(q.lastError());
            return false;
        }
    }
    return true;
}

bool SqliteEngine::executeAll(const QList<LogbookStatement>& statements)
{
    QString error;
    Connection c;
    if (!open(c, m_path, &error))
        return failWith(error);
    QSqlQuery q(c.db());
    // Taken for writing at once: a transaction that first reads and later writes could find another
    // program's write in its way half done.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failWith(engineText(q.lastError()));
    for (const LogbookStatement& s : statements) {
        QSqlQuery step(c.db());
        if (!EngineSupport::prepareAndBind(step, JetSql::translate(s.sql, JetSql::Dialect::Sqlite), s.binds,
                                           &error) ||
            !step.exec()) {
            if (error.isEmpty())
                error = engineText(step.lastError());
            step.finish();
            q.exec(QStringLiteral("ROLLBACK"));
            return failWith(error);
        }
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        error = engineText(q.lastError());
        q.exec(QStringLiteral("ROLLBACK"));
        return failWith(error);
    }
    return true;
}

bool SqliteEngine::prepareLogTable(const QStringList& sortColumns, const QStringList& timeColumns)
{
    QString error;
    Connection c;
    if (!open(c, m_path, &error))
        return failWith(error);
    const QString table = QLatin1String(kContactsTable);
    QStringList wanted;
    for (const QString& column : sortColumns) {
        const HrdColumn* col = HrdColumns::find(column);
        if (!col)
            return fail(QStringLiteral("no column %1 in the logbook table").arg(column));
        wanted << QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_TABLE_%1 ON %2 (%1, COL_PRIMARY_KEY)")
                      .arg(col->qname(), table);
    }
    for (const QString& column : timeColumns) {
        const HrdColumn* col = HrdColumns::find(column);
        if (!col)
            return fail(QStringLiteral("no column %1 in the logbook table").arg(column));
        wanted << QStringLiteral(
                      "CREATE INDEX IF NOT EXISTS IDX_TABLE_T_%1 ON %2 (%1, COL_TIME_ON, COL_PRIMARY_KEY)")
                      .arg(col->qname(), table);
    }
    // Without declared types the old values keep their own kind of storage: put back, they are
    // the very bytes that were there.
    wanted << QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (EDIT_ID INTEGER, CONTACT_KEY INTEGER, "
                             "COLUMN_NAME TEXT, OLD_TEXT, OLD_INT, OLD_REAL, OLD_TIME)")
                  .arg(QLatin1String(kJournalTable));
    wanted << QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_JOURNAL_EDIT ON %1 (EDIT_ID, CONTACT_KEY)")
                  .arg(QLatin1String(kJournalTable));
    // A logbook that already has them all is not written (it may be one this user can only read).
    QSqlQuery names(c.db());
    QStringList present;
    if (names.exec(QStringLiteral("SELECT name FROM sqlite_master")))
        while (names.next())
            present << names.value(0).toString().toUpper();
    bool missing = !present.contains(QString::fromLatin1(kJournalTable).toUpper());
    for (const QString& column : sortColumns)
        missing = missing || !present.contains(QStringLiteral("IDX_TABLE_") + column.toUpper());
    for (const QString& column : timeColumns)
        missing = missing || !present.contains(QStringLiteral("IDX_TABLE_T_") + column.toUpper());
    if (!missing)
        return true;
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failWith(engineText(q.lastError()));
    for (const QString& s : std::as_const(wanted)) {
        if (!q.exec(s)) {
            error = engineText(q.lastError());
            q.exec(QStringLiteral("ROLLBACK"));
            return failWith(error);
        }
    }
    if (!q.exec(QStringLiteral("COMMIT")))
        return failWith(engineText(q.lastError()));
    return true;
}
