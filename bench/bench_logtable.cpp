// The log table on a logbook of 1,000,000 contacts: the first screen (the first page read and the
// cells of 30 rows made) for each sort and each filter, which the operator waits on; the count that
// follows in its own thread; a jump to the middle; and memory after scrolling the whole table.
// It works on a copy of the generated logbook (logtable-1000000.sqlite beside it), to which the
// table adds its indexes, so the other benchmarks keep the logbook as the program creates it.
// The same first-page statements are written to logtable-shell.sql beside it, for the sqlite3
// shell: `sqlite3 <copy> < logtable-shell.sql` times each (".timer on").
#include "BenchSupport.h"
#include "LogbookGenerator.h"

#include "browse/LogTableModel.h"
#include "core/JetSql.h"
#include "core/LogbookStore.h"
#include "core/LogbookValues.h"
#include "core/Session.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr qint64 kContacts = 1000000;
constexpr int kScreenRows = 30;

struct TableFixture {
    BenchPrompter prompter;
    Session session;
    LogbookStore store{session, QStringLiteral("Orvalog"), benchReport};
    QString contest;
    QString callPrefix;
    TableFixture()
    {
        const QString original = benchLogbook(kContacts);
        const QString copy = QFileInfo(original).absolutePath() + QStringLiteral("/logtable-1000000.sqlite");
        if (!QFile::exists(copy) && !QFile::copy(original, copy)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(original));
            std::exit(1);
        }
        session.LogbookPath = copy;
        if (!store.prepareLogTable(TableColumns::indexedColumns(), TableColumns::timeIndexedColumns())) {
            std::fprintf(stderr, "cannot prepare the table: %s\n", qPrintable(store.lastError()));
            std::exit(1);
        }
        // No statistics (ANALYZE): the program never makes them, so the engine plans as it does for the
        // operator's logbook.
        contest =
            store
                .query(QStringLiteral("SELECT top 1 COL_USER_DEFINED_0 FROM TABLE_HRD_CONTACTS_V01 WHERE "
                                      "COL_USER_DEFINED_0 <> '' ORDER BY COL_TIME_ON DESC"))
                .first()
                .text(0);
        callPrefix = generatedCalls().regularCall.left(3);
    }
};

TableFixture& fixture()
{
    static TableFixture f;
    return f;
}

TableFilter filterNamed(int which)
{
    TableFixture& f = fixture();
    TableFilter t;
    switch (which) {
    case 1:
        t.call = f.callPrefix;
        break;
    case 2:
        t.locator = QStringLiteral("JN45");
        break;
    case 3:
        t.band = QStringLiteral("23cm");
        break;
    case 4:
        t.mode = QStringLiteral("CW");
        break;
    case 5:
        t.contest = f.contest;
        break;
    case 6:
        t.dateFrom = QStringLiteral("2019-03-01");
        t.dateTo = QStringLiteral("2019-03-31");
        break;
    case 7:
        t.qslSent = QStringLiteral("Y");
        break;
    case 8:
        t.text = QStringLiteral("ROBERTO");
        break;
    case 9:
        t.minDistance = QStringLiteral("800");
        break;
    case 10:
        t.call = f.callPrefix;
        t.band = QStringLiteral("2m");
        t.dateFrom = QStringLiteral("2015-01-01");
        break;
    default:
        break;
    }
    return t;
}

const char* const kFilterNames[] = {"none",      "call prefix", "locator prefix", "band",
                                    "mode",      "contest",     "date range",     "QSL sent",
                                    "free text", "km",          "call+band+date"};

