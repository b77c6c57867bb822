#include "support/Fakes.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "app/LogbookReports.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

// Two copies of the program saving into one logbook at the same moment (two operators on one server,
// or a second window on one file): neither may lose a contact, see the other's refusal, or reuse a key.
class TestConcurrentWriters : public QObject {
    Q_OBJECT
private slots:
    void twoWritersAtOnceKeepEveryContact()
    {
        QTemporaryDir dir;
        const QString path = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        QString error;
        QVERIFY2(LogbookStore::createLogbook(path, &error), qPrintable(error));

        const int each = 1000;
        const QStringList prefixes{QStringLiteral("QQ1W"), QStringLiteral("QQ2W")};
        std::vector<std::unique_ptr<QProcess>> writers;
        for (const QString& prefix : prefixes) {
            auto p = std::make_unique<QProcess>();
            p->setProgram(QStringLiteral(ORVALOG_CONTACT_WRITER));
            p->setArguments({path, prefix, QString::number(each)});
            writers.push_back(std::move(p));
        }
        for (auto& p : writers)
            p->start();
        for (auto& p : writers)
            QVERIFY2(p->waitForStarted(), qPrintable(p->errorString()));
        for (auto& p : writers) {
            // Bounded only so that a hung writer ends the test instead of the whole run.
            QVERIFY2(p->waitForFinished(300000), qPrintable(p->errorString()));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }

        FakePrompter prompter;
        Session session;
        session.LogbookPath = path;
        LogbookStore store(session, QStringLiteral("Orvalog"));
        showLogbookReports(store, prompter, QStringLiteral("Orvalog"));
        const LogbookResult all = store.query(
            QStringLiteral("SELECT count(*), count(distinct COL_PRIMARY_KEY), count(distinct COL_CALL) FROM "
                           "TABLE_HRD_CONTACTS_V01"));
        QVERIFY(all.ok());
        QCOMPARE(all.first().value(0).toLongLong(), 2LL * each);
        QCOMPARE(all.first().value(1).toLongLong(), 2LL * each);
        QCOMPARE(all.first().value(2).toLongLong(), 2LL * each);
        for (const QString& prefix : prefixes) {
            const LogbookResult mine = store.query(
                QStringLiteral(
                    "SELECT count(*), min(COL_STX), max(COL_STX) FROM TABLE_HRD_CONTACTS_V01 where "
                    "COL_COMMENT = ? and COL_CALL like ?"),
                {prefix, prefix + QLatin1Char('%')});
            QVERIFY(mine.ok());
            QCOMPARE(mine.first().value(0).toLongLong(), qlonglong(each));
            QCOMPARE(mine.first().text(1), QStringLiteral("1"));
            QCOMPARE(mine.first().text(2), QString::number(each));
        }
        QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.messageTexts().join(QLatin1Char('|'))));
    }

    // A save while another copy of the program commits a step of its import waits for that commit
    // instead of failing with "database is locked" (a logbook file: a server queues writers itself).
    void saveWaitsForAnotherWritersCommit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logbook.sqlite"));
        QString error;
        QVERIFY2(LogbookStore::createLogbook(path, &error), qPrintable(error));
        std::atomic<bool> locked{false};
        std::atomic<bool> committed{false};
        std::thread holder([&] {
            {
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
                db.setDatabaseName(path);
                if (db.open()) {
                    QSqlQuery q(db);
                    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                        q.exec(QStringLiteral(
                            "INSERT INTO TABLE_HRD_CONTACTS_V01 (COL_CALL) VALUES ('QQ9IMP')"))) {
                        locked = true;
                        // A commit step of a few seconds: longer than the wait used to be.
                        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
                        committed = q.exec(QStringLiteral("COMMIT"));
                    }
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("holder"));
            locked = true; // never leave the test waiting
        });
        while (!locked)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));

        FakePrompter prompter;
        Session session;
        session.LogbookPath = path;
        LogbookStore store(session, QStringLiteral("Orvalog"));
        showLogbookReports(store, prompter, QStringLiteral("Orvalog"));
        const bool saved = store.insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ9SAVE")}});
        holder.join();
        QVERIFY(committed);
        QVERIFY2(saved && prompter.messages.isEmpty(),
                 qPrintable(prompter.messageTexts().join(QLatin1Char('|'))));
        const LogbookResult all = store.query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(all.ok());
        QCOMPARE(all.first().value(0).toLongLong(), 2LL);
    }

    // The writer's own failures must show, or a lost contact would pass unseen above.
    void aWriterThatCannotWriteSaysSo()
    {
        QTemporaryDir dir;
        const QString path = TestLogbook::path(dir, QStringLiteral("never-created.sqlite"));
        QProcess p;
        p.start(QStringLiteral(ORVALOG_CONTACT_WRITER), {path, QStringLiteral("QQ3W"), QStringLiteral("5")});
        QVERIFY2(p.waitForFinished(120000), qPrintable(p.errorString()));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString said = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("contact 1 of 5 (QQ3W) not written")), qPrintable(said));
    }
};
ORVALOG_TEST(TestConcurrentWriters)

#include "tst_concurrent_writers.moc"
