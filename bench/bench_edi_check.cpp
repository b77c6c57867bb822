// The EDI check of a 5,000-QSO contest log as the export writes it, beside writing the same file's
// text (the reference measured in the same run): the check must not cost the operator a wait.
#include "edi/EdiCheck.h"
#include "edi/EdiWriter.h"

#include <QDateTime>
#include <benchmark/benchmark.h>

namespace {

// Times EdiCheck::checkBytes and EdiWriter::fileBytes on the same generated log, so that the two
// figures can be compared. contest() and header() build that log by plain arithmetic, with no
// logbook, and give the same values at each call. Both benchmarks make their input before the
// loop, which leaves only the check or the writing in the time.
constexpr int kQsos = 5000;

QVector<EdiQso> contest()
{
    // Both arrays are read with i % 5: a locator and its distance must stay at the same place.
    static const char* const locators[] = {"JN45AB", "JN54MR", "JN63GN", "JN33NB", "JN61FV"};
    static const double km[] = {166.5, 91.7, 226.4, 274.1, 347.8};
    QVector<EdiQso> qsos;
    const QDateTime start(QDate(2020, 6, 13), QTime(14, 0), Qt::UTC);
    for (int i = 0; i < kQsos; ++i) {
        EdiQso q;
        // The last QSO (i = 4999) falls 84983 s after the start, at 13:36:23 on 14 June, so the
        // log stays within 24 hours.
        q.timeOn = start.addSecs(i * 17);
        q.timeOff = q.timeOn;
        q.call = QStringLiteral("QQ%1AB").arg(i);
        q.mode = i % 3 == 0 ? QStringLiteral("CW") : QStringLiteral("SSB");
        q.rstSent = q.rstRcvd = i % 3 == 0 ? QStringLiteral("599") : QStringLiteral("59");
        q.stx = QString::number(i + 1);
        // Unlike the sent number, this one starts again: i = 899 gives 900, i = 900 gives 1.
        q.srx = QString::number(i % 900 + 1);
        q.locator = QString::fromLatin1(locators[i % 5]);
        q.distance = km[i % 5];
        q.band = QStringLiteral("2m");
        q.contest = QStringLiteral("Contest Lario");
        qsos.append(q);
    }
    return qsos;
}

EdiHeader header()
{
    EdiHeader h;
    h.contestName = QStringLiteral("Contest Lario");
    h.myCall = QStringLiteral("QQ0ORV");
    h.myLocator = QStringLiteral("JN44XK");
    h.band = QStringLiteral("144 MHz");
    h.title = QStringLiteral("Orvalog");
    return h;
}

void BM_EdiCheck_5000(benchmark::State& state)
{
    const QByteArray bytes = EdiWriter(header(), true, false).fileBytes(contest());
    qint64 findings = 0;
    for (auto _ : state)
        findings = EdiCheck::checkBytes(bytes).size();
    state.counters["findings"] = double(findings);
}
BENCHMARK(BM_EdiCheck_5000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EdiWrite_5000_Reference(benchmark::State& state)
{
    const QVector<EdiQso> qsos = contest();
    const EdiWriter writer(header(), true, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.fileBytes(qsos));
}
BENCHMARK(BM_EdiWrite_5000_Reference)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
