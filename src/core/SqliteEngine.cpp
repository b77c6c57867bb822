#include "core/SqliteEngine.h"

#include "core/HrdColumns.h"
#include "core/JetSql.h"
#include "core/LogbookValues.h"
#include "core/SettingsStore.h"
#include "core/SqliteCallIndex.h"
#include "core/SqliteLike.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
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
    return QStringList{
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
               QStringLiteral("CREATE INDEX IDX_HRD_BAND_SQUARE ON %1 (COL_BAND, COL_USER_DEFINED_2, "
                              "COL_USER_DEFINED_0)")
                   .arg(table),
           } +
           SqliteCallIndex::schemaStatements() + QStringList{QStringLiteral("COMMIT")};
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

/// Room for the UTF-8 form of the texts bound to one run of a statement, made once for all of them:
/// SQLite keeps its texts in UTF-8, so a text bound so is taken as it is, where a UTF-16 one would be
/// converted, and allocated, value by value inside SQLite.
class Utf8Room {
public:
    /// Makes room for the texts of `values`; what was put before is gone.
    void prepare(const QVariantList& values)
    {
        reset();
        prepare(values.constBegin(), values.constEnd());
    }
    template <class It> void prepare(It from, It to)
    {
        qsizetype need = 0;
        for (It v = from; v != to; ++v)
            if (v->typeId() == QMetaType::QString)
                need += 3 * (static_cast<const QString*>(v->constData())->size() + 1);
        add(need);
    }
    void reset()
    {
        m_used = 0;
        m_need = 0;
    }
    void add(qsizetype need)
    {
        m_need += need;
        if (m_bytes.size() < m_need)
            m_bytes.resize(m_need);
    }
    /// The text in UTF-8, in room made by prepare(): it stays where it is until the next prepare().
    QByteArrayView put(QStringView text)
    {
        char* start = m_bytes.data() + m_used;
        char* end = m_encoder.appendToBuffer(start, text);
        m_used = end - m_bytes.data();
        return QByteArrayView(start, end - start);
    }

private:
    QByteArray m_bytes;
    qsizetype m_used = 0;
    qsizetype m_need = 0;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

/// Binds one stored value (a text, an integer, a real or nothing) at `index`. A text goes in UTF-8
/// through `room`, which must have been prepared for it and outlive the statement's run.
int bindValue(sqlite3_stmt* s, int index, const QVariant& v, Utf8Room& room)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(s, index);
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(v.constData());
        if (text.isNull())
            return sqlite3_bind_null(s, index);
        const QByteArrayView bytes = room.put(text);
        return sqlite3_bind_text(s, index, bytes.data(), int(bytes.size()), SQLITE_STATIC);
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

/// The rows travel in groups of kGroupRows rows, one INSERT a group. A row SQLite refuses is known
/// when its group is sent; the group then goes again row by row, so the good rows are stored and the
/// refused ones handed over with their labels.
class SqliteBatch : public EngineBatch {
public:
    bool open(const QString& path, QString* error)
    {
        if (!SqliteEngine::open(m_connection, path, error))
            return false;
        m_db = handleOf(db());
        if (!m_db) {
            *error = QCoreApplication::translate("SqliteEngine",
                                                 "the SQLite driver of Qt gives no handle of its connection");
            return false;
        }
        sqlite3_exec(m_db, QByteArray("PRAGMA cache_size=-" + QByteArray::number(kBatchCacheKiB)).constData(),
                     nullptr, nullptr, nullptr);
        // Sorts (an index built after the rows) go to temporary files past the cache's size; a
        // statement's own journal stays in memory up to 64 KiB all the same.
        sqlite3_exec(m_db, "PRAGMA temp_store=FILE", nullptr, nullptr, nullptr);
        // The write-ahead log is copied into the logbook once, when the batch ends, instead of at every
        // commit: each step's commit would otherwise copy and sync the pages it wrote, and a long
        // import writes the same index pages step after step. Readers find the rows in the log.
        sqlite3_exec(m_db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
        m_nullForMissing = noColumnHasADefault();
        return true;
    }
    ~SqliteBatch() override
    {
        commit(nullptr);
        // Without waiting for a reader: what one still reads is copied by the next checkpoint.
        if (m_db)
            sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        for (sqlite3_stmt* s : std::as_const(m_statements))
            sqlite3_finalize(s);
    }

    bool defersRefusals() const override { return true; }
    void expectRows(qint64 rows) override { m_expected = rows; }

    bool insert(const QStringList& names, const QVariantList& stored, const QString& label,
                QString* error) override
    {
        // Whether the logbook has the whole call index is asked before the transaction, so that its
        // first statement is a write (which waits for another program's write to end).
        const bool callIndex = !m_inTransaction && SqliteCallIndex::present(m_db);
        if (!beginRows(error))
            return false;
        if (callIndex && !suspendCallIndex(error))
            return false;
        if (m_expected >= 0 && !startBulk(error))
            return false;
        // A row with a key of its own may go below the keys the call index takes at the end.
        if (m_callIndexAfter >= 0 && names.contains(QLatin1String("COL_PRIMARY_KEY"), Qt::CaseInsensitive) &&
            !(sendWaiting(error) && resumeCallIndex(error)))
            return false;
        if (names == m_names) {
            m_rows.append(stored);
        } else if (const QVector<int>* places = m_nullForMissing ? placesOf(names) : nullptr) {
            // A row of other columns joins the group: each row gives NULL to the columns it does not
            // name, which is what the logbook gives them when a row leaves them out.
            if (m_rows.size() >= m_groupRows && !sendWaiting(error))
                return false;
            QVariantList row(m_names.size());
            for (qsizetype i = 0; i < stored.size(); ++i)
                row[(*places)[i]] = stored[i];
            m_rows.append(std::move(row));
        } else {
            if (!sendWaiting(error))
                return false;
            m_names = names;
            m_groupRows = groupRows();
            m_rows.append(stored);
        }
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
        if (m_callIndexAfter >= 0 && !resumeCallIndex(error))
            return false;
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
                lose(error, QCoreApplication::translate("SqliteEngine",
                                                        "an index of the logbook could not be built"));
                return false;
            }
        }
        m_oneTransaction = false;
        return true;
    }

private:
    // Rows to one INSERT, within SQLite's limit of values bound to one statement. One: a statement
    // of several rows keeps a statement journal, a copy of every page it changes that the logbook
    // had before it, so that it can be undone alone; inserting into the indexes of a large logbook,
    // that copying was a fifth of the import. A statement of one row needs none.
    static constexpr int kGroupRows = 1;
    static constexpr int kVariables = 32766;
    // A batch of at least this many rows per row already in the logbook builds the indexes after the
    // rows: building them anew sorts every row once, where inserting into them touches pages all over.
    static constexpr double kBulkShare = 0.5;

