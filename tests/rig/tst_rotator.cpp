// The rotator: what a bearing becomes for it, and the real main window turning Hamlib's dummy rotator
// served by a rotctld the test starts.
#include "support/MainFixture.h"
#include "support/Rotctld.h"
#include "support/TestMain.h"

#include "core/SettingsStore.h"
#include "geo/LocatorPanel.h"
#include "rig/FrmRotator.h"
#include "rig/RotatorControl.h"
#include "rig/RotatorLibrary.h"
#include "rig/RotatorRules.h"
#include "ui_FrmMain.h"
#include "ui_FrmRotator.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cmath>
#include <optional>

// Checks the rotator at two levels. TestRotatorRules needs neither window nor daemon: it covers
// the choice of azimuth, the arithmetic on bearings and the stored settings. TestRotatorWindow
// opens the real main window, mostly against a rotctld process, and follows a bearing from the
// typed locator to the command sent and the antenna label. Commands are observed through the
// commanded signal or by asking the daemon where it stands. Position and connection state arrive
// later, so the label is polled with a timeout.
Q_DECLARE_METATYPE(std::optional<double>)

class TestRotatorRules : public QObject {
    Q_OBJECT
private slots:
    // A rotator's range may start below 0 or go past 360, so one bearing can match several
    // positions a full turn apart. The rows fix which of them is taken, or that none is.
    void azimuth_data()
    {
        QTest::addColumn<double>("bearing");
        QTest::addColumn<double>("minAz");
        QTest::addColumn<double>("maxAz");
        QTest::addColumn<double>("current"); // NAN: not known
        // An empty value means that no position within the limits points that way.
        QTest::addColumn<std::optional<double>>("azimuth");
        const double unknown = NAN;
        QTest::newRow("0..360 takes the bearing")
            << 295.0 << 0.0 << 360.0 << unknown << std::optional<double>(295);
        // 0 is the same direction and also in range, but a bearing that fits as it stands is kept.
        QTest::newRow("0..360, north") << 360.0 << 0.0 << 360.0 << unknown << std::optional<double>(360);
        // 295 lies above the upper limit, and a full turn less gives 295 - 360 = -65, which fits.
        QTest::newRow("-180..180 turns west of north")
            << 295.0 << -180.0 << 180.0 << unknown << std::optional<double>(-65);
        QTest::newRow("-180..180, north") << 360.0 << -180.0 << 180.0 << unknown << std::optional<double>(0);
        QTest::newRow("-180..180, south")
            << 180.0 << -180.0 << 180.0 << unknown << std::optional<double>(180);
        // Both 30 and 390 are in range. From 400 they are 370 and 10 degrees away, so 390 wins;
        // from 10, in the next row, 30 wins with 20 against 380.
        QTest::newRow("0..450, the nearer of two")
            << 30.0 << 0.0 << 450.0 << 400.0 << std::optional<double>(390);
        QTest::newRow("0..450, from the start") << 30.0 << 0.0 << 450.0 << 10.0 << std::optional<double>(30);
        // 295 is within the limits here too, but from 0 it is a longer turn than -65.
        QTest::newRow("-180..450 near north")
            << 295.0 << -180.0 << 450.0 << 0.0 << std::optional<double>(-65);
        // Neither 295 nor -65 lies within 0..180, so there is nothing to turn to.
        QTest::newRow("0..180 cannot reach the west")
            << 295.0 << 0.0 << 180.0 << unknown << std::optional<double>();
        QTest::newRow("0..180 reaches the east")
            << 90.0 << 0.0 << 180.0 << unknown << std::optional<double>(90);
    }
    void azimuth()
    {
        QFETCH(double, bearing);
        QFETCH(double, minAz);
        QFETCH(double, maxAz);
        QFETCH(double, current);
        QFETCH(std::optional<double>, azimuth);
        // isnan() is needed because NAN never compares equal, not even to itself.
        const std::optional<double> known =
            std::isnan(current) ? std::nullopt : std::optional<double>(current);
        QCOMPARE(RotatorAzimuth(bearing, minAz, maxAz, known), azimuth);
    }

