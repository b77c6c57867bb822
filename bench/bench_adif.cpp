// ADIF export of 100,000 and 1,000,000 contacts, and ADIF import beside two references run by the
// sqlite3 shell on the same rows in the same run.
//
// The export reads the logbook and writes the whole file, as the menu command does.
//
// Each import case is a file of N records (exported from a generated logbook of other stations than
// the target's) stored into a new, empty logbook or into a copy of the generated 1,000,000-contact
// logbook (2005-2024). A file either covers only a part of the logbook's years ("narrow": 100,000
// records of 2005-2006) or all of them ("spread": every tenth record of a 1,000,000-record file, or
// that file whole), so that the duplicate check reads few or all of the logbook's contacts. Each run
// of a case imports three times, each into a fresh copy of the target, synced to the disk first:
//   - the program, as the menu command does (duplicate check included), in this process;
//   - "same": the shell doing the program's strategy: one transaction, the same page cache, and for
//     a file large against the logbook the indexes dropped before the rows and built after them, as
//     the program then does (`bulk` says which); the rows are read into a table in memory first;
//   - "naive": the shell's plain bulk import: the CSV into a staging table, then INSERT ... SELECT
//     with the indexes in place and the shell's default cache.
// Every figure is the median of the runs (ORVALOG_BENCH_RUNS, at least 3): wall and CPU seconds of
// each side, its own peak resident memory (the program's from VmHWM reset before the case, a shell's
// from its own rusage), and the ratios program / same and program / naive, each taken run by run.
// load_1m is the load average when the case began: the ratios are what count on a loaded machine.
//
//   bench_adif                                        (all cases; minutes, a few GB in the folder)
//   bench_adif --benchmark_filter='Import/records:100000/logbook:0'   (the quick case alone)
// Files and logbooks are made once in $ORVALOG_BENCH_DIR (default /tmp/orvalog-bench) and kept.
#include "BenchSupport.h"

#include "adif/AdifReader.h"
#include "adif/AdifTransfer.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr qint64 kExported = 100000;
// The import files come from logbooks of another seed: their contacts are not the target's.
constexpr unsigned kFileSeed = 7;

const QDate kFirst(1900, 1, 1);
const QDate kLast(2100, 12, 31);

// The columns the import writes, in its order; the reference fills the same ones.
const char* const kColumns =
    "COL_DISTANCE, COL_USER_DEFINED_0, COL_SRX, COL_CNTY, COL_TIME_ON, COL_TIME_OFF, COL_STX, COL_CALL, "
    "COL_FREQ, COL_MODE, COL_BAND, COL_RST_SENT, COL_RST_RCVD, COL_QTH, COL_NAME, COL_COMMENT, COL_COUNTRY, "
    "COL_QSL_SENT, COL_QSL_RCVD, COL_GRIDSQUARE, COL_MY_GRIDSQUARE, COL_USER_DEFINED_2";
constexpr int kColumnCount = 22;

AdifHeader header()
{
    AdifHeader h;
    h.title = QStringLiteral("Orvalog");
    h.version = QStringLiteral("1.0.0");
    h.myCall = QStringLiteral("QQ0ORV");
    h.localNow = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
    return h;
}

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "bench_adif: %s\n", qPrintable(what));
    std::exit(1);
}

QString benchDir()
{
    const QString dir = qEnvironmentVariable("ORVALOG_BENCH_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/orvalog-bench") : dir;
}