    /// The transaction's rows go in without the call index's trigger, which costs each row twice
    /// what the index takes for all of them at the commit. Rows get keys above the logbook's
    /// highest (one with a key of its own brings the trigger back at once).
    bool suspendCallIndex(QString* error)
    {
        m_callIndexAfter = -1;
        qint64 after = 0;
        if (!SqliteCallIndex::suspend(m_db, &after, error)) {
            // Nothing is stored yet: the logbook takes no rows.
            db().rollback();
            m_inTransaction = false;
            m_broken = true;
            return false;
        }
        m_callIndexAfter = after;
        return true;
    }

    /// The call index takes the transaction's rows (all above m_callIndexAfter) at once, and its
    /// trigger again takes the rows to come.
    bool resumeCallIndex(QString* error)
    {
        const qint64 after = std::exchange(m_callIndexAfter, -1);
        if (SqliteCallIndex::resume(m_db, after, error))
            return true;
        m_droppedIndexes.clear();
        lose(error, QCoreApplication::translate("SqliteEngine", "the call index could not take the rows"));
        return false;
    }

    /// Runs the statement of `rows` rows on the group's rows from `first`; SQLITE_DONE when stored,
    /// else SQLite's code with its words in `why`.
    int run(qsizetype rows, qsizetype first, QString* why)
    {
        sqlite3_stmt* s = statement(int(rows), why);
        if (!s)
            return sqlite3_errcode(m_db) == SQLITE_OK ? SQLITE_ERROR : sqlite3_errcode(m_db);
        m_room.reset();
        for (qsizetype r = first; r < first + rows; ++r)
            m_room.prepare(m_rows[r].constBegin(), m_rows[r].constEnd());
        int index = 1;
        int rc = SQLITE_OK;
        for (qsizetype r = first; r < first + rows && rc == SQLITE_OK; ++r) {
            for (const QVariant& v : std::as_const(m_rows[r]))
                if ((rc = bindValue(s, index++, v, m_room)) != SQLITE_OK)
                    break;
            // A row made before the group took more columns gives them NULL.
            for (qsizetype i = m_rows[r].size(); i < m_names.size() && rc == SQLITE_OK; ++i)
                rc = sqlite3_bind_null(s, index++);
        }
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
        // The statement of the row before, most often: its columns are the same list.
        if (m_last && rows == m_lastRows && m_names == m_lastNames)
            return m_last;
        const QString key = QString::number(rows) + QLatin1Char(' ') + m_names.join(QLatin1Char(','));
        if (sqlite3_stmt* s = m_statements.value(key))
            return remember(rows, s);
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
        return remember(rows, s);
    }