    void longPathAndShownAzimuth()
    {
        QCOMPARE(LongPathBearing(295), 115);
        // The long path names north 360 and not 0, the same way the bearings do.
        QCOMPARE(LongPathBearing(180), 360);
        QCOMPARE(LongPathBearing(360), 180);
        QCOMPARE(LongPathBearing(10), 190);
        QCOMPARE(ShownAzimuth(-65), 295);
        // The shown azimuth is rounded to whole degrees and brought back into one turn: 390.4
        // becomes 390, then 30.
        QCOMPARE(ShownAzimuth(390.4), 30);
        // Rounding comes before the wrap: 359.6 becomes 360, which shows as 0. Wrapping first
        // would leave 360 on display.
        QCOMPARE(ShownAzimuth(359.6), 0);
    }

    void settingsKeptUnderTheirKeys()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        RotatorSettings s;
        s.enabled = true;
        s.model = 2;
        s.port = QStringLiteral("localhost:4533");
        s.speed = 9600;
        s.follow = true;
        s.write(settings);
        const RotatorSettings back = RotatorSettings::read(settings);
        QCOMPARE(back.enabled, true);
        QCOMPARE(back.model, 2);
        QCOMPARE(back.port, QStringLiteral("localhost:4533"));
        QCOMPARE(back.speed, 9600);
        QCOMPARE(back.follow, true);
        // The raw key is read as well, because a round trip alone would also pass if writing and
        // reading shared a wrong key.
        QCOMPARE(settings.read(QStringLiteral("rotator_follow")), QStringLiteral("1"));
    }
};
ORVALOG_TEST(TestRotatorRules)

namespace {

constexpr int kWait = 15000; // generous: the machine may be busy

// Taking a plain address lets a test point the window at something other than a rotctld. Following
// is off by default, so a typed locator alone does not turn the antenna.
std::unique_ptr<MainFixture> windowOn(const QString& address, bool follow = false)
{
    return std::make_unique<MainFixture>([address, follow](MainFixture& f) {
        RotatorSettings s;
        s.enabled = true;
        s.model = RotatorModels::netRotctlModel();
        s.port = address;
        s.follow = follow;
        s.write(*f.settings);
    });
}

QLabel* antenna(MainFixture& f)
{
    return f.main->findChild<QLabel*>(QStringLiteral("labAntenna"));
}

/// The other station's locator typed and Enter pressed: the bearing is computed.
int bearingTo(MainFixture& f, const QString& locator)
{
    // Setting the text is not enough for the tests: Return completes the entry, and the bearing is
    // read straight afterwards.
    f.main->txtLoc(1)->setText(locator);
    QTest::keyClick(f.main->txtLoc(1), Qt::Key_Return);
    // The fraction is cut off, not rounded, so callers compare whole degrees.
    return int(f.main->locator().trackAzimuth());
}

} // namespace

