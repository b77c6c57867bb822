// A MariaDB server that hangs: it takes the connection, or even logs the program in, and then never
// answers. The logbook's operations end with the engine's words within a bounded wait instead of
// holding the program, and the contact being saved is refused, not half-stored.
#include "support/Fakes.h"
#include "support/TestMain.h"

#include "app/LogbookReports.h"
#include "core/LogbookStore.h"
#include "core/MariaDbEngine.h"
#include "core/Session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

/// Listens on 127.0.0.1. `greet` false: takes connections and says nothing. `greet` true: sends the
/// server's greeting, accepts any login, then reads requests and never answers them.
class HungServer {
public:
    explicit HungServer(bool greet) : m_greet(greet)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 8) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~HungServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int fd : m_clients)
            ::close(fd);
        ::close(m_listen);
    }
    quint16 port() const { return m_port; }

private:
    static void packet(int fd, quint8 seq, const QByteArray& payload)
    {
        QByteArray p(4, '\0');
        p[0] = char(payload.size() & 0xFF);
        p[1] = char((payload.size() >> 8) & 0xFF);
        p[2] = char((payload.size() >> 16) & 0xFF);
        p[3] = char(seq);
        p += payload;
        (void)!::write(fd, p.constData(), size_t(p.size()));
    }
    static QByteArray greeting()
    {
        // Protocol 10, native password login, no TLS.
        const quint32 caps = 0x1 | 0x4 | 0x8 | 0x200 | 0x2000 | 0x8000 | 0x20000 | 0x80000;
        QByteArray g;
        g += char(10);
        g += QByteArray("5.5.5-10.11.6-MariaDB") + '\0';
        g += QByteArray("\x01\x00\x00\x00", 4); // connection id
        g += QByteArray("abcdefgh") + '\0';     // scramble, first part
        g += char(caps & 0xFF) + QByteArray(1, char((caps >> 8) & 0xFF));
        g += char(0x21);                // utf8
        g += QByteArray("\x02\x00", 2); // autocommit
        g += char((caps >> 16) & 0xFF) + QByteArray(1, char((caps >> 24) & 0xFF));
        g += char(21);
        g += QByteArray(10, '\0');
        g += QByteArray("ijklmnopqrst") + '\0'; // scramble, second part
        g += QByteArray("mysql_native_password") + '\0';
        return g;
    }
    void serve()
    {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            m_clients.push_back(fd);
            if (!m_greet)
                continue;
            packet(fd, 0, greeting());
            // The login answer, whatever it holds, is taken: OK.
            pollfd c{fd, POLLIN, 0};
            if (::poll(&c, 1, 5000) > 0) {
                char buffer[4096];
                if (::read(fd, buffer, sizeof buffer) > 4)
                    packet(fd, quint8(buffer[3] + 1), QByteArray("\x00\x00\x00\x02\x00\x00\x00", 7));
            }
            // Every request after that waits for ever.
        }
    }

    bool m_greet;
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::vector<int> m_clients;
    std::thread m_thread;
};

} // namespace

class TestHungServer : public QObject {
    Q_OBJECT
private slots:
    void operationsEndWithinTheBound_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("operation");
        QTest::newRow("silent at once, read") << false << "read";
        QTest::newRow("silent at once, save") << false << "save";
        QTest::newRow("silent after the login, read") << true << "read";
        QTest::newRow("silent after the login, save") << true << "save";
    }
    void operationsEndWithinTheBound()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, operation);
        HungServer server(loggedIn);
        QVERIFY(server.port() != 0);
        // The waits of the option file, short so that the test is.
        QTemporaryDir home;
        {
            QFile cnf(home.filePath(QStringLiteral(".my.cnf")));
            QVERIFY(cnf.open(QIODevice::WriteOnly));
            cnf.write("[client]\nuser=op\npassword=pw\nconnect-timeout=1\nread-timeout=1\nwrite-timeout=1\n");
            QVERIFY(cnf.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });

        const QString address = QStringLiteral("mysql://127.0.0.1:%1/hrd").arg(server.port());
        FakePrompter prompter;
        Session session;
        session.LogbookPath = address;
        LogbookStore store(session, QStringLiteral("Orvalog"));
        showLogbookReports(store, prompter, QStringLiteral("Orvalog"));

        QElapsedTimer waited;
        waited.start();
        const bool ok = operation == QLatin1String("read")
                            ? store.query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01")).ok()
                            : store.insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("IK1ABC")}});
        const qint64 ms = waited.elapsed();
        QVERIFY(!ok);
        // The waits set (with room for a loaded machine), far from the minute a hung server held a save.
        QVERIFY2(ms < 15000, qPrintable(QString::number(ms)));
        QCOMPARE(prompter.messages.size(), 1);
        const QString text = prompter.messages.first().text;
        QVERIFY2(text.contains(address) && text.contains(QStringLiteral("did not answer in time")) &&
                     (text.contains(QStringLiteral("Lost connection")) ||
                      text.contains(QStringLiteral("gone away"))),
                 qPrintable(text));
        QCOMPARE(prompter.messages.first().icon, Prompter::Icon::Critical);
    }

    // Without an option file the program's own waits hold: a few seconds to log in.
    void ownWaitsAreBounded()
    {
        QVERIFY(MariaDbEngine::kConnectTimeoutS <= 10);
        QVERIFY(MariaDbEngine::kReadTimeoutS <= 30 && MariaDbEngine::kWriteTimeoutS <= 30);
    }
};
ORVALOG_TEST(TestHungServer)

#include "tst_hung_server.moc"
