#include "core/SqliteEngine.h"

#include "core/HrdColumns.h"
#include "core/JetSql.h"
#include "core/SqliteLike.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <unistd.h>

using EngineSupport::Connection;
using EngineSupport::engineText;

namespace {

// How long a statement waits for another program's write to end before it reports the logbook as
// locked: well beyond one commit step of an import running in another copy of the program.
constexpr int kBusyTimeoutMs = 15000;

// Pages the batch's connection may keep in memory (KiB). A long import inserts into every index of
// the table at random places; with the pages at hand the engine reads and writes them less often.
// Measured on 100,000 records: the default 2 MiB reads and writes pages over and over, while 64 MiB
// costs more in fresh memory than it saves.
constexpr int kBatchCacheKiB = 16 * 1024;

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

/// SQLite's refusals of one row (a constraint, a type, a value too large or out of range); any
/// other error is about the logbook itself (read-only, full disk, not a database, I/O) and stops the
/// batch, instead of being met again by every row after it.
bool refusesTheRowOnly(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok) & 0xFF;
    return ok && (code == 18 || code == 19 || code == 20 || code == 25);
}

/// The INSERT of a row's columns with named placeholders, ":v0" on: bound by position, QtSql builds
/// a placeholder name for every value of every row.
QString namedInsertSql(const QStringList& names, QStringList* marks)
{
    marks->clear();
    if (names.isEmpty())
        return EngineSupport::insertSql(names);
    for (qsizetype i = 0; i < names.size(); ++i)
        *marks << QStringLiteral(":v%1").arg(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(kContactsTable), names.join(QStringLiteral(", ")),
             marks->join(QStringLiteral(", ")));
}

/// One prepared statement per column list, bound and run row by row.
class SqliteBatch : public EngineBatch {
public:
    bool open(const QString& path, QString* error)
    {
        if (!SqliteEngine::open(m_connection, path, error))
            return false;
        QSqlQuery pragma(db());
        pragma.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kBatchCacheKiB));
        return true;
    }
    ~SqliteBatch() override
    {
        commit(nullptr);
        m_statement = nullptr;
        m_prepared.clear();
    }

    bool insert(const QStringList& names, const QVariantList& stored, const QString& label,
                QString* error) override
    {
        Q_UNUSED(label); // SQLite refuses a row at once: the caller knows which
        if (!beginRows(error))
            return false;
        if (!m_statement || names != m_names) {
            // A pointer into the table stays good until the next statement is added, and the next one
            // is added only on a change of columns, which sets the pointer anew.
            const QString sql = namedInsertSql(names, &m_marks);
            auto it = m_prepared.find(sql);
            if (it == m_prepared.end()) {
                QSqlQuery q(db());
                if (!q.prepare(sql)) {
                    *error = engineText(q.lastError());
                    commit(nullptr);
                    m_broken = true;
                    return false;
                }
                it = m_prepared.emplace(sql, std::move(q));
            }
            m_statement = &it.value();
            m_names = names;
        }
        QSqlQuery& q = *m_statement;
        for (qsizetype i = 0; i < stored.size(); ++i)
            q.bindValue(m_marks[i], stored[i]);
        if (!q.exec()) {
            *error = engineText(q.lastError());
            // The engine undoes the failed statement alone; commit the rows before it now, and if the
            // engine dropped the whole transaction (disk full, I/O error) say so and stop.
            const bool rowOnly = refusesTheRowOnly(q.lastError());
            QString commitError;
            if (!commit(&commitError)) {
                m_broken = true;
                *error += QStringLiteral(" (the rows not yet committed were lost: %1)").arg(commitError);
            } else if (!rowOnly) {
                m_broken = true;
            }
            return false;
        }
        return rowTaken(error);
    }

private:
    QHash<QString, QSqlQuery> m_prepared; // one statement per column list
    QSqlQuery* m_statement = nullptr;     // the statement of the row before (in m_prepared)
    QStringList m_names;                  // its columns
    QStringList m_marks;                  // its placeholders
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
    // A logbook this user may not write (the file, or the folder its journal files go into) is
    // opened for reading alone and as unchanging: SQLite then makes no side files, which in a
    // read-only folder it could not make (so even reading failed) and beside a read-only file it
    // would leave read-only (so saves failed once the file was writable again).
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const bool writable = ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) == 0;
    // mode=rw: SQLite is never allowed to create the file here.
    db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       (writable ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=ro&immutable=1")));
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
    SqliteLike::install(db); // searches ignore the case of every letter, not only of ASCII ones
    return true;
}

bool SqliteEngine::forEach(const QString& jetSql, const QVariantList& binds, const RowHandler& row,
                           QStringList* columns)
{
    QString error;
    Connection c;
    if (!open(c, m_path, &error))
        return failWith(error);
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!EngineSupport::prepareAndBind(q, JetSql::translate(jetSql, JetSql::Dialect::Sqlite), binds, &error))
        return failWith(error);
    if (!q.exec())
        return failWith(engineText(q.lastError()));
    if (!EngineSupport::readRows(q, row, columns, &error))
        return failWith(error);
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
    if (!QDir().mkpath(info.absolutePath())) {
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