    sqlite3_stmt* remember(int rows, sqlite3_stmt* s)
    {
        m_last = s;
        m_lastRows = rows;
        m_lastNames = m_names;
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
            lose(error, m_oneTransaction
                            ? QCoreApplication::translate("SqliteEngine", "the import is one transaction")
                            : QCoreApplication::translate("SqliteEngine", "SQLite undid the transaction"));
            m_droppedIndexes.clear();
            m_callIndexAfter = -1; // the transaction undone brought the trigger back
            return false;
        }
        QString commitError;
        if (!commit(&commitError))
            *error +=
                QCoreApplication::translate("SqliteEngine", " (the rows not yet committed were lost: %1)")
                    .arg(commitError);
        m_broken = true;
        return false;
    }

    bool noColumnHasADefault()
    {
        sqlite3_stmt* s = nullptr;
        const QByteArray sql = QByteArray("SELECT count(*) FROM pragma_table_info('") + kContactsTable +
                               "') WHERE dflt_value IS NOT NULL";
        const bool none = sqlite3_prepare_v2(m_db, sql.constData(), -1, &s, nullptr) == SQLITE_OK &&
                          sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 0) == 0;
        sqlite3_finalize(s);
        return none;
    }

    int groupRows() const
    {
        return std::clamp(kVariables / int(std::max<qsizetype>(m_names.size(), 1)), 1, kGroupRows);
    }

    /// For the columns `names` (other than the group's), their places among the group's columns,
    /// which take those of `names` they lack; none when the group would grow past SQLite's limit.
    const QVector<int>* placesOf(const QStringList& names)
    {
        for (auto& [known, places] : m_places)
            if (known == names)
                return &places;
        QStringList columns = m_names;
        QVector<int> places;
        for (const QString& name : names) {
            qsizetype at = columns.indexOf(name);
            if (at < 0) {
                at = columns.size();
                columns << name;
            }
            places << int(at);
        }
        if (columns.size() > kVariables)
            return nullptr;
        if (columns.size() != m_names.size()) {
            // The statements and places made for the old columns are of no more use.
            m_names = columns;
            m_groupRows = groupRows();
            m_places.clear();
        }
        constexpr qsizetype kPlacesKept = 32;
        if (m_places.size() >= kPlacesKept)
            m_places.removeFirst();
        m_places.append({names, places});
        return &m_places.last().second;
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
            lose(error, QCoreApplication::translate("SqliteEngine", "the logbook could not be read"));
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
    qint64 m_callIndexAfter = -1;               // while the call index waits: the highest key before
    Utf8Room m_room;                            // the texts of the group's run
    // Whether a column left out of a row is the same as a NULL in it: no column has a default.
    bool m_nullForMissing = false;
    QList<QPair<QStringList, QVector<int>>> m_places; // other rows' columns among the group's

    // The statement run last: of m_lastRows rows of the columns m_lastNames.
    sqlite3_stmt* m_last = nullptr;
    int m_lastRows = 0;
    QStringList m_lastNames;
};

} // namespace

SqliteEngine::SqliteEngine(QString path) : m_path(std::move(path)) {}

