// The new-square answer the entry form asks at each locator typed (is the square, else its field, new on
// the band, in a contest or in the log), on a logbook of 1,000,000 contacts; beside Python's sqlite3
// running the same statements on the same file, a connection opened for each as the store does.
#include "BenchSupport.h"

#include "contest/Squares.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kContacts = 1000000;

struct Fixture {
    Session session;
    LogbookStore store{session, QStringLiteral("Orvalog"), benchReport};
    Fixture()
    {
        session.LogbookPath = benchLogbook(kContacts);
        // A logbook made before the band-and-square index gets it as the program's opening gives it.
        QString detail;
        LogbookStore::inspectLogbookFile(session.LogbookPath, &detail);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

/// The statement as SQLite runs it: the store's "top 1" is SQLite's LIMIT 1.
QString sqliteText(QString sql)
{
    sql.replace(QStringLiteral("SELECT top 1 "), QStringLiteral("SELECT "));
    return sql + QStringLiteral(" LIMIT 1");
}

/// Median ms of Python's sqlite3 running the statements of one answer (connect, execute, fetch, close
/// for each), over 101 runs.
double pythonMs(const QString& path, const QList<QPair<QString, QVariantList>>& statements)
{
    QString calls;
    for (const auto& [sql, binds] : statements) {
        QStringList args;
        for (const QVariant& v : binds)
            args << QStringLiteral("'%1'").arg(v.toString());
        calls +=
            QStringLiteral("    c = sqlite3.connect(path); c.execute(\"%1\", (%2,)).fetchall(); c.close()\n")
                .arg(sqliteText(sql), args.join(QStringLiteral(", ")));
    }
    const QString script =
        QStringLiteral("import sqlite3, statistics, sys, time\n"
                       "path = sys.argv[1]\n"
                       "def once():\n") +
        calls +
        QStringLiteral("times = []\n"
                       "for i in range(101):\n"
                       "    t = time.perf_counter(); once(); times.append(time.perf_counter() - t)\n"
                       "print(statistics.median(times) * 1000)\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        return -1;
    return python.readAllStandardOutput().trimmed().toDouble();
}

void answer(benchmark::State& state, const QString& locator, const QString& band, const QString& contest)
{
    Fixture& f = fixture();
    std::optional<Squares::News> n;
    for (auto _ : state) {
        n = Squares::news(f.store, locator, band, contest);
        if (!n)
            state.SkipWithError("the logbook refused the query");
        benchmark::DoNotOptimize(n);
    }
    if (!n)
        return;
    const bool inContest = !contest.isEmpty();
    QList<QPair<QString, QVariantList>> statements;
    QVariantList binds{band, n->square};
    if (inContest)
        binds << contest;
    statements.append({Squares::squareWorkedSql(inContest), binds});
    if (n->newSquare) {
        QVariantList fieldBinds{band};
        for (const QString& s : Squares::squaresOfField(n->field))
            fieldBinds << s;
        if (inContest)
            fieldBinds << contest;
        statements.append({Squares::fieldWorkedSql(inContest), fieldBinds});
    }
    state.counters["newSquare"] = n->newSquare ? 1 : 0;
    state.counters["newField"] = n->newField ? 1 : 0;
    state.counters["python_ms"] = pythonMs(f.session.LogbookPath, statements);
}

void BM_NewSquare_WorkedInTheLog(benchmark::State& state)
{
    answer(state, QStringLiteral("JN45AB"), QStringLiteral("2m"), QString());
}
BENCHMARK(BM_NewSquare_WorkedInTheLog)->Unit(benchmark::kMillisecond);

void BM_NewSquare_NewFieldInTheLog(benchmark::State& state)
{
    answer(state, QStringLiteral("KP20AB"), QStringLiteral("2m"), QString());
}
BENCHMARK(BM_NewSquare_NewFieldInTheLog)->Unit(benchmark::kMillisecond);

void BM_NewSquare_InAContest(benchmark::State& state)
{
    answer(state, QStringLiteral("JN45AB"), QStringLiteral("2m"), QStringLiteral("Contest Veneto"));
}
BENCHMARK(BM_NewSquare_InAContest)->Unit(benchmark::kMillisecond);

void BM_NewSquare_NewFieldInAContest(benchmark::State& state)
{
    answer(state, QStringLiteral("IN80AB"), QStringLiteral("70cm"), QStringLiteral("IAC 432 MHz - 2018 05"));
}
BENCHMARK(BM_NewSquare_NewFieldInAContest)->Unit(benchmark::kMillisecond);

} // namespace
