// The search by any part of a call ("&Search for CALL") on logbooks of 1,000,000 and 5,000,000
// contacts, as the program runs it: the condition from the store (the call index where the logbook
// has one), then the list's statement, which reads the columns of the list's lines, and the lines
// made. Beside it, in the same run: the same statement in the sqlite3 shell (its own timer, the
// shell's start left out); the statement that read every column of every contact found (the
// list's before it read only its own), through the program; and the statement of a logbook without
// the index (every call read) through the program and the shell. Then the index's first build on a
// logbook without it, and the import of contacts (the ADIF import's batch) into a logbook with the
// index and into one without (empty, or of 1,000,000).
//
// Texts searched (the second argument): 0 a call worked again and again (about 250 contacts a
// million), 1 a call worked now and then (about 25 a million), 2 a part of a call found in many calls
// ("K1A"), 3 a call never worked.
//
// The logbooks are generated at the first run (ORVALOG_BENCH_DIR, /tmp/orvalog-bench by default;
// the 5,000,000 one takes about 5 minutes and 2.6 GB) and kept for the next runs.
//
//   ORVALOG_BENCH_DIR=/tmp/somewhere bench_callsearch --benchmark_repetitions=3
#include "BenchSupport.h"
#include "LogbookGenerator.h"

#include "browse/LogLines.h"
#include "core/JetSql.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

BenchStore& fixture(qint64 contacts)
{
    static std::map<qint64, std::unique_ptr<BenchStore>> stores;
    auto& f = stores[contacts];
    if (!f)
        f = std::make_unique<BenchStore>(contacts);
    return *f;
}

QString searched(int which)
{
    switch (which) {
    case 0:
        return generatedCalls().regularCall;
    case 1:
        return generatedCalls().occasionalCall;
    case 2:
        return QStringLiteral("K1A");
    default:
        return QStringLiteral("QQ0NEW");
    }
}

const QString kScanCondition = QStringLiteral("COL_CALL like ?");

QString listStatement(const QString& condition)
{
    return LogLines::contactsStatement(condition);
}

/// The list's statement when it read every column of the contacts found.
QString wholeRowsStatement(const QString& condition)
{
    return QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where %1 order by COL_time_on desc;")
        .arg(condition);
}

void runProgram(benchmark::State& state, bool index, bool wholeRows = false)
{
    BenchStore& f = fixture(state.range(0));
    const QString text = searched(int(state.range(1)));
    qint64 rows = 0;
    for (auto _ : state) {
        const LogbookCondition c =
            index ? f.store.callContains(text)
                  : LogbookCondition{kScanCondition, {QLatin1Char('%') + text + QLatin1Char('%')}};
        if (index && !c.sql.contains(QLatin1String("ORVALOG_CALL_INDEX"))) {
            state.SkipWithError("the logbook has no call index");
            return;
        }
        const LogbookResult r =
            f.store.query(wholeRows ? wholeRowsStatement(c.sql) : listStatement(c.sql), c.binds);
        const QList<LogLine> lines = LogLines::fromResult(r, ListMode::Contacts);
        benchmark::DoNotOptimize(lines.constData());
        rows = r.size();
    }
    state.counters["rows"] = double(rows);
}

void BM_CallSearch_Program(benchmark::State& state)
{
    runProgram(state, true);
}
void BM_CallSearch_ProgramWholeRows(benchmark::State& state)
{
    runProgram(state, true, true);
}
void BM_CallSearch_ProgramScan(benchmark::State& state)
{
    runProgram(state, false);
}

/// The statement with its values written in, as typed into the shell.
QString shellStatement(const LogbookCondition& c)
{
    QString sql = JetSql::translate(listStatement(c.sql), JetSql::Dialect::Sqlite);
    for (const QVariant& v : c.binds) {
        QString literal = v.toString();
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + literal + QLatin1Char('\''));
    }
    return sql;
}

// The shell's own timer of one run of the statement (its rows written to a pipe and dropped).
void runShell(benchmark::State& state, bool index)
{
    BenchStore& f = fixture(state.range(0));
    const QString text = searched(int(state.range(1)));
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    const LogbookCondition c =
        index ? f.store.callContains(text) : LogbookCondition{kScanCondition, {pattern}};
    const QByteArray script = ".timer on\n" + shellStatement(c).toUtf8() + "\n";
    static const QRegularExpression runTime(
        QStringLiteral("Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)"));
    qint64 rows = 0;
    double cpu = 0;
    for (auto _ : state) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), f.session.LogbookPath});
        shell.write(script);
        shell.closeWriteChannel();
        if (!shell.waitForFinished(600000)) {
            state.SkipWithError("the sqlite3 shell did not finish");
            return;
        }
        const QString out = QString::fromUtf8(shell.readAllStandardOutput());
        const QRegularExpressionMatch m = runTime.match(out);
        if (!m.hasMatch()) {
            state.SkipWithError("no run time from the sqlite3 shell");
            return;
        }
        state.SetIterationTime(m.captured(1).toDouble());
        cpu = m.captured(2).toDouble() + m.captured(3).toDouble();
        rows = out.count(QLatin1Char('\n')) - 1;
    }
    state.counters["rows"] = double(rows);
    state.counters["cpu_ms"] = cpu * 1000;
}

void BM_CallSearch_Shell(benchmark::State& state)
{
    runShell(state, true);
}
void BM_CallSearch_ShellScan(benchmark::State& state)
{
    runShell(state, false);
}

