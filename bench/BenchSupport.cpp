/*
 * Gives the benchmark programs a logbook kept on disk, handlers that turn a prompt or a store
 * report into exit status 1, and the main() that runs the registered benchmarks. A failure
 * reported that way ends the run instead of being timed. benchLogbook calls the generator only
 * when no file of the wanted name exists.
 */
#include "BenchSupport.h"

#include "LogbookGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

QString benchLogbook(qint64 count, unsigned seed)
{
    QString dir = qEnvironmentVariable("ORVALOG_BENCH_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral("/tmp/orvalog-bench");
    QDir().mkpath(dir);
    const QString path = seed == kBenchSeed
                             ? QStringLiteral("%1/logbook-%2.sqlite").arg(dir).arg(count)
                             : QStringLiteral("%1/logbook-%2-seed%3.sqlite").arg(dir).arg(count).arg(seed);
    // The name alone decides reuse, for example logbook-100000-seed7.sqlite, so a changed
    // generator needs the old files deleted.
    if (QFile::exists(path))
        return path;
    // Made under another name first, so an interrupted run never leaves a half logbook behind.
    const QString partial = path + QStringLiteral(".partial");
    // SQLite could pair a stale -wal with the new file.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(partial + QLatin1String(suffix));
    std::fprintf(stderr, "generating %lld contacts into %s ...\n", static_cast<long long>(count),
                 qPrintable(path));
    QString error;
    if (!generateLogbook(partial, count, &error, seed) || !QFile::rename(partial, path)) {
        std::fprintf(stderr, "cannot generate the logbook: %s\n", qPrintable(error));
        std::exit(1);
    }
    return path;
}

void BenchPrompter::message(const QString& text, const QString& title, Icon)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    std::exit(1);
}

void benchReport(LogbookStore::Report, const QString& text)
{
    std::fprintf(stderr, "Orvalog: %s\n", qPrintable(text));
    std::exit(1);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Initialize takes the flags it knows out of argv, so the check below sees what is left.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