qint64 firstScreen(LogTableModel& m)
{
    qint64 chars = 0;
    for (int r = 0; r < qMin(kScreenRows, m.rowCount()); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            chars += m.index(r, c).data().toString().size();
    return chars;
}

void BM_FirstScreen_Sort(benchmark::State& state)
{
    TableFixture& f = fixture();
    const auto column = TableColumn(state.range(0));
    const auto order = state.range(1) ? Qt::AscendingOrder : Qt::DescendingOrder;
    state.SetLabel(QStringLiteral("%1 %2")
                       .arg(TableColumns::info(column).title(), order == Qt::AscendingOrder ? "up" : "down")
                       .toStdString());
    const FilterSql none = TableFilters::compile({});
    for (auto _ : state) {
        LogTableModel m(f.store, f.prompter, QStringLiteral("Orvalog"));
        m.setQuery(none, TableSort{column, order});
        benchmark::DoNotOptimize(firstScreen(m));
        state.PauseTiming(); // the count runs in its thread, and is waited for out of the time
        m.waitForCount(60000);
        state.ResumeTiming();
    }
}

void sortArgs(benchmark::internal::Benchmark* b)
{
    for (const TableColumnInfo& c : TableColumns::all())
        if (c.sortable())
            for (int up : {0, 1})
                b->Args({int(c.id), up});
}
BENCHMARK(BM_FirstScreen_Sort)->Apply(sortArgs)->Unit(benchmark::kMillisecond);

void BM_FirstScreen_Filter(benchmark::State& state)
{
    TableFixture& f = fixture();
    const int which = int(state.range(0));
    state.SetLabel(kFilterNames[which]);
    const FilterSql sql = TableFilters::compile(filterNamed(which));
    qint64 rows = 0;
    for (auto _ : state) {
        LogTableModel m(f.store, f.prompter, QStringLiteral("Orvalog"));
        m.setQuery(sql, TableSort{});
        benchmark::DoNotOptimize(firstScreen(m));
        state.PauseTiming();
        m.waitForCount(60000);
        rows = m.rowCount();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FirstScreen_Filter)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

// The count the table shows once it is in (in the background: the window never waits for it).
void BM_Count_Filter(benchmark::State& state)
{
    TableFixture& f = fixture();
    const int which = int(state.range(0));
    state.SetLabel(kFilterNames[which]);
    LogTableQuery q(f.store, TableFilters::compile(filterNamed(which)), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(q.count());
}
BENCHMARK(BM_Count_Filter)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

// A call prefix as a "like" with the wild card after it, which the engine cannot take as a range
// (the program's own like() reads every row), against the range of the filter: the count of the
// prefix QQ0 (a prefix of a few contacts), and the first page of it newest first.
void BM_RarePrefix(benchmark::State& state)
{
    TableFixture& f = fixture();
    const bool asLike = state.range(0) != 0;
    state.SetLabel(asLike ? "like" : "range");
    TableFilter t;
    t.call = QStringLiteral("IK2ZZ");
    const FilterSql range = TableFilters::compile(t);
    for (auto _ : state) {
        if (asLike)
            benchmark::DoNotOptimize(f.store.query(
                QStringLiteral("SELECT top 100 * FROM TABLE_HRD_CONTACTS_V01 WHERE COL_CALL like ? ORDER BY "
                               "COL_TIME_ON DESC, COL_PRIMARY_KEY DESC"),
                {t.call + QStringLiteral("%")}));
        else
            benchmark::DoNotOptimize(f.store.query(
                QStringLiteral("SELECT top 100 * FROM TABLE_HRD_CONTACTS_V01 WHERE ") + range.where +
                    QStringLiteral(" ORDER BY COL_TIME_ON DESC, COL_PRIMARY_KEY DESC"),
                range.binds));
    }
}
BENCHMARK(BM_RarePrefix)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A jump of the scroll bar to the middle of the log: the page there, found by its place.
void BM_JumpToMiddle(benchmark::State& state)
{
    TableFixture& f = fixture();
    const auto column = TableColumn(state.range(0));
    state.SetLabel(TableColumns::info(column).title().toStdString());
    LogTableModel m(f.store, f.prompter, QStringLiteral("Orvalog"));
    m.setQuery(TableFilters::compile({}), TableSort{column, Qt::AscendingOrder});
    m.waitForCount(60000);
    int row = 500000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.keyAt(row));
        row += LogTableModel::kPageRows * LogTableModel::kKeptPages; // never a page at hand
    }
}
BENCHMARK(BM_JumpToMiddle)
    ->Arg(int(TableColumn::TimeOn))
    ->Arg(int(TableColumn::Call))
    ->Unit(benchmark::kMillisecond);

long maxRssKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Scrolling the whole first tenth of the table page by page: the memory stays that of a few pages.
void BM_ScrollMemory(benchmark::State& state)
{
    TableFixture& f = fixture();
    for (auto _ : state) {
        LogTableModel m(f.store, f.prompter, QStringLiteral("Orvalog"));
        m.setQuery(TableFilters::compile({}), TableSort{});
        m.waitForCount(60000);
        const long before = maxRssKiB();
        for (int r = 0; r < 100000; r += LogTableModel::kPageRows)
            benchmark::DoNotOptimize(m.index(r, 1).data());
        state.counters["rss_growth_KiB"] = double(maxRssKiB() - before);
    }
}
BENCHMARK(BM_ScrollMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The statements for the sqlite3 shell, values written in.
void BM_WriteShellStatements(benchmark::State& state)
{
    TableFixture& f = fixture();
    for (auto _ : state) {
        QFile out(QFileInfo(f.session.LogbookPath).absolutePath() + QStringLiteral("/logtable-shell.sql"));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        QTextStream s(&out);
        s << ".timer on\n.output /dev/null\n";
        auto write = [&s](const QString& label, const LogTableQuery& q) {
            QVariantList binds;
            QString sql =
                JetSql::translate(q.firstPageSql(LogTableModel::kPageRows, &binds), JetSql::Dialect::Sqlite);
            for (const QVariant& b : binds) {
                const QVariant v = LogbookValues::toBind(b);
                const QString lit = v.typeId() == QMetaType::QString
                                        ? QLatin1Char('\'') +
                                              v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                                              QLatin1Char('\'')
                                        : v.toString();
                sql.replace(sql.indexOf(QLatin1Char('?')), 1, lit);
            }
            s << ".print " << label << "\n" << sql << ";\n";
        };
        for (const TableColumnInfo& c : TableColumns::all())
            if (c.sortable())
                for (auto order : {Qt::DescendingOrder, Qt::AscendingOrder})
                    write(QStringLiteral("sort %1 %2")
                              .arg(c.title(), order == Qt::AscendingOrder ? "up" : "down"),
                          LogTableQuery(f.store, TableFilters::compile({}), TableSort{c.id, order}));
        for (int which = 0; which <= 10; ++which)
            write(QStringLiteral("filter %1").arg(QLatin1String(kFilterNames[which])),
                  LogTableQuery(f.store, TableFilters::compile(filterNamed(which)), TableSort{}));
    }
}
BENCHMARK(BM_WriteShellStatements)->Iterations(1);

} // namespace