void searchArgs(benchmark::internal::Benchmark* b)
{
    for (const qint64 contacts : {1000000, 5000000})
        for (int which = 0; which < 4; ++which)
            b->Args({contacts, which});
}
BENCHMARK(BM_CallSearch_Program)->Apply(searchArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallSearch_Shell)->Apply(searchArgs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallSearch_ProgramWholeRows)->Apply(searchArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallSearch_ProgramScan)->Apply(searchArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CallSearch_ShellScan)
    ->Apply(searchArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

bool exec(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

const char* const kDropIndex =
    "BEGIN; DROP TABLE ORVALOG_CALL_INDEX; DROP TRIGGER ORVALOG_CALL_INDEX_INSERT; "
    "DROP TRIGGER ORVALOG_CALL_INDEX_DELETE; DROP TRIGGER ORVALOG_CALL_INDEX_UPDATE; COMMIT";

// The first search on a logbook made before the index: the whole index built, then the search.
// Runs on the kept logbook itself, its index taken away first (the build leaves it as it was).
void BM_CallIndex_FirstBuild(benchmark::State& state)
{
    BenchStore& f = fixture(state.range(0));
    const QString text = searched(0);
    for (auto _ : state) {
        state.PauseTiming();
        if (!exec(f.session.LogbookPath, kDropIndex)) {
            state.SkipWithError("cannot take the index away");
            return;
        }
        state.ResumeTiming();
        int told = 0;
        const LogbookCondition c = f.store.callContains(text, [&](qint64, qint64) { ++told; });
        if (!c.sql.contains(QLatin1String("ORVALOG_CALL_INDEX")) || told == 0) {
            state.SkipWithError("no index built");
            return;
        }
    }
}
BENCHMARK(BM_CallIndex_FirstBuild)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The import's batch of `rows` generated contacts into a new, empty logbook (one transaction, the
// indexes built after the rows) with the call index (a new logbook's) and without it.
/// Copies `from` to `to` and waits until the copy is on the disk, so that no write of the copy is
/// left for the import to wait on.
bool syncedCopy(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        return false;
    QFile f(to);
    return f.open(QIODevice::ReadWrite) && ::fsync(f.handle()) == 0;
}

void runImport(benchmark::State& state, bool index)
{
    const qint64 rows = state.range(0);
    const qint64 base = state.range(1);
    std::mt19937 rng(7);
    QStringList calls;
    for (int i = 0; i < 20000; ++i)
        calls << QStringLiteral("I%1%2%3%4")
                     .arg(rng() % 10)
                     .arg(QChar(char16_t(u'A' + rng() % 26)))
                     .arg(QChar(char16_t(u'A' + rng() % 26)))
                     .arg(QChar(char16_t(u'A' + rng() % 26)));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Session session;
        session.LogbookPath = dir.filePath(QStringLiteral("import.sqlite"));
        QString error;
        const bool made = base > 0 ? syncedCopy(benchLogbook(base), session.LogbookPath)
                                   : LogbookStore::createLogbook(session.LogbookPath, &error);
        if (!made || (!index && !exec(session.LogbookPath, kDropIndex))) {
            state.SkipWithError("cannot make the logbook");
            return;
        }
        LogbookStore store(session, QStringLiteral("Orvalog"), benchReport);
        state.ResumeTiming();
        auto batch = store.beginBatch();
        batch->expectRows(rows);
        for (qint64 i = 0; i < rows; ++i) {
            const QString time = QStringLiteral("2020-%1-%2 %3:%4:00")
                                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                     .arg(i % 24, 2, 10, QLatin1Char('0'))
                                     .arg(i % 60, 2, 10, QLatin1Char('0'));
            const QString& call = calls[int(i % calls.size())];
            if (!batch->insertContact(
                    {{QStringLiteral("COL_CALL"), i % 7 == 0 ? call + QStringLiteral("/P") : call},
                     {QStringLiteral("COL_TIME_ON"), time},
                     {QStringLiteral("COL_TIME_OFF"), time},
                     {QStringLiteral("COL_BAND"), QStringLiteral("2m")},
                     {QStringLiteral("COL_FREQ"), 144300000},
                     {QStringLiteral("COL_MODE"), QStringLiteral("SSB")},
                     {QStringLiteral("COL_RST_SENT"), QStringLiteral("59")},
                     {QStringLiteral("COL_RST_RCVD"), QStringLiteral("59")},
                     {QStringLiteral("COL_NAME"), QStringLiteral("Mario")},
                     {QStringLiteral("COL_QTH"), QStringLiteral("Torino")},
                     {QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("JN45AB")},
                     {QStringLiteral("COL_CNTY"), QStringLiteral("TO")}},
                    &error)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
        }
        if (!batch->commit(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        batch.reset();
    }
}

void BM_Import_WithCallIndex(benchmark::State& state)
{
    runImport(state, true);
}
void BM_Import_WithoutCallIndex(benchmark::State& state)
{
    runImport(state, false);
}
// Rows, and the contacts already in the logbook (a copy of the kept one): into an empty logbook
// the rows go in one transaction, the indexes built after them; into 1,000,000 contacts each row
// goes into every index.
void importArgs(benchmark::internal::Benchmark* b)
{
    b->Args({100000, 0})->Args({1000000, 0})->Args({100000, 1000000});
}
BENCHMARK(BM_Import_WithCallIndex)->Apply(importArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Import_WithoutCallIndex)->Apply(importArgs)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
