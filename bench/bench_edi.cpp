// The EDI export of a contest of about 5,000 QSOs (every "Contest ..." of 2015, some 5,700 QSOs)
// from a logbook of 1,000,000 contacts: the export's own statement, the QSOs read, the file's text
// built and written, as "ok" of the export dialog does it (without the message boxes).
#include "BenchSupport.h"
#include "LogbookGenerator.h"

#include "core/LogbookStore.h"
#include "core/Session.h"
#include "edi/EdiWriter.h"
#include "edi/FrmExport.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kContacts = 1000000;

struct Fixture {
    Session session;
    LogbookStore store{session, QStringLiteral("Orvalog"), benchReport};
    QTemporaryDir folder;
    Fixture()
    {
        session.LogbookPath = benchLogbook(kContacts);
        session.MyCall = QStringLiteral("QQ0ORV");
        session.MyLocator = QStringLiteral("JN44XK");
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_EdiExport_Contest(benchmark::State& state)
{
    Fixture& f = fixture();
    EdiHeader h;
    h.contestName = QStringLiteral("Contest");
    h.myCall = f.session.MyCall;
    h.myLocator = f.session.MyLocator;
    h.section = QStringLiteral("Single Operator");
    h.band = QStringLiteral("144 MHz");
    h.title = QStringLiteral("Orvalog");
    const QVariantList binds{QStringLiteral("%Contest%"), QDateTime(QDate(2015, 1, 1), QTime(0, 0), Qt::UTC),
                             QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59), Qt::UTC)};
    const QString path = QDir(f.folder.path()).filePath(QStringLiteral("Contest.edi"));
    qint64 qsoCount = 0;
    for (auto _ : state) {
        QVector<EdiQso> qsos;
        const bool ok = f.store.forEach(FrmExport::contestSelect(), binds, [&qsos](const LogbookRow& r) {
            qsos.append(FrmExport::qsoOf(r));
            return true;
        });
        if (!ok) {
            state.SkipWithError("the export's statement failed");
            return;
        }
        const EdiWriter writer(h, true, false);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(writer.write(qsos).toUtf8()) < 0 ||
            !file.commit()) {
            state.SkipWithError("the EDI file cannot be written");
            return;
        }
        qsoCount = qsos.size();
    }
    state.counters["qsos"] = double(qsoCount);
}
BENCHMARK(BM_EdiExport_Contest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
