// The chat client against a local server that speaks the chat's prompts: the login, the room, the
// locator and user list asked for at once, the room's messages, a reconnect after the server drops
// the line, the gap kept between the operator's lines, and the password kept protected.
#include "FakeKstServer.h"
#include "support/TestMain.h"

#include "chat/KstClient.h"
#include "core/SettingsStore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Login data that the given server accepts. The server must be listening already, since its port
// is read here. The locator is in lower case on purpose: the client is expected to send it as
// JN45AB.
KstClient::Settings settingsFor(const FakeKstServer& server)
{
    KstClient::Settings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = server.port();
    s.user = server.user;
    s.password = server.password;
    s.room = 3;
    s.locator = QStringLiteral("jn45ab");
    return s;
}

} // namespace

class TestKstClient : public QObject {
    Q_OBJECT
private slots:
    // Follows one client through two connections. The spies are set up before the client connects,
    // so messages and problems from the first moment on are counted.
    void loginRoomUsersMessagesAndReconnect()
    {
        FakeKstServer server;
        QVERIFY(server.listen());
        // The server sends these lines as soon as the room is chosen. Only the second holds the
        // own call QQ9ZZ, so the two events must differ in toOwnCall.
        server.welcome = {"1200Z QQ1AB Anna> qrv 432", "1201Z QQ2CD Bruno> (QQ9ZZ) sked 1296?"};
        server.userList = {"QQ1AB JN44AB Anna", "QQ2CD JN63GV Bruno"};

        KstClient client;
        client.setSettings(settingsFor(server));
        client.setReconnectDelay(100);
        client.setSendInterval(50);
        QSignalSpy messages(&client, &KstClient::chatMessage);
        QSignalSpy problems(&client, &KstClient::problem);
        client.connectToServer();

        QTRY_COMPARE(client.state(), KstClient::State::InRoom);
        QTRY_COMPARE(client.users().size(), 2);
        QCOMPARE(client.users()[1].call, QStringLiteral("QQ2CD"));
        QCOMPARE(client.users()[1].locator, QStringLiteral("JN63GV"));
        // The order matters: login, password and room answer the prompts, then come the locator
        // and the list request. Two users are known by now, so the server has already read "/sh
        // us" and the five lines are there.
        QCOMPARE(server.received[0].mid(0, 5),
                 (QStringList{server.user, server.password, QStringLiteral("3"),
                              QStringLiteral("/set qra JN45AB"), QStringLiteral("/sh us")}));
        // Exactly two: the greeting, the room menu and the lines around the user list must not be
        // reported as chat messages.
        QTRY_COMPARE(messages.size(), 2);
        const auto second = messages[1][0].value<KstProtocol::Event>();
        QCOMPARE(second.call, QStringLiteral("QQ2CD"));
        QVERIFY(second.toOwnCall);
        QVERIFY(!messages[0][0].value<KstProtocol::Event>().toOwnCall);

        // The server drops the line: the client says so, waits and logs in again by itself.
        server.dropAll();
        QTRY_COMPARE(client.state(), KstClient::State::WaitingToReconnect);
        QCOMPARE(problems.size(), 1);
        QTRY_COMPARE(server.connections(), 2);
        QTRY_COMPARE(client.state(), KstClient::State::InRoom);
        // The second connection has its own list. Five lines in it mean that the client repeated
        // the locator and the list request as well as the login.
        QTRY_COMPARE(server.received[1].size(), 5);

        // The operator's own choice to leave is not undone.
        client.disconnectFromServer();
        QCOMPARE(client.state(), KstClient::State::Disconnected);
        // Three times the reconnect delay of 100 ms, so a reconnect still pending would show up as
        // a third connection.
        QTest::qWait(300);
        QCOMPARE(server.connections(), 2);
    }

