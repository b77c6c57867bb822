#include "EntryDriver.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "core/LogbookStore.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace entrydriver;

namespace {

// Runs the test-server script on `dir`; the script's own words on failure.
bool serverScript(const QString& action, const QString& dir, QString* said)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(ORVALOG_MARIADB_TEST_SERVER), {action, dir});
    const bool finished = p.waitForStarted() && p.waitForFinished(180000);
    *said = QString::fromLocal8Bit(p.readAll()) + p.errorString();
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A server of the test's own, stopped again whatever the test's outcome. The shared server must
// never restart under the other test programs.
struct PrivateServer {
    QTemporaryDir dir;
    bool started = false;
    ~PrivateServer()
    {
        QString said;
        if (started && !serverScript(QStringLiteral("stop"), dir.path(), &said))
            qWarning("the private server did not stop: %s", qPrintable(said));
    }
};

// Sends the test logbooks (and the client options that go with them) to another server for a while.
struct ServerGuard {
    QByteArray savedServer = qgetenv("ORVALOG_TEST_MARIADB");
    QByteArray savedHome = qgetenv("HOME");
    explicit ServerGuard(const QString& dir)
    {
        qputenv("ORVALOG_TEST_MARIADB", QFile::encodeName(dir));
        qputenv("HOME", QFile::encodeName(QDir(dir).filePath(QStringLiteral("home"))));
    }
    ~ServerGuard()
    {
        qputenv("ORVALOG_TEST_MARIADB", savedServer);
        qputenv("HOME", savedHome);
    }
    ServerGuard(const ServerGuard&) = delete;
    ServerGuard& operator=(const ServerGuard&) = delete;
};

} // namespace

class TestServerRestart : public QObject {
    Q_OBJECT
private slots:
    // The store keeps no connection between operations, so a server that went away and came back
    // in the meantime is not the operator's business.
    void saveAfterTheServerRestarted()
    {
        if (!TestLogbook::onServer())
            QSKIP("a logbook file has no server to restart");
        PrivateServer server;
        QString said;
        QVERIFY2(serverScript(QStringLiteral("start"), server.dir.path(), &said), qPrintable(said));
        server.started = true;
        ServerGuard guard(server.dir.path());

        MainFixture f;
        QVERIFY(f.logbookPath().startsWith(QStringLiteral("mysql://127.0.0.1:")));
        activate(f);
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        saveData(f);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        QCOMPARE(f.contacts().size(), 1);

        QVERIFY2(serverScript(QStringLiteral("restart"), server.dir.path(), &said), qPrintable(said));

        f.fake.clock.advance(60);
        startContact(f, QStringLiteral("QQ2CD"), QStringLiteral("JN45AB"));
        saveData(f);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        QCOMPARE(f.fake.prompter.questions.size(), 0);
        const LogbookResult rows = f.contacts();
        QVERIFY(rows.ok());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].text(QStringLiteral("COL_CALL")), QStringLiteral("QQ2CD"));
        QCOMPARE(rows[1].text(QStringLiteral("COL_CALL")), QStringLiteral("QQ1AB"));
        QCOMPARE(f.listLines().size(), 4); // two contacts, the blank line and the count
    }
};
ORVALOG_TEST(TestServerRestart)

#include "tst_server_restart.moc"
