// ADIF export and import of 100,000 contacts, beside the sqlite3 shell's bulk import of the same
// rows (the reference), measured in the same run. Each iteration is what the menu commands do,
// without the window: the export reads the logbook and writes the whole file; the import reads
// the file and stores every record in a new, empty logbook.
//
//   bench_adif --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Times are wall-clock times (the reference runs in a child process).
#include "BenchSupport.h"

#include "adif/AdifReader.h"
#include "adif/AdifTransfer.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr qint64 kContacts = 100000;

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

QString csvField(QString text)
{
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// "dd/mm/yyyy hh:mm" as the logbook stores it.
QString stored(const QString& dayFirst)
{
    if (dayFirst.isEmpty())
        return QString();
    return QDateTime::fromString(dayFirst, QStringLiteral("dd/MM/yyyy hh:mm"))
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

struct Setup {
    BenchPrompter prompter;
    Session session;
    std::unique_ptr<LogbookStore> store;
    QTemporaryDir dir;
    QString source;
    QString adif;
    QString csv;
    QString target;

    Setup()
    {
        source = benchLogbook(kContacts);
        session.LogbookPath = source;
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"), benchReport);
        adif = dir.filePath(QStringLiteral("adif_export.adif"));
        csv = dir.filePath(QStringLiteral("rows.csv"));
        target = dir.filePath(QStringLiteral("import.sqlite"));
        const AdifExportResult r =
            AdifTransfer::exportRange(*store, prompter, kFirst, kLast, header(), QStringLiteral("QQ0ORV"),
                                      QStringLiteral("JN44XK"), adif);
        if (r.status != AdifExportResult::Status::Written || r.count != kContacts)
            fail(QStringLiteral("the export wrote %1 records").arg(r.count));
        writeCsv();
    }

    // The rows the import stores, as the sqlite3 shell reads them.
    void writeCsv()
    {
        QFile in(adif);
        if (!in.open(QIODevice::ReadOnly))
            fail(in.errorString());
        const AdifText text = AdifReader::decode(in.readAll());
        QByteArray out;
        for (const AdifRecord& r : AdifReader::readAll(text.text, text.utf8)) {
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
            out += line.toUtf8() + '\n';
        }
        QFile file(csv);
        if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
            fail(file.errorString());
    }

    // A new, empty logbook for the next import.
    void freshTarget()
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(target + QLatin1String(suffix));
        QString error;
        if (!LogbookStore::createLogbook(target, &error))
            fail(error);
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

void BM_AdifExport(benchmark::State& state)
{
    Setup& s = setup();
    s.session.LogbookPath = s.source;
    const QString path = s.dir.filePath(QStringLiteral("again.adif"));
    for (auto _ : state) {
        const AdifExportResult r =
            AdifTransfer::exportRange(*s.store, s.prompter, kFirst, kLast, header(), QStringLiteral("QQ0ORV"),
                                      QStringLiteral("JN44XK"), path);
        if (r.count != kContacts)
            state.SkipWithError("not every contact was exported");
    }
    state.counters["records"] = double(kContacts);
}

void BM_AdifImport(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        s.freshTarget();
        s.session.LogbookPath = s.target;
        state.ResumeTiming();
        const AdifImportResult r = AdifTransfer::importFile(*s.store, s.prompter, s.adif);
        if (r.stored != kContacts)
            state.SkipWithError(qPrintable(QStringLiteral("stored %1, skipped %2: %3")
                                               .arg(r.stored)
                                               .arg(r.skipped)
                                               .arg(r.firstSkips.value(0))));
    }
    s.session.LogbookPath = s.source;
    state.counters["records"] = double(kContacts);
}

// The reference: the sqlite3 shell reads the same rows from CSV into a staging table and inserts
// them into the contacts table of a new logbook (same table, same indexes).
void BM_Sqlite3ShellImport(benchmark::State& state)
{
    Setup& s = setup();
    const QByteArray script =
        QStringLiteral(".import --csv %1 staging\n"
                       "INSERT INTO TABLE_HRD_CONTACTS_V01 (%2) SELECT * FROM staging;\n"
                       "DROP TABLE staging;\n")
            .arg(s.csv, QLatin1String(kColumns))
            .toUtf8();
    // The CSV has no header line: the staging table gets its column names from a first line.
    const QString withHeader = s.dir.filePath(QStringLiteral("rows-header.csv"));
    {
        QFile in(s.csv);
        QFile out(withHeader);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            fail(QStringLiteral("cannot prepare the CSV"));
        QByteArray head;
        for (int i = 0; i < kColumnCount; ++i)
            head += (i ? ",c" : "c") + QByteArray::number(i);
        out.write(head + '\n' + in.readAll());
    }
    QByteArray run = script;
    run.replace(s.csv.toUtf8(), withHeader.toUtf8());
    for (auto _ : state) {
        state.PauseTiming();
        s.freshTarget();
        state.ResumeTiming();
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {s.target});
        sqlite.write(run);
        sqlite.closeWriteChannel();
        if (!sqlite.waitForFinished(120000) || sqlite.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
        state.PauseTiming();
        QProcess count;
        count.start(QStringLiteral("sqlite3"),
                    {s.target, QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01;")});
        count.waitForFinished(60000);
        if (count.readAllStandardOutput().trimmed().toLongLong() != kContacts)
            state.SkipWithError("sqlite3 did not store every row");
        state.ResumeTiming();
    }
    state.counters["records"] = double(kContacts);
}

} // namespace

BENCHMARK(BM_AdifExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_AdifImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Sqlite3ShellImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
