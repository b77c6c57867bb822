// The squares of a contest per band, which the map colours while a contest is chosen, on a logbook of
// 1,000,000 contacts: what the map asks of the logbook at each new locator (open, query, close).
// The page's own part, from a new locator to the map drawn, is timed by tests/support/mapshot
// (scripts/map-screenshot.sh) in the real window.
#include "BenchSupport.h"

#include "core/LogbookStore.h"
#include "core/Session.h"
#include "geo/ContestSquares.h"
#include "geo/MapScene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kContacts = 1000000;

struct Fixture {
    Session session;
    LogbookStore store{session, QStringLiteral("Orvalog"), benchReport};
    Fixture() { session.LogbookPath = benchLogbook(kContacts); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void squares(benchmark::State& state, const QString& contest)
{
    Fixture& f = fixture();
    QList<MapScene::BandSquares> bands;
    for (auto _ : state) {
        if (!ContestSquares::squaresPerBand(f.store, contest, bands))
            state.SkipWithError("the logbook refused the query");
        benchmark::DoNotOptimize(bands);
    }
    const LogbookResult n = f.store.query(
        QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01 WHERE COL_USER_DEFINED_0 = ?"),
        {contest});
    state.counters["contacts"] = n.isEmpty() ? 0 : n.first().value(0).toDouble();
    qsizetype total = 0;
    for (const auto& b : bands)
        total += b.squares.size();
    state.counters["bands"] = double(bands.size());
    state.counters["squares"] = double(total);
}

void BM_ContestSquares_Veneto(benchmark::State& state)
{
    squares(state, QStringLiteral("Contest Veneto"));
}
BENCHMARK(BM_ContestSquares_Veneto)->Unit(benchmark::kMillisecond);

void BM_ContestSquares_Iac2018(benchmark::State& state)
{
    squares(state, QStringLiteral("IAC 144 MHz - 2018 05"));
}
BENCHMARK(BM_ContestSquares_Iac2018)->Unit(benchmark::kMillisecond);

} // namespace
