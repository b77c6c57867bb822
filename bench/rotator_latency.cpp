// The delay from a new bearing to the rotator's command: a rotctld serves Hamlib's dummy rotator, the
// real main window follows each new bearing through Hamlib's NET rotctl model, and each of 20 new
// locators is timed from Enter in the locator field (the bearing computed) to the rotator having taken
// the command (its answer back in the window). Prints the median, fastest and slowest.
#include "support/MainFixture.h"
#include "support/Rotctld.h"

#include "rig/RotatorControl.h"
#include "rig/RotatorLibrary.h"
#include "rig/RotatorRules.h"
#include "ui_FrmMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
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

bool measure()
{
    Rotctld rotctld;
    if (!rotctld.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(rotctld.error()));
        return false;
    }
    const QString address = rotctld.address();
    MainFixture f([address](MainFixture& before) {
        RotatorSettings s;
        s.enabled = true;
        s.model = RotatorModels::netRotctlModel();
        s.port = address;
        s.follow = true;
        s.write(*before.settings);
    });
    QLabel* antenna = f.main->findChild<QLabel*>(QStringLiteral("labAntenna"));
    const QDeadlineTimer ready(15000);
    while (!antenna->text().startsWith(QStringLiteral("ant. ")) && !ready.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    int sent = 0;
    QObject::connect(&f.main->rotator(), &RotatorControl::commanded, &f.main->rotator(), [&sent] { ++sent; });
    const QStringList locators{QStringLiteral("JN45AB"), QStringLiteral("JN55BK"), QStringLiteral("JN44AB"),
                               QStringLiteral("JN34XX")};
    std::vector<double> ms;
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(50 + 37 * i % 300);
        const int before = sent;
        QElapsedTimer clock;
        clock.start();
        f.main->txtLoc(1)->setText(locators[i % locators.size()]);
        QTest::keyClick(f.main->txtLoc(1), Qt::Key_Return);
        const QDeadlineTimer deadline(10000);
        while (sent == before && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (sent == before) {
            std::fprintf(stderr, "the rotator never took the command for %s\n",
                         qPrintable(locators[i % locators.size()]));
            return false;
        }
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("new bearing to the rotator's command: median %.2f ms, fastest %.2f ms, slowest %.2f ms "
                "(20 bearings)\n",
                median(ms), *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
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
    return measure() ? 0 : 1;
}
