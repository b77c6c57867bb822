// The call history and the worked-provinces count on a logbook of 1,000,000 contacts, with the
// statements the program runs. Each iteration is what the program does: open the logbook, query,
// read what it reads, close.
#include "BenchSupport.h"
#include "LogbookGenerator.h"

#include "browse/LogList.h"
#include "browse/Provinces.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "lookup/WorkedBefore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kContacts = 1000000;

BenchStore& fixture()
{
    static BenchStore f(kContacts);
    return f;
}

/// A logbook kept from a run of an older build lacks the index on the call after its prefix: the
/// figures would be those of a scan.
void requireTheCallIndexes(const QString& path)
{
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    bool present = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-check"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = "
                                       "'IDX_HRD_CALL_AFTER_PREFIX'"),
                        db);
            present = q.next() && q.value(0).toInt() == 1;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-check"));
    if (!present) {
        std::fprintf(stderr,
                     "%s was made by an older build (no index on the call after its prefix): remove it "
                     "so that it is made again\n",
                     qPrintable(path));
        std::exit(1);
    }
}

// The history step as the program runs it for a typed call: the newest contact of the call as
// typed (its locator), the newest of another form of its base call (with any prefix or suffix: the
// name, QTH, country and province), and the duplicate check of the day; every column read.
void history(benchmark::State& state, const QString& typedCall)
{
    BenchStore& f = fixture();
    requireTheCallIndexes(f.session.LogbookPath);
    const QString base = WorkedBefore::baseCallOf(typedCall);
    WorkedBefore::NewContact next;
    next.call = typedCall;
    next.band = QStringLiteral("2m");
    next.day = QDate(2015, 6, 1);
    qint64 found = 0;
    for (auto _ : state) {
        const std::optional<LogbookRow> same = WorkedBefore::newestOfCall(f.store, typedCall);
        const std::optional<LogbookRow> other = WorkedBefore::newestOfOtherForm(f.store, base, typedCall);
        const std::optional<LogbookRow> duplicate = WorkedBefore::findDuplicate(f.store, next);
        qint64 chars = 0;
        for (const auto* row : {&same, &other})
            if (*row)
                for (int c = 0; c < (*row)->columnCount(); ++c)
                    chars += (*row)->text(c).size();
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(duplicate);
        found = (same ? 1 : 0) + (other ? 2 : 0);
    }
    // 1: the call as typed was found, 2: another form of it, 3: both.
    state.counters["found"] = double(found);
}

void BM_CallHistory_RegularCall(benchmark::State& state)
{
    history(state, generatedCalls().regularCall);
}
BENCHMARK(BM_CallHistory_RegularCall)->Unit(benchmark::kMillisecond);

// A station worked about 275 times under its base call, now portable: both ranges hold its 275
// contacts, the heaviest a lookup of another form meets.
void BM_CallHistory_RegularPortable(benchmark::State& state)
{
    history(state, WorkedBefore::baseCallOf(generatedCalls().regularCall) + QStringLiteral("/P"));
}
BENCHMARK(BM_CallHistory_RegularPortable)->Unit(benchmark::kMillisecond);

void BM_CallHistory_RegularWithPrefix(benchmark::State& state)
{
    history(state, QStringLiteral("I/") + WorkedBefore::baseCallOf(generatedCalls().regularCall));
}
BENCHMARK(BM_CallHistory_RegularWithPrefix)->Unit(benchmark::kMillisecond);

void BM_CallHistory_OccasionalPortable(benchmark::State& state)
{
    history(state, generatedCalls().occasionalCall + QStringLiteral("/P"));
}
BENCHMARK(BM_CallHistory_OccasionalPortable)->Unit(benchmark::kMillisecond);

void BM_CallHistory_UnknownCall(benchmark::State& state)
{
    history(state, QStringLiteral("QQ0NEW"));
}
BENCHMARK(BM_CallHistory_UnknownCall)->Unit(benchmark::kMillisecond);

void BM_CallHistory_UnknownPortable(benchmark::State& state)
{
    history(state, QStringLiteral("F/QQ0NEW/P"));
}
BENCHMARK(BM_CallHistory_UnknownPortable)->Unit(benchmark::kMillisecond);

// The reference of the same run: one query of the call index for one call, every column read
// (what the lookup cost when it looked only at the base call).
void BM_CallHistory_OneQueryReference(benchmark::State& state)
{
    BenchStore& f = fixture();
    const QString call = generatedCalls().regularCall;
    for (auto _ : state) {
        const std::optional<LogbookRow> row = WorkedBefore::newestOfCall(f.store, call);
        qint64 chars = 0;
        if (row)
            for (int c = 0; c < row->columnCount(); ++c)
                chars += row->text(c).size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_CallHistory_OneQueryReference)->Unit(benchmark::kMillisecond);

// CalcolaWaip's query and the province lines built from it.
void BM_CalcolaWaip(benchmark::State& state)
{
    BenchStore& f = fixture();
    qint64 rows = 0;
    for (auto _ : state) {
        const LogbookResult r = f.store.query(Provinces::waipQuery());
        const QList<LogLine> lines = LogLines::fromResult(r, ListMode::Provinces);
        benchmark::DoNotOptimize(lines);
        rows = r.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_CalcolaWaip)->Unit(benchmark::kMillisecond);

} // namespace
