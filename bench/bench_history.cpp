// The call history and the worked-provinces count on a logbook of 1,000,000 contacts, with the
// statements the program runs. Each iteration is what the program does: open the logbook, query,
// read what it reads, close.
#include "BenchSupport.h"
#include "LogbookGenerator.h"

#include "browse/LogList.h"
#include "contest/Provinces.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "lookup/CallHistory.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kContacts = 1000000;

BenchStore& fixture()
{
    static BenchStore f(kContacts);
    return f;
}

// The history step: the newest earlier contact of the base call, every column read.
void history(benchmark::State& state, const QString& typedCall)
{
    BenchStore& f = fixture();
    const QString base = CallHistory::BaseCallOf(typedCall);
    qint64 rows = 0;
    for (auto _ : state) {
        const LogbookResult r = f.store.query(CallHistory::historyQuery(), {base});
        qint64 chars = 0;
        for (const LogbookRow& row : r)
            for (int c = 0; c < row.columnCount(); ++c)
                chars += row.text(c).size();
        benchmark::DoNotOptimize(chars);
        rows = r.size();
    }
    state.counters["rows"] = double(rows);
}

void BM_CallHistory_RegularCall(benchmark::State& state)
{
    history(state, generatedCalls().regularCall);
}
BENCHMARK(BM_CallHistory_RegularCall)->Unit(benchmark::kMillisecond);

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