    void linesKeepTheirGapAndTheQueueIsCapped()
    {
        FakeKstServer server;
        QVERIFY(server.listen());
        KstClient client;
        KstClient::Settings s = settingsFor(server);
        // With no locator the client sends no "/set qra" line. The server then reads three login
        // lines, "/sh us", "one" and the private message, which makes the six awaited below.
        s.locator.clear();
        client.setSettings(s);
        client.setSendInterval(200);
        // Text is refused before the room is reached; if it were sent then, the server would take
        // it as an answer to a prompt.
        QVERIFY(!client.sendText(QStringLiteral("before the login")));
        client.connectToServer();
        QTRY_COMPARE(client.state(), KstClient::State::InRoom);
        QVERIFY(client.sendText(QStringLiteral("one")));
        QVERIFY(client.sendPrivate(QStringLiteral("qq1ab"), QStringLiteral("two")));
        QVERIFY(!client.sendPrivate(QStringLiteral("not a call"), QStringLiteral("x")));
        QTRY_COMPARE(server.received[0].size(), 6);
        QCOMPARE(server.received[0].mid(3), (QStringList{QStringLiteral("/sh us"), QStringLiteral("one"),
                                                         QStringLiteral("/cq QQ1AB two")}));
        // The times are taken where the server reads the lines. Three commands give two gaps; 150
        // ms is asked for and not the full 200, because a late read of one line shortens the gap
        // to the next.
        for (int i = 1; i < server.commandTimes.size(); ++i)
            QVERIFY2(server.commandTimes[i] - server.commandTimes[i - 1] >= 150,
                     qPrintable(QString::number(server.commandTimes[i] - server.commandTimes[i - 1])));

        QSignalSpy problems(&client, &KstClient::problem);
        int accepted = 0;
        // The loop does not return to the event loop, so no timer can empty the queue meanwhile.
        // Of kMaxQueued + 5 lines the last five must be refused.
        for (int i = 0; i < KstClient::kMaxQueued + 5; ++i)
            accepted += client.sendText(QStringLiteral("flood %1").arg(i)) ? 1 : 0;
        QCOMPARE(accepted, KstClient::kMaxQueued);
        QVERIFY(!problems.isEmpty());
    }

    // Three ways to fail: the server closes after a wrong password, it asks for the login again,
    // or it is not there. The first and the last lead to another attempt, the second does not.
    void wrongPasswordAndUnreachableServerRetry()
    {
        FakeKstServer server;
        QVERIFY(server.listen());
        KstClient client;
        KstClient::Settings s = settingsFor(server);
        s.password = QStringLiteral("wrong");
        client.setSettings(s);
        client.setReconnectDelay(100);
        QSignalSpy lines(&client, &KstClient::serverLine);
        client.connectToServer();
        QTRY_VERIFY(lines.contains(QVariantList{QStringLiteral("Wrong login or password")}));
        QTRY_COMPARE(client.state(), KstClient::State::WaitingToReconnect);
        // Ends the waiting, so that no retry adds a connection. The count of 2 further down stands
        // for one connection here and one in the next step.
        client.disconnectFromServer();

        // A server that asks for the login again: the client stops there rather than repeat it.
        server.askAgain = true;
        QSignalSpy refused(&client, &KstClient::problem);
        client.connectToServer();
        QTRY_COMPARE(client.state(), KstClient::State::Disconnected);
        QVERIFY(refused.last()[0].toString().contains(QStringLiteral("refused the login")));
        QTest::qWait(300);
        QCOMPARE(server.connections(), 2);

        // Nothing listens: the failure is said, and the client tries again after the delay.
        const quint16 port = server.port();
        server.close();
        s.port = port;
        client.setSettings(s);
        QSignalSpy problems(&client, &KstClient::problem);
        client.connectToServer();
        // The second report comes after the delay, which shows that the client did try again.
        QTRY_VERIFY(problems.size() >= 2);
        QVERIFY(problems[0][0].toString().contains(QStringLiteral("cannot be reached")));
        client.disconnectFromServer();
    }

    // Writes the settings, looks at the raw file and reads them back through a second store. Port
    // 23001 and room 4 differ from the defaults 23000 and 2, so a value that was not stored would
    // be noticed.
    void settingsKeepThePasswordProtected()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        KstClient::Settings s;
        s.host = QStringLiteral("chat.example");
        s.port = 23001;
        s.user = QStringLiteral("QQ9ZZ");
        s.password = QStringLiteral("kst-secret");
        s.room = 4;
        {
            // The store lives only in this block, so it is gone before the file is opened and read
            // below.
            SettingsStore store(ini, dir.filePath(QStringLiteral("s.key")));
            QVERIFY(KstClient::writeSettings(store, s));
        }
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        QVERIFY(!raw.contains("kst-secret"));
        QVERIFY(raw.contains("enc1:"));
        // A new store on the same two files: the values have to come from disk, and the password
        // has to be readable again with the key file.
        SettingsStore again(ini, dir.filePath(QStringLiteral("s.key")));
        const KstClient::Settings back = KstClient::readSettings(again);
        QCOMPARE(back.host, s.host);
        QCOMPARE(back.port, s.port);
        QCOMPARE(back.user, s.user);
        QCOMPARE(back.password, s.password);
        QCOMPARE(back.room, s.room);

        // Nothing stored: the public server and the 144/432 MHz room.
        QTemporaryDir empty;
        SettingsStore none(empty.filePath(QStringLiteral("s.ini")), empty.filePath(QStringLiteral("s.key")));
        const KstClient::Settings d = KstClient::readSettings(none);
        QCOMPARE(d.host, QStringLiteral("www.on4kst.org"));
        QCOMPARE(d.port, quint16(23000));
        QCOMPARE(d.room, 2);
    }
};
ORVALOG_TEST(TestKstClient)

#include "tst_kst_client.moc"
