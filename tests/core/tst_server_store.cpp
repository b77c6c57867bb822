// The store on a MariaDB server, where the server differs from a file: tables made by other
// programs, texts wider than a column, characters outside Latin-1, the table name's case.
#include "support/Fakes.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "app/LogbookReports.h"
#include "core/ClientOptions.h"
#include "core/HrdColumns.h"
#include "core/LogbookStore.h"
#include "core/ServerAddress.h"
#include "core/ServerSchema.h"
#include "core/Session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// The store is declared last and so destroyed first, while the session and the prompter it was
// given still exist. The constructor makes no table: a test calls create() when it wants one. What
// the store reports afterwards gathers in prompter.messages, where the tests count and read it.
struct ServerStore {
    FakePrompter prompter;
    Session session;
    std::unique_ptr<LogbookStore> store;
    ServerStore()
    {
        // init() skips the test unless a server is in use, so this path is a server address, which
        // ServerAddress::parse takes apart further down. The temporary folder passed here is
        // deleted again at the end of the statement.
        session.LogbookPath = TestLogbook::path(QTemporaryDir(), QString());
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
        showLogbookReports(*store, prompter, QStringLiteral("Orvalog"));
    }
    QString address() const { return session.LogbookPath; }
    void create()
    {
        // QVERIFY would only return from this helper and leave the test running without its table;
        // qFatal ends the whole run.
        QString error;
        if (!LogbookStore::createLogbook(address(), &error))
            qFatal("cannot create the logbook: %s", qPrintable(error));
    }
};

// A string literal given as the value becomes a QString in the QVariant, so numbers and times
// written that way travel as text: COL_FREQ goes in as "144300000" and is read back below as the
// number 144300000.
ColumnValue cv(const char* column, const QVariant& value)
{
    return {QString::fromLatin1(column), value};
}

} // namespace

class TestServerStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before every test function and every data row, so without a server a
    // test is skipped before it builds a ServerStore.
    void init()
    {
        if (!TestLogbook::onServer())
            QSKIP("needs the MariaDB test server");
    }

    void newLogbookExistsOnceCreated()
    {
        ServerStore s;
        // Starts as true, so the check below passes only if the call itself writes false.
        bool exists = true;
        QString error;
        QVERIFY2(LogbookStore::serverLogbookExists(s.address(), &exists, &error), qPrintable(error));
        QVERIFY(!exists);
        s.create();
        QVERIFY2(LogbookStore::serverLogbookExists(s.address(), &exists, &error), qPrintable(error));
        QVERIFY(exists);
        // Creating the same logbook twice is refused with the reason, not taken as success.
        QVERIFY(!LogbookStore::createLogbook(s.address(), &error));
        QVERIFY2(error.contains(QStringLiteral("already exists")), qPrintable(error));
    }

    // A table another program made: HRD's columns in its own order, with columns of its own among
    // them. Every operation names its columns, so the order and the extras change nothing.
    void tableOfAnotherProgramIsUsedAsItIs()
    {
        ServerStore s;
        s.create();
        // create() has made the standard table; dropping it frees the name for the foreign one.
        QVERIFY(s.store->execute(QStringLiteral("DROP TABLE TABLE_HRD_CONTACTS_V01")));
        QStringList defs = {QStringLiteral("APP_SYNC_ID VARCHAR(40) NULL")};
        QStringList order;
        const auto all = HrdColumns::all();
        // Walking backwards puts COL_PRIMARY_KEY, the first of HrdColumns::all(), behind all the
        // other HRD columns. With one extra column in front and one right after the key, that
        // gives 1 + 164 + 1 = 166 columns: COL_ADDRESS at index 163, the key at 164 and
        // APP_STATION_ID at 165.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            const QString name = it->qname();
            // Both extra columns can be left out of an insert: APP_SYNC_ID allows NULL and
            // APP_STATION_ID has a default. The contacts below name neither, and the station id
            // must then read 7.
            if (name == QLatin1String("COL_PRIMARY_KEY"))
                defs << QStringLiteral("COL_PRIMARY_KEY INT NOT NULL AUTO_INCREMENT PRIMARY KEY")
                     << QStringLiteral("APP_STATION_ID INT NOT NULL DEFAULT 7");
            else // "INT(11)" would read as Jet's int() to the store's translation: the bare type
                defs << name + QLatin1Char(' ') +
                            ServerSchema::columnType(name).replace(
                                QRegularExpression(QStringLiteral("^INT\\(\\d+\\)$")),
                                QStringLiteral("INTEGER"));
        }
        QVERIFY2(s.store->execute(
                     QStringLiteral("CREATE TABLE TABLE_HRD_CONTACTS_V01 (%1) DEFAULT CHARSET=utf8mb4")
                         .arg(defs.join(QStringLiteral(", ")))),
                 qPrintable(s.prompter.messageTexts().join(QLatin1Char('|'))));
        bool exists = false;
        QString error;
        QVERIFY2(LogbookStore::serverLogbookExists(s.address(), &exists, &error), qPrintable(error));
        QVERIFY(exists);

        QVERIFY(s.store->insertContact({cv("COL_CALL", "IK1ABC"), cv("COL_TIME_ON", "2020-12-20 14:05"),
                                        cv("COL_FREQ", "144300000"), cv("COL_GRIDSQUARE", "JN45AB")}));
        QVERIFY(s.store->insertContact({cv("COL_CALL", "IZ2XYZ"), cv("COL_TIME_ON", "2020-12-21 08:00")}));
        // MariaDB has no TOP, so this passes only if the store's translation rewrites it. The
        // newest contact comes first: 21 December is r[0], 20 December is r[1].
        const LogbookResult r = s.store->query(
            QStringLiteral("SELECT top 24 * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;"));
        QVERIFY(r.ok());
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.columnCount(), 166);
        QCOMPARE(r.columnNames().first(), QStringLiteral("APP_SYNC_ID"));
        QCOMPARE(r.columnNames().at(163), QStringLiteral("COL_ADDRESS"));
        QCOMPARE(r.columnNames().at(164), QStringLiteral("COL_PRIMARY_KEY"));
        QCOMPARE(r.columnNames().last(), QStringLiteral("APP_STATION_ID"));
        QCOMPARE(r[0].text(QStringLiteral("COL_CALL")), QStringLiteral("IZ2XYZ"));
        QCOMPARE(r[1].text(QStringLiteral("COL_CALL")), QStringLiteral("IK1ABC"));
        QCOMPARE(r[1].value(QStringLiteral("COL_FREQ")).toLongLong(), 144300000LL);
        // The time was written as text without a zone; it must come back as 14:05 UTC, not shifted
        // by the machine's own zone.
        QCOMPARE(r[1].value(QStringLiteral("COL_TIME_ON")).toDateTime(),
                 QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
        QCOMPARE(r[1].text(QStringLiteral("APP_STATION_ID")), QStringLiteral("7"));
        // The key is fetched by name, since its position differs in this table. The update goes to
        // r[1] and the delete to r[0], so the one row left must be the one that carries the new
        // name.
        const qint64 key = r[1].value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong();
        QVERIFY(s.store->updateContact({cv("COL_NAME", "Mario")}, key));
        QVERIFY(
            s.store->execute(QStringLiteral("delete FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY=?;"),
                             {r[0].value(QStringLiteral("COL_PRIMARY_KEY"))}));
        const LogbookResult left = s.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01"));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].text(QStringLiteral("COL_NAME")), QStringLiteral("Mario"));
        QVERIFY(s.prompter.messages.isEmpty());
    }

    void textsKeepEveryCharacterAndCompareWithoutCase()
    {
        ServerStore s;
        s.create();
        // The emoji takes four bytes in UTF-8, more than MariaDB's three-byte utf8 can hold, so
        // the column and the connection both need utf8mb4 for it to survive.
        const QString name = QStringLiteral("Jürgen Ōta 🙂 «Ø»");
        QVERIFY(s.store->insertContact({cv("COL_CALL", "dl1abc/p"), cv("COL_NAME", name)}));
        // Both conditions differ from the stored text only in case, for an accented letter too:
        // "jürgen%" must find "Jürgen". The row found still gives back the call in lower case, as
        // it was written.
        const LogbookResult r = s.store->query(
            QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = ? and COL_NAME like ?"),
            {QStringLiteral("DL1ABC/P"), QStringLiteral("jürgen%")});
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].text(QStringLiteral("COL_NAME")), name);
        QCOMPARE(r[0].text(QStringLiteral("COL_CALL")), QStringLiteral("dl1abc/p"));
    }

    // Reads on a server stream their rows, with the values written into the statement: every value
    // must still mean itself, whatever quotes, backslashes or question marks it holds.
    void valuesInReadsMeanThemselves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote") << "O'Brien";
        // Doubling the quote alone would not do here: in a\'' the backslash escapes the first
        // quote, the second ends the text, and OR 1=1 becomes part of the condition.
        QTest::newRow("backslash before a quote") << "a\\' OR 1=1 -- ";
        // Once this value stands in the statement, its two question marks must not be taken for
        // the places of the values that follow it.
        QTest::newRow("question mark") << "who? me?";
        QTest::newRow("statement end") << "x'); DELETE FROM TABLE_HRD_CONTACTS_V01; --";
        QTest::newRow("not Latin-1") << "Ōta 🙂";
    }
    void valuesInReadsMeanThemselves()
    {
        QFETCH(QString, name);
        ServerStore s;
        s.create();
        // The second contact is there to show a condition that has been widened: if OR 1=1 were
        // read as SQL, the searches below would return it as well.
        QVERIFY(s.store->insertContact({cv("COL_CALL", "QQ1AA"), cv("COL_NAME", name), cv("COL_STX", "7")}));
        QVERIFY(
            s.store->insertContact({cv("COL_CALL", "QQ2BB"), cv("COL_NAME", "other"), cv("COL_STX", "8")}));
        // Three places and three values, plus a question mark inside quotes. Were that one counted
        // as a place, there would be four for three values and the read would be refused, so
        // r.ok() matters here as much as the empty result.
        const LogbookResult r = s.store->query(
            QStringLiteral(
                "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_COMMENT is null and COL_QTH <> '?' "
                "and COL_NAME = ? and COL_STX = ? and COL_CALL like ?"),
            {name, 7, QStringLiteral("QQ1%")});
        QVERIFY(r.ok());
        QCOMPARE(r.size(), 0); // COL_QTH is NULL: "<> '?'" holds for no row, and the '?' took no value
        // Without the condition on the NULL column the same values must single out the first
        // contact. The number 7 has to match a COL_STX that was given as text.
        const LogbookResult found =
            s.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_NAME = ? and "
                                          "COL_STX = ? and COL_CALL like ?"),
                           {name, 7, QStringLiteral("QQ1%")});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].text(QStringLiteral("COL_NAME")), name);
        // Both contacts must still be there after the reads: the DELETE inside the "statement end"
        // value is only text.
        QCOMPARE(s.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01")).size(), 2);
        QVERIFY(s.prompter.messages.isEmpty());
    }

    void valuesThatDoNotMatchThePlacesAreRefused()
    {
        ServerStore s;
        s.create();
        // One place with no value, then one place with two. Each read must fail and report once,
        // which makes the two messages counted below.
        QVERIFY(
            !s.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = ?")).ok());
        QVERIFY(!s.store
                     ->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = ?"),
                             {QStringLiteral("A"), QStringLiteral("B")})
                     .ok());
        QCOMPARE(s.prompter.messages.size(), 2);
        QCOMPARE(s.prompter.messages.first().icon, Prompter::Icon::Critical);
    }

    // Another position's transaction and the import's wait on each other: the server undoes one of
    // them whole. When that is the import's, the rows it had not committed are gone, and the batch
    // must say so instead of committing an empty transaction as if they were stored.
    void batchUndoneByADeadlockSaysSo()
    {
        ServerStore s;
        s.create();
        auto batch = s.store->beginBatch();
        QString error;
        // A full group goes to the server at once, inside the batch's transaction.
        for (int i = 0; i < 200; ++i)
            QVERIFY2(batch->insertContact({cv("COL_CALL", "QQ1AA")}, &error), qPrintable(error));
        // The store's own read runs outside the batch's transaction, so it sees none of the 200
        // rows already sent.
        const LogbookResult mine =
            s.store->query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"));
        QCOMPARE(mine.first().value(0).toLongLong(), 0LL); // not committed yet

        // The other position: more rows of its own than the import has, then a wait for the import's.
        ServerAddress a;
        // The second position is a plain Qt connection to the same database, with the login from
        // the same option file, so that its transaction is independent of the store.
        QVERIFY(ServerAddress::parse(s.address(), &a, &error));
        const ClientOptions o = ClientOptions::read(QDir::homePath());
        std::atomic<bool> waiting{false};
        QString otherError;
        std::thread other([&] {
            {
                // A Qt database connection may only be used in the thread that made it, so it is
                // opened in here. The inner block ends the life of db and q before
                // removeDatabase(), which expects the connection to be out of use.
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("other-position"));
                db.setHostName(a.host);
                db.setPort(a.port);
                db.setDatabaseName(a.database);
                db.setUserName(o.user);
                db.setPassword(o.password);
                if (!db.open()) {
                    otherError = db.lastError().text();
                    return;
                }
                QSqlQuery q(db);
                q.exec(QStringLiteral("START TRANSACTION"));
                // Keys 1000 to 1499 make 500 rows against the import's 200. InnoDB undoes the
                // transaction that changed fewer rows, so this difference decides which side
                // loses.
                for (int key = 1000; key < 1500; ++key) // beyond the keys the import's rows took
                    q.exec(QStringLiteral("INSERT INTO TABLE_HRD_CONTACTS_V01 (COL_PRIMARY_KEY, COL_CALL) "
                                          "VALUES (%1, 'QQ9ZZ')")
                               .arg(key));
                // Set just before the statement that blocks, so it only tells that the inserts are
                // done. That the server really holds this thread back is read from
                // INNODB_LOCK_WAITS.
                waiting = true;
                if (!q.exec(QStringLiteral("SELECT COL_CALL FROM TABLE_HRD_CONTACTS_V01 FOR UPDATE")))
                    otherError = q.lastError().text();
                q.exec(QStringLiteral("COMMIT"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other-position"));
        });
        QTRY_VERIFY(waiting.load());
        // Until the other position really waits on the import's row lock.
        QTRY_VERIFY(
            s.store->query(QStringLiteral("SELECT count(*) FROM information_schema.INNODB_LOCK_WAITS"))
                .first()
                .value(0)
                .toLongLong() > 0);
        // The import now wants a key the other position holds: each waits on the other. The other
        // position changed more, so the server undoes the import's transaction.
        for (int key = 1000; key < 1010; ++key)
            QVERIFY(batch->insertContact(
                {cv("COL_PRIMARY_KEY", QString::number(key)), cv("COL_CALL", "QQ2BB")}, &error));
        // Ten rows are short of a full group, so the inserts above still succeed and the deadlock
        // has to surface here. The result is only stored for now: a failing QVERIFY would return
        // with the thread unjoined, and the destructor of std::thread would end the program.
        const bool committed = batch->commit(&error);
        // The thread writes otherError without a lock, so it may be read only after the join.
        other.join();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QVERIFY(!committed);
        QVERIFY2(error.contains(QStringLiteral("Deadlock")) && error.contains(QStringLiteral("were lost")),
                 qPrintable(error));
        // The batch stays failed once its rows are lost: a contact accepted now would be stored
        // without the ones before it.
        QVERIFY(!batch->ok());
        QVERIFY(!batch->insertContact({cv("COL_CALL", "QQ3CC")}, &error));
        batch.reset();
        const LogbookResult r = s.store->query(
            QStringLiteral("SELECT COL_CALL FROM TABLE_HRD_CONTACTS_V01 order by COL_PRIMARY_KEY"));
        // All 500 rows of the other position and none of the import's 210.
        QCOMPARE(r.size(), 500);
        for (const LogbookRow& row : r)
            QCOMPARE(row.text(QStringLiteral("COL_CALL")), QStringLiteral("QQ9ZZ"));
    }

    // A save that waits on another position's lock is given up by the server, in its words, within
    // the wait set (half the read wait of the option file), not after the client has stopped waiting.
    void saveWaitingOnAnotherPositionsLockEndsInTheServersWords()
    {
        ServerStore s;
        s.create();
        QFile options(QDir::home().filePath(QStringLiteral(".my.cnf")));
        QVERIFY(options.open(QIODevice::ReadOnly));
        const QByteArray saved = options.readAll();
        options.close();
        QTemporaryDir home;
        {
            QFile shorter(home.filePath(QStringLiteral(".my.cnf")));
            QVERIFY(shorter.open(QIODevice::WriteOnly));
            // The whole option file is copied and a group added at its end, so the login stays
            // valid and only the read wait changes. Two seconds of read wait leave the server one
            // second to wait for the lock.
            shorter.write(saved + "\n[orvalog]\nread-timeout=2\n");
            QVERIFY(shorter.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        ServerAddress a;
        QString error;
        QVERIFY(ServerAddress::parse(s.address(), &a, &error));
        const ClientOptions o = ClientOptions::read(QDir::homePath());
        {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("locker"));
            other.setHostName(a.host);
            other.setPort(a.port);
            other.setDatabaseName(a.database);
            other.setUserName(o.user);
            other.setPassword(o.password);
            QVERIFY2(other.open(), qPrintable(other.lastError().text()));
            QSqlQuery lock(other);
            // This table lock holds back the inserts of other connections until UNLOCK TABLES,
            // however long the store waits.
            QVERIFY(lock.exec(QStringLiteral("LOCK TABLES TABLE_HRD_CONTACTS_V01 WRITE")));

            const QByteArray oldHome = qgetenv("HOME");
            // QDir::homePath() follows HOME, so for this one call the store finds the shorter
            // wait. That needs the store to read its options during the call, not once at the
            // start.
            qputenv("HOME", QFile::encodeName(home.path()));
            QElapsedTimer waited;
            waited.start();
            const bool ok = s.store->insertContact({cv("COL_CALL", "QQ1AB")});
            const qint64 ms = waited.elapsed();
            // Put back before any check, because a failing QVERIFY returns at once and later tests
            // would run with the temporary home.
            qputenv("HOME", oldHome);
            QVERIFY(!ok);
            QVERIFY2(ms < 10000, qPrintable(QString::number(ms)));
            QCOMPARE(s.prompter.messages.size(), 1);
            QVERIFY2(s.prompter.messages.first().text.contains(QStringLiteral("Lock wait timeout")),
                     qPrintable(s.prompter.messages.first().text));
            QVERIFY(lock.exec(QStringLiteral("UNLOCK TABLES")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
        // Read after the lock is released: the save that was given up must not be carried out
        // late.
        const LogbookResult r = s.store->query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(r.ok());
        QCOMPARE(r.first().value(0).toLongLong(), 0LL);
    }

    // A value wider than its column is refused with the engine's words; nothing is cut short.
    void textWiderThanItsColumnIsRefused()
    {
        ServerStore s;
        s.create();
        // Only this one column is given, so the refusal must come from its width, and the message
        // has to name it.
        QVERIFY(!s.store->insertContact({cv("COL_CALL", QString(40, QLatin1Char('W')))}));
        QCOMPARE(s.prompter.messages.size(), 1);
        QCOMPARE(s.prompter.messages.first().icon, Prompter::Icon::Critical);
        QVERIFY2(s.prompter.messages.first().text.contains(QStringLiteral("COL_CALL")),
                 qPrintable(s.prompter.messages.first().text));
        QVERIFY(s.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01")).isEmpty());
    }

    void tableWithLowerCaseNameIsNamed()
    {
        ServerStore s;
        s.create();
        QVERIFY(s.store->execute(
            QStringLiteral("RENAME TABLE TABLE_HRD_CONTACTS_V01 TO table_hrd_contacts_v01")));
        bool exists = false;
        QString error;
        // A name that differs only in case must be an error that carries the RENAME statement to
        // mend it. A plain "does not exist" would read as a logbook still to be created.
        QVERIFY(!LogbookStore::serverLogbookExists(s.address(), &exists, &error));
        QVERIFY2(
            error.contains(QStringLiteral("RENAME TABLE table_hrd_contacts_v01 TO TABLE_HRD_CONTACTS_V01")),
            qPrintable(error));
    }

    void wrongPasswordGivesTheEnginesWords()
    {
        ServerStore s;
        s.create();
        QFile options(QDir::home().filePath(QStringLiteral(".my.cnf")));
        QVERIFY(options.open(QIODevice::ReadOnly));
        const QByteArray saved = options.readAll();
        options.close();
        QTemporaryDir home;
        {
            QFile wrong(home.filePath(QStringLiteral(".my.cnf")));
            QVERIFY(wrong.open(QIODevice::WriteOnly));
            // The added group changes only the password; host and user stay as in the real file,
            // so the connection gets as far as the login.
            wrong.write(saved + "\n[orvalog]\npassword=not-the-password\n");
        }
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const bool ok = s.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01")).ok();
        qputenv("HOME", oldHome);
        QVERIFY(!ok);
        QCOMPARE(s.prompter.messages.size(), 1);
        const QString text = s.prompter.messages.first().text;
        // The report must join the server's reason with the address that was tried, and the check
        // after it makes sure the password itself is not shown.
        QVERIFY2(text.contains(QStringLiteral("Access denied")) && text.contains(s.address()),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("not-the-password")));
    }
};

ORVALOG_TEST(TestServerStore)
#include "tst_server_store.moc"
