#pragma once
// What the benchmark programs share: a generated logbook kept between runs, a prompter and a
// logbook reporter that fail loudly, and main() (Qt needs its application object before the SQL
// drivers load).

#include "core/LogbookStore.h"
#include "core/Session.h"
#include "seams/Platform.h"

#include <QString>

/// The generator's usual seed; another seed gives other stations and other times.
constexpr unsigned kBenchSeed = 20201220;

/// A logbook of `count` generated contacts, made once and kept in $ORVALOG_BENCH_DIR (default
/// /tmp/orvalog-bench) for later runs. Exits the program when it cannot be made.
QString benchLogbook(qint64 count, unsigned seed = kBenchSeed);

/// Any message is a failure of the benchmark: it is printed and the program stops.
class BenchPrompter : public Prompter {
public:
    void message(const QString& text, const QString& title, Icon icon) override;
    bool question(const QString&, const QString&) override { return false; }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString selectFile(const QString&, const QStringList&, int, const QString&) override { return {}; }
};

/// Any report of a logbook store is a failure of the benchmark: it is printed and the program stops.
void benchReport(LogbookStore::Report kind, const QString& text);

/// A logbook store on the generated logbook of `count` contacts.
struct BenchStore {
    BenchPrompter prompter;
    Session session;
    LogbookStore store{session, QStringLiteral("Orvalog"), benchReport};
    explicit BenchStore(qint64 count) { session.LogbookPath = benchLogbook(count); }
};