bool SqliteEngine::failWith(const QString& text)
{
    // SQLite's words for a change refused by a logbook opened for reading alone.
    if (text.contains(QLatin1String("readonly database"), Qt::CaseInsensitive))
        return fail(QCoreApplication::translate(
                        "SqliteEngine", "The logbook %1 is read-only: nothing can be saved in it.\n(%2)")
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
        *error = QCoreApplication::translate(
                     "SqliteEngine", "unable to open database file: %1 is a folder, not a logbook file")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (path.trimmed().isEmpty() || !info.exists() || !info.isFile()) {
        *error =
            QCoreApplication::translate("SqliteEngine", "unable to open database file: %1 does not exist")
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
            *error = QCoreApplication::translate(
                         "SqliteEngine",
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
            *error = QCoreApplication::translate("SqliteEngine", "unable to open database file: %1")
                         .arg(QDir::toNativeSeparators(path));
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

namespace {

/// One SELECT on SQLite's own handle of a connection of its own, prepared and bound.
class SqliteRead {
public:
    /// False with the engine's words in `error`.
    bool start(const QString& path, const QString& jetSql, const QVariantList& binds, QString* error)
    {
        if (!SqliteEngine::open(m_connection, path, error))
            return false;
        m_h = handleOf(m_connection.db());
        if (!m_h) {
            *error = QCoreApplication::translate("SqliteEngine",
                                                 "the SQLite driver of Qt gives no handle of its connection");
            return false;
        }
        const QByteArray sql = JetSql::translate(jetSql, JetSql::Dialect::Sqlite).toUtf8();
        if (sqlite3_prepare_v2(m_h, sql.constData(), int(sql.size()), &m_s, nullptr) != SQLITE_OK)
            return failed(error);
        if (!m_s) {
            *error = QCoreApplication::translate("SqliteEngine", "no statement in \"%1\"").arg(jetSql);
            return false;
        }
        if (binds.size() != sqlite3_bind_parameter_count(m_s)) {
            *error = QCoreApplication::translate("SqliteEngine", "Parameter count mismatch");
            return false;
        }
        // The bound texts are not copied: they live until the statement is gone.
        for (const QVariant& v : binds)
            m_bound.append(LogbookValues::toBind(v));
        m_room.prepare(m_bound);
        for (qsizetype i = 0; i < m_bound.size(); ++i)
            if (bindValue(m_s, int(i + 1), m_bound[i], m_room) != SQLITE_OK)
                return failed(error);
        const int n = sqlite3_column_count(m_s);
        QStringList names;
        names.reserve(n);
        for (int i = 0; i < n; ++i) {
            // As QtSql names a result's columns: without quotes, without a table name before a dot.
            QString name = QString::fromUtf8(sqlite3_column_name(m_s, i)).remove(QLatin1Char('"'));
            names << name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
        }
        m_columns = LogbookColumns::make(names);
        return true;
    }
    ~SqliteRead() { sqlite3_finalize(m_s); }

    sqlite3_stmt* statement() const { return m_s; }
    const std::shared_ptr<const LogbookColumns>& columns() const { return m_columns; }
    bool failed(QString* error) const
    {
        *error = QString::fromUtf8(sqlite3_errmsg(m_h));
        return false;
    }

    /// The value of column `i` of the current row as the engine gives it.
    QVariant raw(int i) const
    {
        switch (sqlite3_column_type(m_s, i)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(m_s, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_s, i);
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_s, i)),
                                     sqlite3_column_bytes(m_s, i));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_s, i)),
                              sqlite3_column_bytes(m_s, i));
        default:
            return QVariant(); // NULL
        }
    }

private:
    Connection m_connection; // destroyed after the statement
    sqlite3* m_h = nullptr;
    sqlite3_stmt* m_s = nullptr;
    QVariantList m_bound;
    Utf8Room m_room;
    std::shared_ptr<const LogbookColumns> m_columns;
};

