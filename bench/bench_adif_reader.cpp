// The ADIF reader alone (decoding and tag scanning, a file read a piece of 1 MiB at a time as the
// import reads it) on files of 100 MB of several shapes: the time of each beside the usual file of
// one record a line, and the most text the reader held (memory flat whatever the file).
//
//   bench_adif_reader --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// The files are made once in $ORVALOG_BENCH_DIR (default /tmp/orvalog-bench), about 600 MB.
//
// Shapes: "lines" one record a line (the reference); "spanning" every record's comment over 40
// lines; "one_value" a single correct value of the whole file; "no_line_end" the usual records
// without a line end; "zeros" zero bytes only; "huge_lengths" a length of 2 GB before each record.
#include "adif/AdifReader.h"
#include "adif/AdifTransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr qint64 kFileBytes = 100 << 20;

enum Shape { Lines, Spanning, OneValue, NoLineEnd, Zeros, HugeLengths };
const char* const kShapeNames[] = {"lines", "spanning", "one_value", "no_line_end", "zeros", "huge_lengths"};

QString benchDir()
{
    const QString dir = qEnvironmentVariable("ORVALOG_BENCH_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/orvalog-bench") : dir;
}

QByteArray record(qint64 i, const QByteArray& comment, const QByteArray& end)
{
    return "<CALL:7>IK" + QByteArray::number(10000 + i % 90000) + " <QSO_DATE:8>20210102 <TIME_ON:4>" +
           QByteArray::number(1000 + i % 1200) +
           " <BAND:2>2m <MODE:3>SSB <FREQ:10>144.300000 <COMMENT:" + QByteArray::number(comment.size()) +
           ">" + comment + " <EOR>" + end;
}

QString shapeFile(Shape shape)
{
    const QString path =
        QStringLiteral("%1/reader-%2.adi").arg(benchDir(), QLatin1String(kShapeNames[shape]));
    if (QFile::exists(path))
        return path;
    QDir().mkpath(benchDir());
    QFile out(path + QStringLiteral(".partial"));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
        std::exit(1);
    }
    const QByteArray spanning = QByteArray("a remark of one line\r\n").repeated(40);
    QByteArray chunk;
    for (qint64 i = 0; out.size() < kFileBytes; ++i) {
        switch (shape) {
        case Lines:
            chunk += record(i, "a remark of one line", "\r\n");
            break;
        case Spanning:
            chunk += record(i, spanning, "\r\n");
            break;
        case OneValue:
            if (i == 0)
                chunk += "<CALL:5>IK1AB <COMMENT:" + QByteArray::number(kFileBytes) + ">";
            chunk += "a remark of one line\r\n";
            break;
        case NoLineEnd:
            chunk += record(i, "a remark of one line", " ");
            break;
        case Zeros:
            chunk += QByteArray(1 << 16, '\0');
            break;
        case HugeLengths:
            chunk += "<COMMENT:2147483648>x\r\n" + record(i, "a remark", "\r\n");
            break;
        }
        if (chunk.size() >= (1 << 20)) {
            out.write(chunk);
            chunk.clear();
        }
    }
    out.write(chunk);
    out.close();
    QFile::rename(out.fileName(), path);
    return path;
}

void BM_Reader(benchmark::State& state)
{
    const Shape shape = Shape(state.range(0));
    const QString path = shapeFile(shape);
    qint64 records = 0;
    qsizetype held = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the file");
            return;
        }
        AdifReader reader(false);
        AdifTextDecoder decoder(AdifEncoding::Windows1252);
        records = 0;
        const AdifReader::RecordHandler take = [&](AdifRecord&& r) {
            benchmark::DoNotOptimize(r.call.size());
            ++records;
        };
        const AdifTextDecoder::TextHandler text = [&](QStringView t) { reader.feed(t, take); };
        QByteArray piece(AdifTransfer::kReadPiece, Qt::Uninitialized);
        for (qint64 n; (n = file.read(piece.data(), piece.size())) > 0;)
            decoder.feed(QByteArrayView(piece.constData(), n), text);
        reader.finish(take);
        held = reader.mostHeld();
    }
    state.SetLabel(kShapeNames[shape]);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.counters["records"] = double(records);
    state.counters["held_MB"] = double(held) * 2 / (1 << 20);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}

} // namespace

BENCHMARK(BM_Reader)->DenseRange(Lines, HugeLengths)->Unit(benchmark::kMillisecond)->UseRealTime();