QString csvField(QString text)
{
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// "dd/mm/yyyy hh:mm" (the reader's form) as the logbook stores it.
QString stored(const QString& dayFirst)
{
    if (dayFirst.size() < 16)
        return QString();
    return dayFirst.mid(6, 4) + QLatin1Char('-') + dayFirst.mid(3, 2) + QLatin1Char('-') + dayFirst.left(2) +
           QLatin1Char(' ') + dayFirst.mid(11, 5) + QStringLiteral(":00");
}

// The row the import stores for a record, as CSV for the sqlite3 shell.
QByteArray csvLine(const AdifRecord& r)
{
    const QString apostrophe = QStringLiteral("'");
    const QString grave = QStringLiteral("`");
    const QStringList fields{
        r.distance.isEmpty() ? QStringLiteral("0") : r.distance,
        QString(r.contest).replace(apostrophe, grave),
        r.srx.isEmpty() ? QStringLiteral("0") : r.srx,
        r.cnty,
        stored(r.timeOn),
        stored(r.timeOff),
        r.stx.isEmpty() ? QStringLiteral("0") : r.stx,
        r.call,
        QString::number(AdifReader::frequencyHertz(r.freq, r.band).value_or(0)),
        r.mode,
        r.band,
        r.rstSent,
        r.rstRcvd,
        QString(r.qth).replace(apostrophe, grave),
        QString(r.name).replace(apostrophe, grave),
        QString(r.comment).replace(apostrophe, grave),
        QString(r.country).replace(apostrophe, grave),
        r.qslSent,
        r.qslRcvd,
        r.gridsquare,
        r.myGridsquare,
        r.gridsquare.size() >= 4 ? r.gridsquare.left(4) : QString(),
    };
    QString line;
    for (const QString& f : fields)
        line += (line.isEmpty() ? QString() : QStringLiteral(",")) + csvField(f);
    return line.toUtf8() + '\n';
}

/// An ADIF file of `count` records and the same rows as CSV (with a first line of column names),
/// made once in the benchmark folder.
struct ImportFile {
    QString adif;
    QString csv;
    qint64 count = 0;
};

[[noreturn]] void failSync(const QString& path)
{
    fail(QStringLiteral("cannot sync %1").arg(path));
}

/// The file's bytes on the disk before a case is timed.
void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0)
        failSync(path);
    ::close(fd);
}

/// The CSV of the rows the import stores for the records of an ADIF file.
void writeCsv(const QString& adif, const QString& csv, qint64 count)
{
    QFile in(adif);
    QFile out(csv);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write the CSV"));
    QByteArray head;
    for (int i = 0; i < kColumnCount; ++i)
        head += (i ? ",c" : "c") + QByteArray::number(i);
    out.write(head + '\n');
    qint64 rows = 0;
    const AdifReader::RecordHandler take = [&](AdifRecord&& record) {
        out.write(csvLine(record));
        ++rows;
    };
    AdifReader reader(false);
    AdifTextDecoder decoder(AdifEncoding::Windows1252);
    const AdifTextDecoder::TextHandler text = [&](QStringView t) { reader.feed(t, take); };
    for (QByteArray piece; !(piece = in.read(1 << 20)).isEmpty();)
        decoder.feed(piece, text);
    reader.finish(take);
    out.close();
    if (rows != count)
        fail(QStringLiteral("the CSV has %1 rows").arg(rows));
}

/// Keeps the two files made under `.partial` names under their own.
void keep(ImportFile& f)
{
    for (const QString& name : {f.csv, f.adif}) {
        QFile::remove(name);
        if (!QFile::rename(name + QStringLiteral(".partial"), name))
            fail(QStringLiteral("cannot keep the import files"));
        syncFile(name);
    }
}

/// `count` records exported from a generated logbook of `count` contacts: the first two years of
/// the generator's span for 100,000, all of it for 1,000,000.
const ImportFile& importFile(qint64 count)
{
    static std::map<qint64, ImportFile> files;
    auto it = files.find(count);
    if (it != files.end())
        return it->second;
    ImportFile f;
    f.count = count;
    f.adif = QStringLiteral("%1/import-%2.adif").arg(benchDir()).arg(count);
    f.csv = QStringLiteral("%1/import-%2.csv").arg(benchDir()).arg(count);
    if (!QFile::exists(f.adif) || !QFile::exists(f.csv)) {
        std::fprintf(stderr, "writing the import files of %lld records ...\n", static_cast<long long>(count));
        BenchPrompter prompter;
        Session session;
        session.LogbookPath = benchLogbook(count, kFileSeed);
        LogbookStore store(session, QStringLiteral("Orvalog"), benchReport);
        const AdifExportResult r =
            AdifTransfer::exportRange(store, prompter, kFirst, kLast, header(), QStringLiteral("QQ0ORV"),
                                      QStringLiteral("JN44XK"), f.adif + QStringLiteral(".partial"));
        if (r.status != AdifExportResult::Status::Written || r.count != count)
            fail(QStringLiteral("the export wrote %1 records").arg(r.count));
        writeCsv(f.adif + QStringLiteral(".partial"), f.csv + QStringLiteral(".partial"), count);
        keep(f);
    }
    return files.emplace(count, f).first->second;
}

