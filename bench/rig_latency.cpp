// The delay from a change on Hamlib's dummy rig to the entry form's frequency field: a rigctld serves
// the dummy, the real main window follows it through Hamlib's NET rigctl model, and each of 20
// frequency changes is timed from the daemon's answer to the field showing it. Prints the median for
// the usual reading interval (1 s) and for a short one.
//   rig_latency [interval-ms ...]        (default: 1000 200)
#include "support/MainFixture.h"
#include "support/Rigctld.h"

#include "rig/RigModels.h"
#include "rig/RigRules.h"
#include "ui_FrmMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool measure(int intervalMs)
{
    Rigctld rigctld;
    if (!rigctld.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(rigctld.error()));
        return false;
    }
    const QString address = rigctld.address();
    MainFixture f([address, intervalMs](MainFixture& before) {
        RigSettings s;
        s.enabled = true;
        s.model = RigModels::netRigctlModel();
        s.port = address;
        s.pollMs = intervalMs;
        s.write(*before.settings);
    });
    QTest::mousePress(f.ui()->Command3, Qt::LeftButton); // new QSO: the form follows the radio
    std::vector<double> ms;
    for (int i = 0; i < 20; ++i) {
        const qint64 hz = 144100000 + 1000 * i;
        const QString shown = RigFrequencyText(hz);
        // Changes land at different moments of the reading interval, as an operator's would.
        QTest::qWait(intervalMs / 3 + 37 * i % intervalMs);
        if (!rigctld.command(QStringLiteral("F %1").arg(hz)))
            return false;
        QElapsedTimer clock;
        clock.start();
        const QDeadlineTimer deadline(intervalMs + 10000);
        while (f.ui()->Text4->text() != shown && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (f.ui()->Text4->text() != shown) {
            std::fprintf(stderr, "the field never showed %s\n", qPrintable(shown));
            return false;
        }
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("reading every %d ms: median %.1f ms, fastest %.1f ms, slowest %.1f ms (20 changes)\n",
                intervalMs, median(ms), *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Orvalog"));
    app.setOrganizationName(QStringLiteral("Orvalog"));
    QList<int> intervals;
    for (int i = 1; i < argc; ++i)
        intervals << QByteArray(argv[i]).toInt();
    if (intervals.isEmpty())
        intervals = {1000, 200};
    for (int interval : intervals)
        if (interval <= 0 || !measure(interval))
            return 1;
    return 0;
}
