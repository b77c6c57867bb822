// The logbook on a MariaDB server beside the same logbook in a file, in one run: the log list
// ("top 24"), the call history of one call, both on 1,000,000 contacts, and the ADIF import of
// 100,000 records into a new, empty logbook.
//
// Needs a server and a user that may create databases, named as the program names them:
//   ORVALOG_BENCH_MARIADB=mysql://127.0.0.1:PORT/  (the address without a database name)
//   with the user and password in ~/.my.cnf ([client] or [orvalog]).
// A private server for it: scripts/mariadb-test-server.sh start /tmp/orvalog-bench/mariadb, then
//   export HOME=/tmp/orvalog-bench/mariadb/home
//   ORVALOG_BENCH_MARIADB=$(cat /tmp/orvalog-bench/mariadb/address) bench_server --benchmark_repetitions=5
// The server logbook is copied once from the generated file logbook (the same contacts) and kept in
// the database orvalog_bench_<count> for later runs.
#include "BenchSupport.h"
#include "LogbookGenerator.h"

#include "adif/AdifTransfer.h"
#include "core/ClientOptions.h"
#include "core/LogbookStore.h"
#include "core/ServerAddress.h"
#include "core/Session.h"
#include "lookup/CallHistory.h"
#include "lookup/WorkedBefore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Times the same work on a file logbook and on a server logbook, the benchmark argument choosing
// the side: 0 for the file, 1 for the server. The reading benchmarks share one pair of stores,
// built at the first call of engines(), which also fills the server's table when its row count
// differs from the one wanted. That call stands before the timed loop, so the copying is not
// measured. The import benchmark shares only the exported ADIF file and makes a new target logbook
// for every iteration.
constexpr qint64 kContacts = 1000000;
constexpr qint64 kFileContacts = 100000;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "bench_server: %s\n", qPrintable(what));
    std::exit(1);
}

QString serverPrefix()
{
    const QString prefix = qEnvironmentVariable("ORVALOG_BENCH_MARIADB");
    if (!prefix.startsWith(QLatin1String("mysql://")) || !prefix.endsWith(QLatin1Char('/')))
        fail(QStringLiteral(
            "set ORVALOG_BENCH_MARIADB to mysql://host:port/ (see the top of bench_server.cpp)"));
    return prefix;
}