/// 100,000 records over the whole span of the 1,000,000-contact logbook: every tenth record of the
/// 1,000,000-record file.
const ImportFile& spreadFile()
{
    static std::optional<ImportFile> made;
    if (made)
        return *made;
    ImportFile f;
    f.count = 100000;
    f.adif = QStringLiteral("%1/import-100000-spread.adif").arg(benchDir());
    f.csv = QStringLiteral("%1/import-100000-spread.csv").arg(benchDir());
    if (!QFile::exists(f.adif) || !QFile::exists(f.csv)) {
        const ImportFile& all = importFile(1000000);
        std::fprintf(stderr, "writing the spread import files ...\n");
        QFile in(all.adif);
        QFile out(f.adif + QStringLiteral(".partial"));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            fail(QStringLiteral("cannot write the spread file"));
        // The header up to <EOH>, then one record a line.
        for (QByteArray line; !(line = in.readLine()).isEmpty();) {
            out.write(line);
            if (line.contains("<EOH>"))
                break;
        }
        qint64 n = 0;
        for (QByteArray line; !(line = in.readLine()).isEmpty();)
            if (line.contains("<EOR>") && n++ % 10 == 0)
                out.write(line);
        out.close();
        writeCsv(out.fileName(), f.csv + QStringLiteral(".partial"), f.count);
        keep(f);
    }
    made = f;
    return *made;
}

/// The logbook an import goes into: a new one, or a copy of the generated one of `contacts`,
/// synced to the disk.
void prepareTarget(const QString& target, qint64 contacts)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(target + QLatin1String(suffix));
    if (contacts == 0) {
        QString error;
        if (!LogbookStore::createLogbook(target, &error))
            fail(error);
    } else if (!QFile::copy(benchLogbook(contacts), target)) {
        fail(QStringLiteral("cannot copy the logbook of %1 contacts").arg(contacts));
    }
    for (const char* suffix : {"", "-wal"})
        if (QFile::exists(target + QLatin1String(suffix)))
            syncFile(target + QLatin1String(suffix));
    syncFile(QFileInfo(target).absolutePath());
}

