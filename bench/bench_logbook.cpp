// The two queries the operator waits on most, on a logbook of 1,000,000 contacts: the log list
// ("top 24", after every save) and the call history (on leaving the callsign field). Each
// iteration is what the program does: open the logbook, query, read every column, close.
#include "BenchSupport.h"
#include "LogbookGenerator.h"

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

qint64 readAll(const LogbookResult& r)
{
    qint64 chars = 0;
    for (const LogbookRow& row : r) {
        for (int c = 0; c < row.columnCount(); ++c)
            chars += row.text(c).size();
    }
    return chars;
}

void runQuery(benchmark::State& state, const QString& sql, const QVariantList& binds)
{
    BenchStore& f = fixture();
    qint64 rows = 0;
    for (auto _ : state) {
        const LogbookResult r = f.store.query(sql, binds);
        benchmark::DoNotOptimize(readAll(r));
        rows = r.size();
    }
    state.counters["rows"] = double(rows);
}

void BM_LogList_Top24(benchmark::State& state)
{
    runQuery(state, QStringLiteral("SELECT top 24 * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;"),
             {});
}
BENCHMARK(BM_LogList_Top24)->Unit(benchmark::kMillisecond);

// The statement the call history runs: only the newest earlier contact is read.
const QString kHistory = CallHistory::historyQuery();

void BM_CallHistory_RegularCall(benchmark::State& state)
{
    runQuery(state, kHistory, {generatedCalls().regularCall});
}
BENCHMARK(BM_CallHistory_RegularCall)->Unit(benchmark::kMillisecond);

void BM_CallHistory_OccasionalCall(benchmark::State& state)
{
    runQuery(state, kHistory, {generatedCalls().occasionalCall});
}
BENCHMARK(BM_CallHistory_OccasionalCall)->Unit(benchmark::kMillisecond);

void BM_CallHistory_UnknownCall(benchmark::State& state)
{
    runQuery(state, kHistory, {QStringLiteral("QQ0NEW")});
}
BENCHMARK(BM_CallHistory_UnknownCall)->Unit(benchmark::kMillisecond);

// The "like" of the name search on every row: the searches have a wild card on both sides, so
// every row is read whatever "like" does; counting leaves the matching alone to be measured.
const QString kNameSearch =
    QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01 where COL_NAME like ?;");

void BM_NameSearch_Ascii(benchmark::State& state)
{
    runQuery(state, kNameSearch, {QStringLiteral("%ROBERTO%")});
}
BENCHMARK(BM_NameSearch_Ascii)->Unit(benchmark::kMillisecond);

void BM_NameSearch_Accented(benchmark::State& state)
{
    runQuery(state, kNameSearch, {QString::fromUtf8("%NICOLÒ%")});
}
BENCHMARK(BM_NameSearch_Accented)->Unit(benchmark::kMillisecond);

} // namespace
