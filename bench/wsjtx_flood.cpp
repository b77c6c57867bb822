// A flood of WSJT-X contacts into the real main window: `rate` "QSO Logged" datagrams a second for
// `seconds` seconds, each a new contact, sent on the loopback from another thread. Prints how many
// were stored, how many the system lost, and the longest time the window's event loop did not turn
// (a 10 ms timer's longest gap).
//   wsjtx_flood [rate] [seconds]        (default: 200 30)
// Optionally on a generated logbook: ORVALOG_BENCH_LOGBOOK=<a copy of a .sqlite file> (it is written).
#include "../tests/digital/WsjtxDatagrams.h"
#include "support/MainFixture.h"

#include "digital/DigitalLogging.h"
#include "ui_FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

void flood(quint16 port, const QList<QByteArray>& datagrams, int rate, std::atomic<bool>* done)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const auto start = std::chrono::steady_clock::now();
    for (qsizetype i = 0; i < datagrams.size(); ++i) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000 / rate));
        ::sendto(fd, datagrams[i].constData(), size_t(datagrams[i].size()), 0,
                 reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    ::close(fd);
    *done = true;
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Orvalog"));
    app.setOrganizationName(QStringLiteral("Orvalog"));
    const int rate = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 30;
    if (rate <= 0 || seconds <= 0)
        return 1;
    const QString logbook = qEnvironmentVariable("ORVALOG_BENCH_LOGBOOK");

    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const quint16 port = probe.localPort();
    probe.close();
    MainFixture f([&](MainFixture& before) {
        if (!logbook.isEmpty())
            before.session.LogbookPath = logbook;
        before.settings->write(QStringLiteral("wsjtx_logging"), QStringLiteral("1"));
        before.settings->write(QStringLiteral("wsjtx_address"), QStringLiteral("127.0.0.1"));
        before.settings->write(QStringLiteral("wsjtx_port"), QString::number(port));
    });
    DigitalLogging& digital = f.main->digital();
    if (!digital.listener().isListening())
        return 1;
    const qint64 before = f.contacts().size();

    QList<QByteArray> datagrams;
    const int count = rate * seconds;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i) {
        wsjtxdatagrams::Logged q;
        q.dxCall = QStringLiteral("QQ%1F").arg(i);
        q.timeOn = start.addSecs(i / rate);
        q.timeOff = q.timeOn;
        datagrams << wsjtxdatagrams::qsoLogged(q);
    }

    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    std::atomic<bool> done{false};
    clock.start();
    tick.start();
    std::thread sender(flood, port, datagrams, rate, &done);
    while (!done.load())
        QTest::qWait(5);
    sender.join();
    const qint64 sent = clock.elapsed();
    // The rest is stored after the flood, the window turning meanwhile; given up after 10 s without
    // a contact stored.
    int storedLast = -1;
    qint64 changed = clock.elapsed();
    while (digital.storedCount() < count && clock.elapsed() < changed + 10000) {
        QTest::qWait(20);
        if (digital.storedCount() != storedLast) {
            storedLast = digital.storedCount();
            changed = clock.elapsed();
        }
    }
    tick.stop();
    const qint64 stored = f.contacts().size() - before;
    std::printf(
        "%d datagrams in %.1f s (%d a second): %lld stored, %lld lost; the window's loop at most %lld ms "
        "without turning; the last stored %.1f s after the last sent\n",
        count, sent / 1000.0, rate, qlonglong(stored), qlonglong(count - stored), qlonglong(longest),
        (clock.elapsed() - sent) / 1000.0);
    std::printf(
        "counted by the window: %d stored, %d repeated, %lld waiting; %d unreadable, %d from other senders\n",
        digital.storedCount(), digital.repeatedCount(), qlonglong(digital.waitingCount()),
        digital.listener().droppedCount(), digital.listener().ignoredCount());
    return stored == count ? 0 : 2;
}
