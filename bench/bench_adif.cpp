// ADIF export of 100,000 contacts, and ADIF import beside the sqlite3 shell's bulk import of the same
// rows (the reference), measured in the same run.
//
// The export reads the logbook and writes the whole file, as the menu command does. Each import
// case is a file of N records (100,000 or 1,000,000, exported from a generated logbook of other
// stations than the target's) stored into a new, empty logbook or into a copy of the generated
// 1,000,000-contact logbook. Each iteration runs the program's import (what the menu command does,
// the duplicate check included) and then the shell on a fresh copy of the same target; the time
// reported is the program's, and the counters give both times and their ratio (program / shell), and
// end_s the import's last step (its last commit, with the indexes built after a large file).
//
//   bench_adif --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
//   bench_adif --benchmark_filter='Import/100000/0'      (the quick case alone)
// The 1,000,000-record cases take minutes and a few GB in $ORVALOG_BENCH_DIR (made once, kept).
// Times are wall-clock times (the reference runs in a child process).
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

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sys/resource.h>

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
        const QString adifPart = f.adif + QStringLiteral(".partial");
        const AdifExportResult r =
            AdifTransfer::exportRange(store, prompter, kFirst, kLast, header(), QStringLiteral("QQ0ORV"),
                                      QStringLiteral("JN44XK"), adifPart);
        if (r.status != AdifExportResult::Status::Written || r.count != count)
            fail(QStringLiteral("the export wrote %1 records").arg(r.count));

        // The rows, read back from the file a piece at a time.
        QFile in(adifPart);
        QFile out(f.csv + QStringLiteral(".partial"));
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
        QFile::remove(f.csv);
        QFile::remove(f.adif);
        if (!QFile::rename(out.fileName(), f.csv) || !QFile::rename(adifPart, f.adif))
            fail(QStringLiteral("cannot keep the import files"));
    }
    return files.emplace(count, f).first->second;
}

/// The logbook an import goes into: a new one, or a copy of the generated one of `contacts`.
void prepareTarget(const QString& target, qint64 contacts)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(target + QLatin1String(suffix));
    if (contacts == 0) {
        QString error;
        if (!LogbookStore::createLogbook(target, &error))
            fail(error);
        return;
    }
    if (!QFile::copy(benchLogbook(contacts), target))
        fail(QStringLiteral("cannot copy the logbook of %1 contacts").arg(contacts));
}

qint64 rowsIn(const QString& logbook)
{
    QProcess count;
    count.start(QStringLiteral("sqlite3"),
                {logbook, QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01;")});
    count.waitForFinished(600000);
    return count.readAllStandardOutput().trimmed().toLongLong();
}

void BM_AdifExport(benchmark::State& state)
{
    BenchPrompter prompter;
    Session session;
    session.LogbookPath = benchLogbook(kExported);
    LogbookStore store(session, QStringLiteral("Orvalog"), benchReport);
    QTemporaryDir dir(benchDir() + QStringLiteral("/export-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("export.adif"));
    for (auto _ : state) {
        const AdifExportResult r =
            AdifTransfer::exportRange(store, prompter, kFirst, kLast, header(), QStringLiteral("QQ0ORV"),
                                      QStringLiteral("JN44XK"), path);
        if (r.count != kExported)
            state.SkipWithError("not every contact was exported");
    }
    state.counters["records"] = double(kExported);
}

// Arguments: the records of the file, the contacts already in the logbook.
void BM_Import(benchmark::State& state)
{
    const qint64 records = state.range(0);
    const qint64 contacts = state.range(1);
    const ImportFile& file = importFile(records);
    if (contacts > 0)
        benchLogbook(contacts);
    QTemporaryDir dir(benchDir() + QStringLiteral("/import-XXXXXX"));
    const QString target = dir.filePath(QStringLiteral("target.sqlite"));
    const QByteArray script =
        QStringLiteral(".import --csv %1 staging\n"
                       "INSERT INTO TABLE_HRD_CONTACTS_V01 (%2) SELECT * FROM staging;\n"
                       "DROP TABLE staging;\n")
            .arg(file.csv, QLatin1String(kColumns))
            .toUtf8();
    Session session;
    session.LogbookPath = target;
    LogbookStore store(session, QStringLiteral("Orvalog"), benchReport);
    double program = 0;
    double shell = 0;
    double end = 0;
    for (auto _ : state) {
        prepareTarget(target, contacts);
        QElapsedTimer t;
        t.start();
        // As the menu command: the duplicate question is asked when some are found (none are). The
        // end (the last commit, the indexes built) is timed apart: it once ran on the window's thread.
        qint64 endStarted = -1;
        AdifTransfer::ImportHooks hooks;
        hooks.duplicates = [](qint64) { return false; };
        hooks.progress = [&](const QString& text) {
            if (text.endsWith(QLatin1String(", finishing")))
                endStarted = t.nsecsElapsed();
        };
        const AdifImportResult r = AdifTransfer::importFile(store, file.adif, hooks);
        const double programSeconds = t.nsecsElapsed() / 1e9;
        if (endStarted >= 0)
            end += programSeconds - endStarted / 1e9;
        if (r.stored != records)
            state.SkipWithError(qPrintable(QStringLiteral("stored %1, skipped %2: %3")
                                               .arg(r.stored)
                                               .arg(r.skipped)
                                               .arg(r.firstSkips.value(0))));

        prepareTarget(target, contacts);
        t.restart();
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {target});
        sqlite.write(script);
        sqlite.closeWriteChannel();
        if (!sqlite.waitForFinished(1800000) || sqlite.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
        const double shellSeconds = t.nsecsElapsed() / 1e9;
        if (rowsIn(target) != records + contacts)
            state.SkipWithError("sqlite3 did not store every row");

        state.SetIterationTime(programSeconds);
        program += programSeconds;
        shell += shellSeconds;
    }
    state.counters["records"] = double(records);
    state.counters["program_s"] = benchmark::Counter(program, benchmark::Counter::kAvgIterations);
    state.counters["shell_s"] = benchmark::Counter(shell, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = shell > 0 ? program / shell : 0;
    state.counters["end_s"] = benchmark::Counter(end, benchmark::Counter::kAvgIterations);
    // The largest resident memory of this process so far (the cases run from the smallest up).
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}

} // namespace

BENCHMARK(BM_AdifExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Import)
    ->ArgNames({"records", "logbook"})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1000000})
    ->Args({1000000, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
