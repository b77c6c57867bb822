// A rigctld that never ends its answer: the radio's thread is cut out of it per request, and the
// program's end waits for it only a bounded time.
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "rig/RigControl.h"
#include "rig/RigModels.h"
#include "rig/RigWorker.h"
#include "ui_FrmMain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kWait = 15000;

/// A rigctld on a loopback port whose answer to "\\dump_state" never ends: after the radio's caps it
/// sends "setting=value" lines without end and never the closing "done", as fast as the client reads
/// them, from a thread of its own, so the stream goes on while the window's thread waits.
class EndlessRigctld {
public:
    EndlessRigctld()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), size) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~EndlessRigctld()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }
    EndlessRigctld(const EndlessRigctld&) = delete;
    EndlessRigctld& operator=(const EndlessRigctld&) = delete;

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    bool listening() const { return m_port != 0; }
    qint64 sent() const { return m_sent; }
    int clients() const { return m_clients; }

private:
    /// The next command line of the client, "" when it went or the test ends.
    QByteArray command(int client)
    {
        QByteArray line;
        while (!m_stop) {
            pollfd in{client, POLLIN, 0};
            if (::poll(&in, 1, 50) <= 0)
                continue;
            char c = 0;
            if (::recv(client, &c, 1, 0) != 1)
                return {};
            if (c == '\n')
                return line;
            line += c;
        }
        return {};
    }
    /// Sends all of `data`; false when the client went or the test ends.
    bool send(int client, const QByteArray& data)
    {
        qsizetype done = 0;
        while (!m_stop && done < data.size()) {
            pollfd out{client, POLLOUT, 0};
            if (::poll(&out, 1, 50) <= 0)
                continue;
            const ssize_t n =
                ::send(client, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
            if (n < 0 && errno != EINTR)
                return false;
            if (n > 0) {
                done += n;
                m_sent += n;
            }
        }
        return done == data.size();
    }
    /// One client at a time, until it goes; then the next (the radio's thread tries again).
    void serve()
    {
        // Protocol 1, model 2, region 1; no ranges, steps or filters; no RIT, XIT, IF shift,
        // announces, preamps or attenuators; no functions, levels or parameters.
        static const QByteArray caps("1\n2\n1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n0 0\n0 0\n0\n0\n0\n0\n0\n0\n"
                                     "0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n");
        QByteArray settings;
        for (int i = 0; i < 4096; ++i)
            settings += "setting=value\n";
        while (!m_stop) {
            pollfd listener{m_listener, POLLIN, 0};
            if (::poll(&listener, 1, 50) <= 0)
                continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++m_clients;
            for (QByteArray c = command(client); !c.isEmpty(); c = command(client)) {
                if (c.contains("dump_state")) {
                    if (send(client, caps))
                        while (send(client, settings)) {
                        }
                    break;
                }
                if (!send(client, "0\n"))
                    break;
            }
            ::close(client);
        }
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_clients{0};
};

std::unique_ptr<MainFixture> windowOn(const EndlessRigctld& rigctld)
{
    const QString address = rigctld.address();
    return std::make_unique<MainFixture>([address](MainFixture& f) {
        RigSettings s;
        s.enabled = true;
        s.model = RigModels::netRigctlModel();
        s.port = address;
        s.pollMs = 100;
        s.write(*f.settings);
    });
}

QString status(MainFixture& f)
{
    return f.main->findChild<QLabel*>(QStringLiteral("labRigStatus"))->text();
}

} // namespace

class TestRigClose : public QObject {
    Q_OBJECT
private slots:
    void closingEndsWithinABound()
    {
        EndlessRigctld rigctld;
        QVERIFY(rigctld.listening());
        auto f = windowOn(rigctld);
        // The radio's thread is deep in the answer: far more read than any answer holds, and still reading.
        QTRY_VERIFY_WITH_TIMEOUT(rigctld.sent() > 256 * 1024, kWait);
        QCOMPARE(status(*f), QStringLiteral("Rig: connecting"));

        QElapsedTimer closing;
        closing.start();
        f->main->close();
        const qint64 took = closing.elapsed();
        QVERIFY2(took < RigControl::kCloseWaitMs, qPrintable(QStringLiteral("closing took %1 ms").arg(took)));
        QVERIFY(!f->main->rig().threadRunning());
        QCOMPARE(f->fake.ender.calls, 1);
    }

    void endlessAnswerIsCutAndTriedAgain()
    {
        EndlessRigctld rigctld;
        QVERIFY(rigctld.listening());
        auto f = windowOn(rigctld);
        QTRY_COMPARE_WITH_TIMEOUT(
            status(*f), QStringLiteral("Rig: the radio's answer did not end; its port was closed"), kWait);
        // The window goes on working without its radio, and the radio is tried again later.
        QTest::mousePress(f->ui()->Command3, Qt::LeftButton);
        QCOMPARE(f->ui()->Command3->text(), QStringLiteral("clear"));
        QCOMPARE(f->ui()->Text4->text(), QStringLiteral("144.300"));
        QTRY_VERIFY_WITH_TIMEOUT(rigctld.clients() >= 2, RigWorker::kRetryMs + kWait);

        QElapsedTimer closing;
        closing.start();
        f->main->close();
        QVERIFY(closing.elapsed() < RigControl::kCloseWaitMs);
    }
};

ORVALOG_TEST(TestRigClose)
#include "tst_rig_close.moc"
