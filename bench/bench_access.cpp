// Reading an Access file through its reader process, as the copy into an Orvalog logbook does: the
// list of tables, then every row of a table. The fixed cost is one reader started per list and per
// table; each row crosses the pipe as frames. On the two test fixtures (6 rows of dates and memos;
// Northwind's 2,155 order lines).
#include "core/AccessFile.h"

#include <benchmark/benchmark.h>

namespace {

const QString kData = QStringLiteral(ORVALOG_BENCH_ACCESS_DATA "/");

void readWhole(benchmark::State& state, const QString& file, const QString& table)
{
    qint64 rows = 0;
    for (auto _ : state) {
        QString error;
        auto access = AccessFile::open(kData + file, &error);
        if (!access || !access->readTable(
                           table, nullptr,
                           [&](const QVariantList& values) {
                               benchmark::DoNotOptimize(values.size());
                               ++rows;
                               return true;
                           },
                           &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.SetItemsProcessed(rows);
}

void BM_AccessRead_DateTest(benchmark::State& state)
{
    readWhole(state, QStringLiteral("datetest-jet4.mdb"), QStringLiteral("DateTest"));
}
BENCHMARK(BM_AccessRead_DateTest)->Unit(benchmark::kMillisecond);

void BM_AccessRead_OrderDetails(benchmark::State& state)
{
    readWhole(state, QStringLiteral("nwind-jet3.mdb"), QStringLiteral("Order Details"));
}
BENCHMARK(BM_AccessRead_OrderDetails)->Unit(benchmark::kMillisecond);

} // namespace
