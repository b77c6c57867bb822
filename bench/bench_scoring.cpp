// The day's QRB / contest score (Display_QRB's sums), the next contest serial and the IAC 2018 bonus
// check of one square (CalcolaBonus's query) on a logbook of 1,000,000 contacts, with the statements
// the program runs.
// Each iteration is what the program does: open the logbook, query, read the sums, close.
#include "BenchSupport.h"
#include "LogbookGenerator.h"

#include "contest/ContestScore.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "entry/SerialNumbers.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kContacts = 1000000;

struct Fixture {
    Session session;
    LogbookStore store{session, QStringLiteral("Orvalog"), benchReport};
    QString busiestFreeSquare; // the square with the most contacts and no bonus taken
    qint64 holderKey = 0;      // a contact holding the bonus of JN45
    QString holderContest;     // and its contest
    Fixture()
    {
        session.LogbookPath = benchLogbook(kContacts);
        const LogbookResult free =
            store.query(QStringLiteral("SELECT COL_USER_DEFINED_2, count(*) AS n FROM TABLE_HRD_CONTACTS_V01 "
                                       "WHERE COL_USER_DEFINED_2 is not null GROUP BY COL_USER_DEFINED_2 "
                                       "HAVING max(COL_TEN_TEN) = 0 ORDER BY n desc"));
        busiestFreeSquare = free.isEmpty() ? QStringLiteral("AA00") : free.first().text(0);
        const LogbookResult holder = store.query(
            QStringLiteral("SELECT top 1 COL_PRIMARY_KEY, COL_USER_DEFINED_0 FROM TABLE_HRD_CONTACTS_V01 "
                           "WHERE COL_USER_DEFINED_2 = ? AND COL_TEN_TEN > 0"),
            {QStringLiteral("JN45")});
        holderKey = holder.isEmpty() ? 0 : holder.first().value(0).toLongLong();
        holderContest = holder.isEmpty() ? QString() : holder.first().text(1);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void daySums(benchmark::State& state, const QDate& day, const QString& contest)
{
    Fixture& f = fixture();
    ContestScore::DaySums sums;
    for (auto _ : state) {
        if (!ContestScore::daySums(f.store, day, contest, sums))
            state.SkipWithError("the logbook refused the query");
        benchmark::DoNotOptimize(sums);
    }
    state.counters["km"] = double(sums.distance);
    state.counters["bonus"] = double(sums.bonus);
}

void BM_DisplayQrb_DayQrb(benchmark::State& state)
{
    daySums(state, QDate(2015, 5, 16), QString());
}
BENCHMARK(BM_DisplayQrb_DayQrb)->Unit(benchmark::kMillisecond);

// A whole contest of a year, its duplicates found among its contacts.
void contestSums(benchmark::State& state, int year, const QString& contest)
{
    Fixture& f = fixture();
    ContestScore::DaySums sums;
    for (auto _ : state) {
        if (!ContestScore::contestSums(f.store, contest, year, sums))
            state.SkipWithError("the logbook refused the query");
        benchmark::DoNotOptimize(sums);
    }
    state.counters["km"] = double(sums.distance);
    state.counters["bonus"] = double(sums.bonus);
    state.counters["dupes"] = double(sums.duplicates);
}

void BM_DisplayQrb_ContestScore(benchmark::State& state)
{
    contestSums(state, 2015, QStringLiteral("Contest Veneto"));
}
BENCHMARK(BM_DisplayQrb_ContestScore)->Unit(benchmark::kMillisecond);

// Both sums: distance and bonus of an IAC 2018 contest.
void BM_DisplayQrb_Iac2018Score(benchmark::State& state)
{
    contestSums(state, 2018, QStringLiteral("IAC 144 MHz - 2018 05"));
}
BENCHMARK(BM_DisplayQrb_Iac2018Score)->Unit(benchmark::kMillisecond);

// The serial of a new contact: the highest stored for the contest and its year.
void BM_NextSerial_Contest(benchmark::State& state)
{
    Fixture& f = fixture();
    int next = 0;
    for (auto _ : state) {
        next = SerialNumbers::next(f.store, QStringLiteral("Contest Veneto"), QDate(2015, 5, 16), {}, {});
        benchmark::DoNotOptimize(next);
    }
    state.counters["next"] = next;
}
BENCHMARK(BM_NextSerial_Contest)->Unit(benchmark::kMillisecond);

// The square's bonus is looked for in one contest (each monthly contest rewards its squares): the
// contest of the contact holding JN45's bonus.
void bonusCheck(benchmark::State& state, const QString& square, qint64 except)
{
    Fixture& f = fixture();
    const QString& contest = f.holderContest;
    bool taken = false;
    for (auto _ : state) {
        bool ok = true;
        taken = ContestScore::squareBonusTaken(f.store, square, contest, except, &ok);
        if (!ok)
            state.SkipWithError("the logbook refused the query");
        benchmark::DoNotOptimize(taken);
    }
    state.counters["taken"] = taken ? 1 : 0;
}

void BM_CalcolaBonus_TakenSquare(benchmark::State& state)
{
    bonusCheck(state, QStringLiteral("JN45"), 0);
}
BENCHMARK(BM_CalcolaBonus_TakenSquare)->Unit(benchmark::kMillisecond);

// Editing the contact that holds the square's bonus: it is left out of the search.
void BM_CalcolaBonus_UpdateOfHolder(benchmark::State& state)
{
    bonusCheck(state, QStringLiteral("JN45"), fixture().holderKey);
}
BENCHMARK(BM_CalcolaBonus_UpdateOfHolder)->Unit(benchmark::kMillisecond);

// A square of a field the generator never uses (Spain's IN squares include IN99, which it works).
void BM_CalcolaBonus_SquareNeverWorked(benchmark::State& state)
{
    bonusCheck(state, QStringLiteral("AA00"), 0);
}
BENCHMARK(BM_CalcolaBonus_SquareNeverWorked)->Unit(benchmark::kMillisecond);

// The worst case: every contact of a much-worked square is read and none holds the bonus.
void BM_CalcolaBonus_BusiestFreeSquare(benchmark::State& state)
{
    state.SetLabel(fixture().busiestFreeSquare.toStdString());
    bonusCheck(state, fixture().busiestFreeSquare, 0);
}
BENCHMARK(BM_CalcolaBonus_BusiestFreeSquare)->Unit(benchmark::kMillisecond);

} // namespace