qint64 rowsIn(const QString& logbook)
{
    QProcess count;
    count.start(QStringLiteral("sqlite3"),
                {logbook, QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01;")});
    count.waitForFinished(600000);
    return count.readAllStandardOutput().trimmed().toLongLong();
}

/// The indexes of the logbook table: their names and CREATE statements.
QList<QPair<QString, QString>> indexesOf(const QString& logbook)
{
    QProcess q;
    q.start(QStringLiteral("sqlite3"),
            {QStringLiteral("-separator"), QStringLiteral("\x1f"), logbook,
             QStringLiteral(
                 "SELECT name, replace(sql, char(10), ' ') FROM sqlite_master WHERE type = 'index' AND "
                 "tbl_name = '%1' AND sql IS NOT NULL;")
                 .arg(QLatin1String(kContactsTable))});
    q.waitForFinished(600000);
    QList<QPair<QString, QString>> indexes;
    for (const QString& line : QString::fromUtf8(q.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QChar(0x1f));
        if (parts.size() == 2)
            indexes.append({parts[0], parts[1]});
    }
    return indexes;
}

/// What one side of a run took.
struct Run {
    double wall = 0; // s
    double cpu = 0;  // s, user + system, every thread
    double peakMB = 0;
};

double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

/// The sqlite3 shell on `target` reading `script`, in a child process of its own: its wall time, and
/// its CPU time and peak memory as GNU time reads them from its rusage. (A child started from this
/// process directly would report this process's peak as its own: the kernel carries it over the exec.)
Run shell(const QString& target, const QString& script)
{
    const QString figures = script + QStringLiteral(".time");
    const QByteArray figuresArg = QFile::encodeName(figures);
    const QByteArray targetArg = QFile::encodeName(target);
    const QByteArray readArg = ".read " + QFile::encodeName(script);
    const char* const argv[] = {"/usr/bin/time",        "-f",      "%U %S %M", "-o",
                                figuresArg.constData(), "sqlite3", "-bail",    targetArg.constData(),
                                readArg.constData(),    nullptr};
    QElapsedTimer t;
    t.start();
    // What the pragmas answer is of no interest.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &quiet, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (started != 0)
        fail(QStringLiteral("cannot start /usr/bin/time (the package \"time\")"));
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(QStringLiteral("sqlite3 failed on %1").arg(script));
    Run r;
    r.wall = t.nsecsElapsed() / 1e9;
    QFile f(figures);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("no figures of GNU time"));
    const QList<QByteArray> parts = f.readAll().trimmed().split(' ');
    if (parts.size() != 3)
        fail(QStringLiteral("GNU time said %1").arg(QString::fromLatin1(parts.join(' '))));
    r.cpu = parts[0].toDouble() + parts[1].toDouble();
    r.peakMB = parts[2].toDouble() / 1024;
    return r;
}

/// This process's peak resident memory since the last reset, in MB; the reset, with `reset`.
double peakMB(bool reset)
{
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        return 0;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int runs()
{
    return std::max(3, qEnvironmentVariableIntValue("ORVALOG_BENCH_RUNS"));
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(0).toDouble();
}

/// The median of each figure of the runs of one side, as counters named after it.
void report(benchmark::State& state, const char* side, const std::vector<Run>& runs)
{
    std::vector<double> wall, cpu, peak;
    for (const Run& r : runs) {
        wall.push_back(r.wall);
        cpu.push_back(r.cpu);
        peak.push_back(r.peakMB);
    }
    const std::string name(side);
    state.counters[name + "_s"] = median(wall);
    state.counters[name + "_cpu_s"] = median(cpu);
    state.counters[name + "_peak_MB"] = median(peak);
}

// Argument: the contacts of the logbook exported.
void BM_AdifExport(benchmark::State& state)
{
    const qint64 contacts = state.range(0);
    BenchPrompter prompter;
    Session session;
    session.LogbookPath = benchLogbook(contacts);
    LogbookStore store(session, QStringLiteral("Orvalog"), benchReport);
    QTemporaryDir dir(benchDir() + QStringLiteral("/export-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("export.adif"));
    state.counters["load_1m"] = loadAverage();
    std::vector<Run> all;
    for (auto _ : state) {
        for (int i = 0; i < runs(); ++i) {
            QFile::remove(path);
            peakMB(true);
            const double cpu = cpuSeconds();
            QElapsedTimer t;
            t.start();
            const AdifExportResult r =
                AdifTransfer::exportRange(store, prompter, kFirst, kLast, header(), QStringLiteral("QQ0ORV"),
                                          QStringLiteral("JN44XK"), path);
            all.push_back({t.nsecsElapsed() / 1e9, cpuSeconds() - cpu, peakMB(false)});
            if (r.count != contacts)
                state.SkipWithError("not every contact was exported");
        }
        std::vector<double> wall;
        for (const Run& r : all)
            wall.push_back(r.wall);
        state.SetIterationTime(median(wall));
    }
    report(state, "program", all);
    state.counters["records"] = double(contacts);
    state.counters["s_per_100k"] = state.counters["program_s"].value * 100000.0 / double(contacts);
}

// Arguments: the records of the file, the contacts already in the logbook, whether the file spreads
// over the logbook's years (see the top).
void BM_Import(benchmark::State& state)
{
    const qint64 records = state.range(0);
    const qint64 contacts = state.range(1);
    const bool spread = state.range(2) != 0;
    const ImportFile& file = spread && records == 100000 ? spreadFile() : importFile(records);
    if (contacts > 0)
        benchLogbook(contacts);
    QTemporaryDir dir(benchDir() + QStringLiteral("/import-XXXXXX"));
    const QString target = dir.filePath(QStringLiteral("target.sqlite"));
    const QString columns = QLatin1String(kColumns);
    const QString table = QLatin1String(kContactsTable);

    // The program keeps the whole file in one transaction and builds the indexes after it when the
    // file is at least half the logbook's size; the same strategy then does the same.
    const bool bulk = double(records) >= 0.5 * double(contacts);
    prepareTarget(target, contacts);
    const auto indexes = indexesOf(target);
    // The rows are read into a table in memory first: the shell's .import fills every column of a
    // table, and the logbook's has more than the file's. That costs the shell a copy in memory, far
    // less than writing them to the file twice.
    QString same = QStringLiteral("PRAGMA cache_size=-65536;\nPRAGMA temp_store=FILE;\nPRAGMA threads=2;\n"
                                  "PRAGMA synchronous=NORMAL;\nPRAGMA wal_autocheckpoint=0;\n"
                                  "ATTACH ':memory:' AS mem;\n"
                                  ".import --csv --schema mem %1 staging\nBEGIN;\n")
                       .arg(file.csv);
    if (bulk)
        for (const auto& index : indexes)
            same += QStringLiteral("DROP INDEX \"%1\";\n").arg(index.first);
    same += QStringLiteral("INSERT INTO main.%1 (%2) SELECT * FROM mem.staging;\n").arg(table, columns);
    if (bulk)
        for (const auto& index : indexes)
            same += index.second + QStringLiteral(";\n");
    same += QStringLiteral("COMMIT;\nPRAGMA wal_checkpoint(PASSIVE);\n");
    const QString naive = QStringLiteral(".import --csv %1 staging\n"
                                         "INSERT INTO %2 (%3) SELECT * FROM staging;\n"
                                         "DROP TABLE staging;\n")
                              .arg(file.csv, table, columns);
    const QString sameScript = dir.filePath(QStringLiteral("same.sql"));
    const QString naiveScript = dir.filePath(QStringLiteral("naive.sql"));
    for (const auto& [name, text] : {std::pair{sameScript, same}, std::pair{naiveScript, naive}}) {
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
            fail(QStringLiteral("cannot write %1").arg(name));
    }

    Session session;
    session.LogbookPath = target;
    LogbookStore store(session, QStringLiteral("Orvalog"), benchReport);
    state.counters["load_1m"] = loadAverage();
    std::vector<Run> program, sameRuns, naiveRuns;
    std::vector<double> toSame, toNaive, end;
    for (auto _ : state) {
        for (int i = 0; i < runs(); ++i) {
            prepareTarget(target, contacts);
            // As the menu command: the duplicate question is asked when some are found (none are). The
            // end (the last commit, the indexes built) is timed apart.
            QElapsedTimer t;
            qint64 endStarted = -1;
            AdifTransfer::ImportHooks hooks;
            hooks.duplicates = [](qint64) { return false; };
            hooks.progress = [&](const QString& text) {
                if (text.endsWith(QLatin1String(", finishing")))
                    endStarted = t.nsecsElapsed();
            };
            peakMB(true);
            const double cpu = cpuSeconds();
            t.start();
            const AdifImportResult r = AdifTransfer::importFile(store, file.adif, hooks);
            Run p{t.nsecsElapsed() / 1e9, cpuSeconds() - cpu, peakMB(false)};
            if (endStarted >= 0)
                end.push_back(p.wall - endStarted / 1e9);
            if (r.stored != records)
                state.SkipWithError(qPrintable(QStringLiteral("stored %1, skipped %2: %3")
                                                   .arg(r.stored)
                                                   .arg(r.skipped)
                                                   .arg(r.firstSkips.value(0))));
            program.push_back(p);

            prepareTarget(target, contacts);
            sameRuns.push_back(shell(target, sameScript));
            if (rowsIn(target) != records + contacts)
                state.SkipWithError("the same-strategy shell did not store every row");

            prepareTarget(target, contacts);
            naiveRuns.push_back(shell(target, naiveScript));
            if (rowsIn(target) != records + contacts)
                state.SkipWithError("the naive shell did not store every row");

            toSame.push_back(p.wall / sameRuns.back().wall);
            toNaive.push_back(p.wall / naiveRuns.back().wall);
        }
        std::vector<double> wall;
        for (const Run& r : program)
            wall.push_back(r.wall);
        state.SetIterationTime(median(wall));
    }
    report(state, "program", program);
    report(state, "same", sameRuns);
    report(state, "naive", naiveRuns);
    state.counters["ratio_same"] = median(toSame);
    state.counters["ratio_naive"] = median(toNaive);
    state.counters["end_s"] = median(end);
    state.counters["records"] = double(records);
    state.counters["bulk"] = bulk ? 1 : 0;
}

} // namespace

BENCHMARK(BM_AdifExport)
    ->ArgNames({"contacts"})
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_Import)
    ->ArgNames({"records", "logbook", "spread"})
    ->Args({100000, 0, 0})
    ->Args({1000000, 0, 1})
    ->Args({100000, 1000000, 0})
    ->Args({100000, 1000000, 1})
    ->Args({1000000, 1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