/// A direct connection for copying the generated contacts in bulk (not how the program works).
QSqlDatabase bulkConnection(const QString& address)
{
    ServerAddress a;
    QString error;
    if (!ServerAddress::parse(address, &a, &error))
        fail(error);
    const ClientOptions o = ClientOptions::read(QDir::homePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench-bulk"));
    db.setHostName(a.host);
    // An address without a port leaves no positive number here, and MariaDB's usual port is taken.
    db.setPort(a.port > 0 ? a.port : 3306);
    db.setDatabaseName(a.database);
    db.setUserName(o.user);
    db.setPassword(o.password);
    if (!db.open())
        fail(db.lastError().text());
    return db;
}

/// The generated logbook of `count` contacts on the server, copied from the file logbook once.
QString serverLogbook(qint64 count)
{
    const QString file = benchLogbook(count);
    const QString address = serverPrefix() + QStringLiteral("orvalog_bench_%1").arg(count);
    Session session;
    session.LogbookPath = address;
    LogbookStore store(session, QStringLiteral("Orvalog"), benchReport);
    bool exists = false;
    QString error;
    if (!LogbookStore::serverLogbookExists(address, &exists, &error))
        fail(error);
    if (exists) {
        const LogbookResult r = store.query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"));
        // The row count is the only test of an earlier copy: a table with 400,000 rows where
        // 1,000,000 are wanted is dropped and filled again, while one with the right count is kept
        // whatever its contents. Only the table goes, so createLogbook below then meets a database
        // that already exists.
        if (r.first().value(0).toLongLong() == count)
            return address;
        store.execute(QStringLiteral("DROP TABLE TABLE_HRD_CONTACTS_V01"));
    }
    if (!LogbookStore::createLogbook(address, &error))
        fail(error);
    std::fprintf(stderr, "copying %lld contacts to %s ...\n", static_cast<long long>(count),
                 qPrintable(address));
    Session fileSession;
    fileSession.LogbookPath = file;
    LogbookStore fileStore(fileSession, QStringLiteral("Orvalog"), benchReport);
    {
        // This block ends the life of the query and the connection handle before removeDatabase is
        // called; Qt warns that a connection is still in use if either is left.
        QSqlDatabase db = bulkConnection(address);
        QSqlQuery q(db);
        QStringList columns;
        QString values;
        QVariantList binds;
        int rows = 0;
        // Sends the gathered rows as one INSERT and starts a new batch. With no rows it does
        // nothing, which the last call relies on: 1,000,000 rows make exactly 2,000 batches of 500
        // and leave none over. Both texts go in through one arg() call, so a %1 inside a contact's
        // text is not taken for a placeholder.
        auto flush = [&] {
            if (rows == 0)
                return;
            if (!q.exec(QStringLiteral("INSERT INTO TABLE_HRD_CONTACTS_V01 (%1) VALUES %2")
                            .arg(columns.join(QLatin1Char(',')), values)))
                fail(q.lastError().text());
            values.clear();
            rows = 0;
        };
        // Every value that is not null is sent as quoted text, numbers too, and the server
        // converts it to the column's type. Backslashes and quotes are doubled: a\b'c is sent as
        // 'a\\b''c'.
        auto literal = [&](const QVariant& v) {
            if (!v.isValid() || v.isNull())
                return QStringLiteral("NULL");
            QString t = v.toString();
            t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char('\''), QStringLiteral("''"));
            return QLatin1Char('\'') + t + QLatin1Char('\'');
        };
        // Applies to this bulk connection only; the stores connect on their own and keep the
        // server's checks.
        q.exec(QStringLiteral("SET SESSION unique_checks=0, foreign_key_checks=0"));
        // One transaction spans the whole copy, so the server does not commit after each batch.
        q.exec(QStringLiteral("START TRANSACTION"));
        fileStore.forEach(
            QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 order by COL_PRIMARY_KEY"), {},
            [&](const LogbookRow& row) {
                QStringList one;
                // A date and time goes through the row's own text(), as QVariant's toString would
                // give the ISO form with a T between date and time.
                for (int c = 0; c < row.columnCount(); ++c)
                    one << literal(row.value(c).metaType().id() == QMetaType::QDateTime
                                       ? QVariant(row.text(c))
                                       : row.value(c));
                // Here rows still counts the rows before this one: at 0 the list opens with a
                // bracket, later rows put a comma first.
                values += (rows ? QStringLiteral(",(") : QStringLiteral("(")) + one.join(QLatin1Char(',')) +
                          QLatin1Char(')');
                // The list of columns must be filled by now, since the flush at row 500 runs while
                // forEach is still reading.
                if (++rows == 500)
                    flush();
                return true;
            },
            &columns);
        flush();
        q.exec(QStringLiteral("COMMIT"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-bulk"));
    return address;
}

// The sessions are declared before the stores because members are built in that order and each
// store is given its session. The paths are set afterwards in the constructor body, before any
// query goes through these stores.
struct Engines {
    Session fileSession;
    Session serverSession;
    LogbookStore file{fileSession, QStringLiteral("Orvalog"), benchReport};
    LogbookStore server{serverSession, QStringLiteral("Orvalog"), benchReport};
    Engines()
    {
        fileSession.LogbookPath = benchLogbook(kContacts);
        serverSession.LogbookPath = serverLogbook(kContacts);
    }
    LogbookStore& on(benchmark::State& state) { return state.range(0) == 0 ? file : server; }
};

Engines& engines()
{
    static Engines e;
    return e;
}

void label(benchmark::State& state)
{
    state.SetLabel(state.range(0) == 0 ? "SQLite" : "MariaDB");
}

// Turns every cell into text, so that reading the values is timed along with the query; the sum
// gives the benchmark a result that the compiler cannot drop.
qint64 readAll(const LogbookResult& r)
{
    qint64 chars = 0;
    for (const LogbookRow& row : r)
        for (int c = 0; c < row.columnCount(); ++c)
            chars += row.text(c).size();
    return chars;
}

void BM_LogList_Top24(benchmark::State& state)
{
    LogbookStore& store = engines().on(state);
    for (auto _ : state) {
        const LogbookResult r = store.query(
            QStringLiteral("SELECT top 24 * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;"));
        if (r.size() != 24)
            state.SkipWithError("not 24 rows");
        benchmark::DoNotOptimize(readAll(r));
    }
    label(state);
}
BENCHMARK(BM_LogList_Top24)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CallHistory_RegularCall(benchmark::State& state)
{
    LogbookStore& store = engines().on(state);
    // The history is asked by base call, so the generated call is reduced to it once, outside the
    // timing.
    const QString base = CallHistory::BaseCallOf(generatedCalls().regularCall);
    for (auto _ : state) {
        const LogbookResult r = store.query(CallHistory::historyQuery(), {base});
        if (r.size() != 1)
            state.SkipWithError("no history");
        benchmark::DoNotOptimize(readAll(r));
    }
    label(state);
}
BENCHMARK(BM_CallHistory_RegularCall)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The other forms of a call (any prefix or suffix) of a station never worked: the heaviest lookup
// of the history on each engine (MariaDB has no index on the call after its prefix).
void BM_CallHistory_OtherForms(benchmark::State& state)
{
    LogbookStore& store = engines().on(state);
    for (auto _ : state) {
        const std::optional<LogbookRow> row =
            WorkedBefore::newestOfOtherForm(store, QStringLiteral("QQ0NEW"), QStringLiteral("QQ0NEW/P"));
        // Finding nothing is the expected result here, so a row is the error.
        if (row)
            state.SkipWithError("a station never worked was found");
    }
    label(state);
}
BENCHMARK(BM_CallHistory_OtherForms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

AdifHeader header()
{
    AdifHeader h;
    h.title = QStringLiteral("Orvalog");
    h.version = QStringLiteral("1.0.0");
    h.myCall = QStringLiteral("QQ0ORV");
    // A fixed time keeps the exported header the same from run to run.
    h.localNow = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
    return h;
}

// The ADIF file is exported once from a generated logbook and read by every import. The directory
// must be declared before the file's path, which is built from it.
struct ImportFiles {
    QTemporaryDir dir;
    QString adif = dir.filePath(QStringLiteral("contacts.adif"));
    int serial = 0;
    ImportFiles()
    {
        BenchStore source(kFileContacts);
        const AdifExportResult r =
            AdifTransfer::exportRange(source.store, source.prompter, QDate(1900, 1, 1), QDate(2100, 12, 31),
                                      header(), QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), adif);
        // The date range is meant to take in every contact; a short export would make the imports
        // look faster than they are.
        if (r.count != kFileContacts)
            fail(QStringLiteral("the export wrote %1 records").arg(r.count));
    }
    /// A new, empty logbook on the engine.
    QString freshTarget(bool server)
    {
        ++serial;
        // The process id and the serial keep database names apart between runs and iterations:
        // process 4711 makes orvalog_bench_import_4711_1, then _2.
        const QString path = server ? serverPrefix() + QStringLiteral("orvalog_bench_import_%1_%2")
                                                           .arg(QCoreApplication::applicationPid())
                                                           .arg(serial)
                                    : dir.filePath(QStringLiteral("import-%1.sqlite").arg(serial));
        QString error;
        if (!LogbookStore::createLogbook(path, &error))
            fail(error);
        return path;
    }
    void drop(const QString& path, bool server)
    {
        // File logbooks lie in the temporary directory and go with it; a database on the server
        // has to be dropped by name.
        if (!server)
            return;
        Session session;
        session.LogbookPath = path;
        LogbookStore store(session, QStringLiteral("Orvalog"), benchReport);
        ServerAddress a;
        QString error;
        ServerAddress::parse(path, &a, &error);
        store.execute(QStringLiteral("DROP DATABASE ") + a.database);
    }
};

void BM_AdifImport(benchmark::State& state)
{
    // Static, so both engines import the same file and the export is made once, before the timed
    // loop.
    static ImportFiles files;
    const bool server = state.range(0) != 0;
    BenchPrompter prompter;
    Session session;
    LogbookStore store(session, QStringLiteral("Orvalog"), benchReport);
    for (auto _ : state) {
        // Making and dropping the target are kept out of the time; only importFile is measured.
        state.PauseTiming();
        session.LogbookPath = files.freshTarget(server);
        state.ResumeTiming();
        const AdifImportResult r = AdifTransfer::importFile(store, prompter, files.adif);
        if (r.stored != kFileContacts)
            state.SkipWithError("not every record was stored");
        state.PauseTiming();
        files.drop(session.LogbookPath, server);
        state.ResumeTiming();
    }
    label(state);
}
// The server works in a process of its own, whose effort is missing from this program's CPU time,
// so wall time is used. Each run does a single import.
BENCHMARK(BM_AdifImport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