/// The current row of a read, straight from the statement.
class SqliteRawRow final : public LogbookRawRow {
public:
    explicit SqliteRawRow(const SqliteRead& read) : m_read(read), m_s(read.statement()) {}
    int columnCount() const override { return sqlite3_column_count(m_s); }
    Kind kind(int i) const override
    {
        switch (sqlite3_column_type(m_s, i)) {
        case SQLITE_INTEGER:
            return Kind::Integer;
        case SQLITE_FLOAT:
            return Kind::Real;
        case SQLITE_TEXT:
            return Kind::Text;
        case SQLITE_BLOB:
            return Kind::Blob;
        default:
            return Kind::Null;
        }
    }
    QByteArrayView utf8(int i) const override
    {
        if (sqlite3_column_type(m_s, i) != SQLITE_TEXT)
            return {};
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_s, i));
        return QByteArrayView(text, sqlite3_column_bytes(m_s, i));
    }
    QVariant value(int i) const override
    {
        const QVector<int>& kinds = m_read.columns()->kinds;
        return LogbookValues::typed(i < kinds.size() ? kinds[i] : -1, m_read.raw(i));
    }
    QString text(int i) const override
    {
        switch (sqlite3_column_type(m_s, i)) {
        case SQLITE_NULL:
            return QString();
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_s, i)),
                                     sqlite3_column_bytes(m_s, i));
        default:
            return LogbookValues::text(m_read.raw(i));
        }
    }

private:
    const SqliteRead& m_read;
    sqlite3_stmt* m_s;
};

} // namespace

bool SqliteEngine::forEach(const QString& jetSql, const QVariantList& binds, const RowHandler& row,
                           QStringList* columns)
{
    // Read on SQLite's own handle: each value goes once from the engine's bytes to its QVariant.
    QString error;
    SqliteRead read;
    if (!read.start(m_path, jetSql, binds, &error))
        return failWith(error);
    if (columns)
        *columns = read.columns()->names;
    sqlite3_stmt* s = read.statement();
    const int n = sqlite3_column_count(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QVector<QVariant> values(n);
        for (int i = 0; i < n; ++i)
            values[i] = read.raw(i);
        if (!row(LogbookRow(read.columns(), std::move(values))))
            return true;
    }
    if (rc != SQLITE_DONE) {
        read.failed(&error);
        return failWith(error);
    }
    return true;
}

bool SqliteEngine::forEachRaw(const QString& jetSql, const QVariantList& binds, const RawRowHandler& row,
                              QStringList* columns)
{
    QString error;
    SqliteRead read;
    if (!read.start(m_path, jetSql, binds, &error))
        return failWith(error);
    if (columns)
        *columns = read.columns()->names;
    const SqliteRawRow current(read);
    int rc;
    while ((rc = sqlite3_step(read.statement())) == SQLITE_ROW)
        if (!row(current))
            return true;
    if (rc != SQLITE_DONE) {
        read.failed(&error);
        return failWith(error);
    }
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

LogbookCondition SqliteEngine::callContains(const QString& text, const Progress& progress)
{
    LogbookCondition scan = LogbookEngine::callContains(text, progress);
    if (!SqliteCallIndex::serves(text))
        return scan;
    QString error;
    Connection c;
    if (!open(c, m_path, &error))
        return scan; // the search itself then says why
    sqlite3* h = handleOf(c.db());
    if (!h)
        return scan;
    // A logbook made before the index gets it at its first search; one that may not be written
    // is searched as before.
    if (!SqliteCallIndex::present(h) &&
        (sqlite3_db_readonly(h, "main") != 0 || !SqliteCallIndex::build(h, progress, &error)))
        return scan;
    const QVariant pattern = scan.binds.value(0);
    return {SqliteCallIndex::containsCondition(), {pattern, pattern}};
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
        *error = QCoreApplication::translate("SqliteEngine", "%1 is not an empty database file")
                     .arg(QDir::toNativeSeparators(path));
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
        *error = QCoreApplication::translate("SqliteEngine", "no logbook path given");
        return false;
    }
    // Never over an existing file: it may be somebody's logbook.
    if (info.exists()) {
        *error = QCoreApplication::translate("SqliteEngine", "the file %1 already exists")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!SettingsStore::makePrivateFolders(info.absolutePath())) {
        *error = QCoreApplication::translate("SqliteEngine", "unable to create the folder %1")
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
            return fail(
                QCoreApplication::translate("SqliteEngine", "no column %1 in the logbook table").arg(column));
        wanted << QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_TABLE_%1 ON %2 (%1, COL_PRIMARY_KEY)")
                      .arg(col->qname(), table);
    }
    for (const QString& column : timeColumns) {
        const HrdColumn* col = HrdColumns::find(column);
        if (!col)
            return fail(
                QCoreApplication::translate("SqliteEngine", "no column %1 in the logbook table").arg(column));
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