// Each test declares its daemon or server before the window. Locals are destroyed in reverse
// order, so the window is gone before the thing it talks to.
class TestRotatorWindow : public QObject {
    Q_OBJECT

private slots:
    // The key turns the antenna to the bearing the form shows; the label under the bearing follows it
    // while it turns and says where it stands.
    void keyTurnsTheAntenna()
    {
        Rotctld rotctld;
        QVERIFY2(rotctld.start(), qPrintable(rotctld.error()));
        auto f = windowOn(rotctld.address());
        QTRY_VERIFY_WITH_TIMEOUT(antenna(*f)->text().startsWith(QStringLiteral("ant. ")), kWait);
        QVERIFY(antenna(*f)->isVisible());
        // A little east of north from JN44XK: the dummy turns 6° a second.
        const int bearing = bearingTo(*f, QStringLiteral("JN55BK"));
        // The turn must be long enough for the label to be caught on the way, yet short: below 12°
        // it takes under two seconds at that rate.
        QVERIFY2(bearing > 2 && bearing < 12, qPrintable(QString::number(bearing)));
        QTest::qWait(100);
        QCOMPARE(*rotctld.azimuth(), 0.0); // no turn without being asked
        QAction* key = f->main->findChild<QAction*>(QStringLiteral("mnuRotator_bearing"));
        QVERIFY(key);
        QCOMPARE(key->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
        QTest::keyClick(f->main.get(), Qt::Key_B, Qt::ControlModifier);
        // The arrow with its target shows only while the antenna turns, so it has to be checked
        // before the final text.
        QTRY_VERIFY_WITH_TIMEOUT(antenna(*f)->text().contains(QStringLiteral("\u2192%1\u00B0").arg(bearing)),
                                 kWait);
        QTRY_COMPARE_WITH_TIMEOUT(antenna(*f)->text(), QStringLiteral("ant. %1\u00B0").arg(bearing), kWait);
        // One degree of slack is allowed, since the bearing has lost its fraction.
        QVERIFY(std::abs(*rotctld.azimuth() - bearing) <= 1.0);
    }

    // The long path key, the right click (which still stores "azimuth") and a new bearing when the
    // antenna follows: each sends its command.
    void everyWayOfTurning()
    {
        Rotctld rotctld;
        QVERIFY2(rotctld.start(), qPrintable(rotctld.error()));
        auto f = windowOn(rotctld.address());
        QTRY_VERIFY_WITH_TIMEOUT(antenna(*f)->text().startsWith(QStringLiteral("ant. ")), kWait);
        // Counting commands at the signal spares the test from waiting for each turn to end, so a
        // new one can be asked for while the antenna still moves.
        QSignalSpy sent(&f->main->rotator(), &RotatorControl::commanded);
        QCOMPARE(bearingTo(*f, QStringLiteral("JN45AB")), 295);
        QTest::qWait(300);
        QCOMPARE(sent.count(), 0); // not following: a new bearing alone turns nothing
        QTest::keyClick(f->main.get(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 1, kWait);
        // The long path is the opposite direction: 295 - 180 = 115.
        QCOMPARE(sent.at(0).at(0).toInt(), 115);
        // A press without a release is enough, so the label must act on the press itself.
        QTest::mousePress(f->ui()->Label16, Qt::RightButton);
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, kWait);
        QCOMPARE(sent.at(1).at(0).toInt(), 295);
        QCOMPARE(f->settings->read(QStringLiteral("azimuth")), QStringLiteral("295"));

        RotatorSettings s = RotatorSettings::read(*f->settings);
        s.follow = true;
        // The changed settings are handed over directly, and the label is awaited again so that
        // the new bearing meets a connected rotator.
        f->main->rotator().apply(s);
        QTRY_VERIFY_WITH_TIMEOUT(antenna(*f)->text().startsWith(QStringLiteral("ant. ")), kWait);
        QCOMPARE(bearingTo(*f, QStringLiteral("JN44AB")), 255);
        // No key or click comes between the new locator and this third command; following alone
        // sends it.
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 3, kWait);
        QCOMPARE(sent.at(2).at(0).toInt(), 255);
    }

    // A chat user chosen (the chat window's double click) turns the antenna to the user's bearing,
    // though the antenna does not follow each new bearing.
    void chatUserTurnsTheAntenna()
    {
        Rotctld rotctld;
        QVERIFY2(rotctld.start(), qPrintable(rotctld.error()));
        auto f = windowOn(rotctld.address());
        QTRY_VERIFY_WITH_TIMEOUT(antenna(*f)->text().startsWith(QStringLiteral("ant. ")), kWait);
        QSignalSpy sent(&f->main->rotator(), &RotatorControl::commanded);
        f->main->contactFromChat(QStringLiteral("QQ2CD"), QStringLiteral("JN45AB"));
        QCOMPARE(f->ui()->Text3->text(), QStringLiteral("QQ2CD"));
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 1, kWait);
        QCOMPARE(sent.at(0).at(0).toInt(), 295);
    }

    // A rotator that turns only 0..180 (its limits from the daemon) is told so for the west.
    void bearingOutOfReach()
    {
        // The limits are given to the daemon and not to the window, so the window has to learn
        // them over the connection.
        Rotctld rotctld(QStringLiteral("min_az=0,max_az=180"));
        QVERIFY2(rotctld.start(), qPrintable(rotctld.error()));
        auto f = windowOn(rotctld.address());
        QTRY_VERIFY_WITH_TIMEOUT(antenna(*f)->text().startsWith(QStringLiteral("ant. ")), kWait);
        QCOMPARE(bearingTo(*f, QStringLiteral("JN45AB")), 295);
        QTest::keyClick(f->main.get(), Qt::Key_B, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(antenna(*f)->text(), QStringLiteral("295\u00B0 out of reach"), kWait);
        QVERIFY2(antenna(*f)->toolTip().contains(QStringLiteral("from 0° to 180°")),
                 qPrintable(antenna(*f)->toolTip()));
        // The antenna must stay where it was: a bearing out of reach is refused, not cut down to
        // the nearest limit of 180.
        QCOMPARE(*rotctld.azimuth(), 0.0);
    }

    // A rotator lost is shown, and found again when it is back.
    void lostRotatorShownAndRetried()
    {
        Rotctld rotctld;
        QVERIFY2(rotctld.start(), qPrintable(rotctld.error()));
        auto f = windowOn(rotctld.address());
        QTRY_VERIFY_WITH_TIMEOUT(antenna(*f)->text().startsWith(QStringLiteral("ant. ")), kWait);
        rotctld.kill();
        QTRY_COMPARE_WITH_TIMEOUT(antenna(*f)->text(), QStringLiteral("rotator lost"), kWait);
        QVERIFY(antenna(*f)->toolTip().contains(QStringLiteral("tried again")));
        QVERIFY2(rotctld.start(), qPrintable(rotctld.error()));
        // Nothing is pressed in between, so the window reconnects by itself. The limit has to
        // cover the pause before its next attempt.
        QTRY_VERIFY_WITH_TIMEOUT(antenna(*f)->text().startsWith(QStringLiteral("ant. ")), kWait);
    }

    // A rotctld that takes the connection and never answers holds neither the window nor its end.
    void silentRotatorEndsInTime()
    {
        QTcpServer silent;
        // Port 0 lets the system choose a free port, which is read back below for the window's
        // address.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket*> held;
        // Accepted sockets are kept open and never written to, so the other side waits for an
        // answer instead of seeing a closed connection. They belong to the server and go with it.
        connect(&silent, &QTcpServer::newConnection, &silent, [&] {
            while (QTcpSocket* s = silent.nextPendingConnection())
                held << s;
        });
        auto f = windowOn(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
        // Shutdown must strike while a connection is open and unanswered, so the test first waits
        // until one has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!held.isEmpty(), kWait);
        QElapsedTimer t;
        t.start();
        QTest::keyClick(f->main.get(), Qt::Key_B, Qt::ControlModifier); // the window takes keys meanwhile
        // A window that waited for the rotator's answer in its own thread would hold this key
        // press far longer.
        QVERIFY(t.elapsed() < 500);
        f->main->rotator().shutdown();
        // The clock started before the key press, so the limit covers both steps, with a second to
        // spare over the allowed closing time.
        QVERIFY2(t.elapsed() < RotatorControl::kCloseWaitMs + 1000, qPrintable(QString::number(t.elapsed())));
        // The thread must really have ended, not merely been left behind when the time ran out.
        QVERIFY(!f->main->rotator().threadRunning());
    }

    // The dialog: Hamlib's rotators to pick from, a rotctld's address checked, nothing kept until it passes.
    void dialogKeepsAGoodChoice()
    {
        MainFixture f;
        QAction* entry = f.main->findChild<QAction*>(QStringLiteral("mnuRotator_control"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("R&otator control..."));
        QVERIFY(f.ui()->mnuOption->actions().contains(entry));
        QCOMPARE(antenna(f)->isVisible(), false); // off until enabled
        entry->trigger();
        FrmRotator* dialog = f.main->rotator().dialog();
        QVERIFY(dialog);
        Ui::FrmRotator* ui = dialog->ui();
        QVERIFY(ui->lstRotModels->count() > 10);
        ui->chkRotEnabled->setChecked(true);
        ui->txtRotSearch->setText(QString::number(RotatorModels::netRotctlModel()));
        // Searching by the model's number selects it and fills in the usual address, which the
        // next step replaces with one lacking a port.
        QCOMPARE(ui->txtRotPort->text(), QStringLiteral("localhost:4533"));
        ui->txtRotPort->setText(QStringLiteral("localhost"));
        ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        QVERIFY(dialog->isVisible());
        QVERIFY2(ui->labRotError->text().contains(QStringLiteral("rotctld")),
                 qPrintable(ui->labRotError->text()));
        // The refused choice left no trace: the key was never written.
        QCOMPARE(f.settings->read(QStringLiteral("rotator_enabled")), QString());
        // This address is well formed but nothing is expected to answer there. The dialog accepts
        // it, as it checks the form of the address and not the connection; the failure shows later
        // in the antenna label.
        ui->txtRotPort->setText(QStringLiteral("127.0.0.1:1"));
        ui->chkRotFollow->setChecked(true);
        ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(f.settings->read(QStringLiteral("rotator_enabled")), QStringLiteral("1"));
        QCOMPARE(f.settings->read(QStringLiteral("rotator_follow")), QStringLiteral("1"));
        QCOMPARE(f.settings->read(QStringLiteral("rotator_port")), QStringLiteral("127.0.0.1:1"));
        QTRY_COMPARE_WITH_TIMEOUT(antenna(f)->text(), QStringLiteral("rotator lost"), kWait);
    }
};
ORVALOG_TEST(TestRotatorWindow)

#include "tst_rotator.moc"
