// What the logbook knows of a station before it is logged again, without a window: which stored
// contacts make a new one a duplicate, and which forms of a call count as the same station.
#include "lookup/WorkedBefore.h"
#include "support/Fakes.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "app/LogbookReports.h"
#include "core/JetSql.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Members are destroyed in reverse order: the store goes first, then the session it was built
// with, and the temporary directory that holds the file goes last.
struct Logbook {
    QTemporaryDir dir;
    FakePrompter prompter;
    Session session;
    std::unique_ptr<LogbookStore> store;

    // The file has to be created before the store is built on the session that names it. A failure
    // ends the whole program through qFatal, because QVERIFY in a constructor would only return
    // from the constructor and let the test go on with a half-built logbook.
    Logbook()
    {
        session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        QString error;
        if (!LogbookStore::createLogbook(session.LogbookPath, &error))
            qFatal("cannot create the logbook: %s", qPrintable(error));
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
        // Connects the store's reports to the fake prompter; add() takes its failure text from
        // there.
        showLogbookReports(*store, prompter, QStringLiteral("Orvalog"));
    }
    // Stores one contact. Contest, name and locator are put in the insert only when they are not
    // empty, so a contact outside any contest is stored without naming the contest column at all,
    // instead of with an empty text in it.
    void add(const QString& call, const QString& timeOn, const QString& band = QStringLiteral("2m"),
             const QString& contest = {}, const QString& name = {}, const QString& locator = {})
    {
        QList<ColumnValue> v{{"COL_CALL", call}, {"COL_time_on", timeOn}, {"COL_band", band}};
        if (!contest.isEmpty())
            v.append({"COL_USER_DEFINED_0", contest});
        if (!name.isEmpty())
            v.append({"COL_NAME", name});
        if (!locator.isEmpty())
            v.append({"COL_GRIDSQUARE", locator});
        // A refused insert must stop the run: in the rows that expect nothing to be found, an
        // empty logbook would give the expected answer for the wrong reason.
        if (!store->insertContact(v))
            qFatal("insert refused: %s", qPrintable(prompter.messageTexts().join(QLatin1Char('|'))));
    }
};

const QString kIaru = QStringLiteral("Contest IARU reg. 1 144 MHz");

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and _data. The tests that
// need a logbook build their own inside the slot, so no row sees contacts stored by another.
class TestWorkedBefore : public QObject {
    Q_OBJECT
private slots:
    // The base call has no fixed place among the parts between the slashes: it is the first in
    // IW1QQQ/P, the second in I/DL1ABC and the middle one in F/IW1QQQ/P.
    void baseCall_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("base");
        QTest::newRow("plain") << "IW1QQQ"
                               << "IW1QQQ";
        QTest::newRow("portable") << "IW1QQQ/P"
                                  << "IW1QQQ";
        QTest::newRow("maritime mobile") << "IW1QQQ/MM"
                                         << "IW1QQQ";
        QTest::newRow("low power") << "IW1QQQ/QRP"
                                   << "IW1QQQ";
        QTest::newRow("Italian prefix") << "I/DL1ABC"
                                        << "DL1ABC";
        QTest::newRow("prefix and suffix") << "F/IW1QQQ/P"
                                           << "IW1QQQ";
        // The prefix IS0 has letters and a digit, as a call has, so the presence of a digit is not
        // enough to tell which part is the base call.
        QTest::newRow("longer prefix") << "IS0/IW1QQQ"
                                       << "IW1QQQ";
        // Empty input gives an empty base call, not an error.
        QTest::newRow("empty") << ""
                               << "";
    }
    void baseCall()
    {
        QFETCH(QString, call);
        QFETCH(QString, base);
        QCOMPARE(WorkedBefore::baseCallOf(call), base);
    }

    // A stored contact against the contact about to be logged: IW1QQQ on 2 m, on 2026-12-20 UTC,
    // in the contest or outside any.
    void duplicateRule_data()
    {
        QTest::addColumn<QString>("contest"); // of the new contact
        QTest::addColumn<QString>("call");    // the stored contact's
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("storedContest");
        QTest::addColumn<QString>("timeOn");
        QTest::addColumn<bool>("duplicate");
        // The space at the end belongs to the value: day + "09:00" must give "2026-12-20 09:00",
        // the form that duplicateRule() parses. The + binds tighter than <<, so the text is joined
        // before it goes into the row.
        const QString day = QStringLiteral("2026-12-20 ");
        QTest::newRow("same call, band, contest") << kIaru << "IW1QQQ"
                                                  << "2m" << kIaru << day + "09:00" << true;
        QTest::newRow("contest: other band") << kIaru << "IW1QQQ"
                                             << "70cm" << kIaru << day + "09:00" << false;
        QTest::newRow("contest: other contest") << kIaru << "IW1QQQ"
                                                << "2m"
                                                << "Contest Lario" << day + "09:00" << false;
        // In a contest only contacts of that same contest count, so an ordinary contact of the
        // same day, call and band is no duplicate. The reverse case, at the end of the table,
        // comes out the other way.
        QTest::newRow("contest: outside a contest") << kIaru << "IW1QQQ"
                                                    << "2m"
                                                    << "" << day + "09:00" << false;
        // The duplicate rule compares the whole call, not its base: IW1QQQ/P and IW1QQQ share a
        // base call and still count as two stations.
        QTest::newRow("contest: portable is another station") << kIaru << "IW1QQQ/P"
                                                              << "2m" << kIaru << day + "09:00" << false;
        // Within a contest the UTC day is no boundary: a contact at 23:58 on the 19th counts
        // against a new one of the 20th. Outside a contest nearly the same time, 23:59 on the
        // 19th, does not count.
        QTest::newRow("contest: the day before, across 00:00 UTC")
            << kIaru << "IW1QQQ"
            << "2m" << kIaru << "2026-12-19 23:58" << true;
        // Call, band and contest name are all stored here in another case than the new contact's,
        // so a case-sensitive comparison of any one of them would fail this row.
        QTest::newRow("contest: its name in other letters")
            << kIaru << "iw1qqq"
            << "2M" << kIaru.toUpper() << day + "09:00" << true;
        // Equal contest names are not enough, since a contest comes back under the same name. The
        // stored time must also be near the new contact's day: one day before still counts, a year
        // before does not.
        QTest::newRow("contest: the same name last year") << kIaru << "IW1QQQ"
                                                          << "2m" << kIaru << "2025-12-20 09:00" << false;
        // With no contest the whole UTC day counts, from 00:00 to 23:59. The four rows from here
        // stand on both sides of its two ends.
        QTest::newRow("day: same call and band") << ""
                                                 << "IW1QQQ"
                                                 << "2m"
                                                 << "" << day + "00:00" << true;
        QTest::newRow("day: last minute of the day") << ""
                                                     << "IW1QQQ"
                                                     << "2m"
                                                     << "" << day + "23:59" << true;
        QTest::newRow("day: the UTC day before") << ""
                                                 << "IW1QQQ"
                                                 << "2m"
                                                 << ""
                                                 << "2026-12-19 23:59" << false;
        QTest::newRow("day: the UTC day after") << ""
                                                << "IW1QQQ"
                                                << "2m"
                                                << ""
                                                << "2026-12-21 00:00" << false;
        QTest::newRow("day: other band") << ""
                                         << "IW1QQQ"
                                         << "6m"
                                         << "" << day + "09:00" << false;
        // A new contact outside any contest is compared by call, band and day alone; that the
        // stored one was made in a contest does not exempt it.
        QTest::newRow("day: a contest contact of the day") << ""
                                                           << "IW1QQQ"
                                                           << "2m" << kIaru << day + "09:00" << true;
    }
    // Holds two ways to the same answer: isDuplicate() judges the values directly, findDuplicate()
    // looks in a logbook. A change to the rule in one of them must be made in the other, or rows
    // fail here.
    void duplicateRule()
    {
        QFETCH(QString, contest);
        QFETCH(QString, call);
        QFETCH(QString, band);
        QFETCH(QString, storedContest);
        QFETCH(QString, timeOn);
        QFETCH(bool, duplicate);
        // Only the contest varies on the side of the new contact; its call, band and day stay
        // fixed, and the table varies the stored contact around them.
        WorkedBefore::NewContact next;
        next.call = QStringLiteral("IW1QQQ");
        next.band = QStringLiteral("2m");
        next.contest = contest;
        next.day = QDate(2026, 12, 20);
        const QDateTime t = QDateTime::fromString(timeOn, QStringLiteral("yyyy-MM-dd hh:mm"));
        // A mistyped time in the table gives an invalid QDateTime. Stopping here keeps such a row
        // from passing as "not a duplicate".
        QVERIFY(t.isValid());
        // The rule alone, and through the logbook (both engines) with only that contact stored.
        QCOMPARE(WorkedBefore::isDuplicate(next, call, band, storedContest, t), duplicate);
        Logbook log;
        log.add(call, timeOn, band, storedContest);
        const std::optional<LogbookRow> found = WorkedBefore::findDuplicate(*log.store, next);
        QCOMPARE(found.has_value(), duplicate);
        // The portable station typed against the same stored contact is never its duplicate.
        next.call = QStringLiteral("IW1QQQ/P");
        // The row that stores IW1QQQ/P is left out: there the new call equals the stored one, and
        // band and contest agree too, so it would rightly be a duplicate.
        if (call.compare(QLatin1String("IW1QQQ/P"), Qt::CaseInsensitive) != 0)
            QVERIFY(!WorkedBefore::findDuplicate(*log.store, next));
    }

    // A stored contact being edited is never its own duplicate.
    void editedContactIsNotItsOwnDuplicate()
    {
        Logbook log;
        log.add(QStringLiteral("IW1QQQ"), QStringLiteral("2026-12-20 09:00"));
        // The logbook is new and holds one contact, so the highest key is the key of the contact
        // just added.
        const qint64 key =
            log.store->query(QStringLiteral("SELECT max(COL_PRIMARY_KEY) FROM TABLE_HRD_CONTACTS_V01"))
                .first()
                .value(0)
                .toLongLong();
        WorkedBefore::NewContact next{QStringLiteral("IW1QQQ"), QStringLiteral("2m"), QString(),
                                      QDate(2026, 12, 20), key};
        QVERIFY(!WorkedBefore::findDuplicate(*log.store, next));
        // The same contact with ownKey 0 is found, which shows that it was the key, and no
        // difference in call, band or day, that kept it out above.
        next.ownKey = 0;
        QVERIFY(WorkedBefore::findDuplicate(*log.store, next));
    }

    // Which stored calls are another form of the base call typed (IW1QQQ/M). A server cannot index
    // the call after its prefix: there a prefixed form is found only with the prefix typed.
    void otherForms_data()
    {
        // Each row has two expectations: "found" holds for a logbook file, "onServerToo" for a
        // server. They differ only for calls stored with a prefix that was not typed.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("onServerToo");
        const QString m = QStringLiteral("IW1QQQ/M");
        QTest::newRow("the base call") << "IW1QQQ" << m << true << true;
        QTest::newRow("portable") << "IW1QQQ/P" << m << true << true;
        QTest::newRow("maritime mobile") << "IW1QQQ/MM" << m << true << true;
        QTest::newRow("low power") << "IW1QQQ/QRP" << m << true << true;
        QTest::newRow("prefix") << "I/IW1QQQ" << m << true << false;
        QTest::newRow("prefix and suffix") << "F/IW1QQQ/P" << m << true << false;
        // Here I/ is part of the typed call, so a server can find the prefixed form as well, while
        // the same stored call is out of its reach when IW1QQQ/M is typed.
        QTest::newRow("the prefix typed") << "I/IW1QQQ"
                                          << "I/IW1QQQ/P" << true << true;
        QTest::newRow("the prefix typed, another suffix") << "I/IW1QQQ/M"
                                                          << "I/IW1QQQ/P" << true << true;
        QTest::newRow("stored in small letters") << "iw1qqq/p" << m << true << true;
        QTest::newRow("a longer call") << "IW1QQQA" << m << false << false;
        QTest::newRow("a longer call, portable") << "IW1QQQA/P" << m << false << false;
        // In ASCII the digit 0 comes directly after the slash, so IW1QQQ0 sorts right behind every
        // call that begins with IW1QQQ/. A search by range that went one step too far would take
        // it in.
        QTest::newRow("a call ending in a digit after it") << "IW1QQQ0" << m << false << false;
        QTest::newRow("a shorter call") << "IW1QQ" << m << false << false;
        QTest::newRow("a call that ends like it") << "XIW1QQQ" << m << false << false;
        QTest::newRow("prefix before a longer call") << "I/IW1QQQA" << m << false << false;
        // The call exactly as typed is not an "other" form, so this lookup leaves it out even
        // though its base call matches.
        QTest::newRow("the form typed itself") << "IW1QQQ/M" << m << false << false;
    }
    void otherForms()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QFETCH(bool, onServerToo);
        Logbook log;
        log.add(stored, QStringLiteral("2026-12-01 10:00"), QStringLiteral("2m"), {}, QStringLiteral("Gino"));
        // isFormOf() gets only the base call and cannot know what was typed. For stored IW1QQQ/M
        // with IW1QQQ/M typed it says true while "found" is false, hence the second half of the
        // condition.
        QCOMPARE(WorkedBefore::isFormOf(stored, QStringLiteral("IW1QQQ")),
                 found || stored.compare(typed, Qt::CaseInsensitive) == 0);
        const auto row = WorkedBefore::newestOfOtherForm(*log.store, QStringLiteral("IW1QQQ"), typed);
        // One table serves both kinds of logbook; the kind the tests run on decides which column
        // applies.
        QCOMPARE(row.has_value(), TestLogbook::onServer() ? onServerToo : found);
        if (row)
            QCOMPARE(row->text(QStringLiteral("COL_NAME")), QStringLiteral("Gino"));
    }

    // Of several forms, the newest contact counts, whichever form it was made under.
    void newestOfTheOtherForms()
    {
        // The contacts go in out of time order, June before March, so neither the first nor the
        // last one inserted is the right answer. IW1QQQA has the latest date of all, December, and
        // must still be passed over as another station.
        Logbook log;
        log.add(QStringLiteral("IW1QQQ"), QStringLiteral("2026-01-01 10:00"), QStringLiteral("2m"), {},
                QStringLiteral("home"));
        log.add(QStringLiteral("I/IW1QQQ/P"), QStringLiteral("2026-06-01 10:00"), QStringLiteral("2m"), {},
                QStringLiteral("prefix"));
        log.add(QStringLiteral("IW1QQQ/M"), QStringLiteral("2026-03-01 10:00"), QStringLiteral("2m"), {},
                QStringLiteral("mobile"));
        log.add(QStringLiteral("IW1QQQA"), QStringLiteral("2026-12-01 10:00"), QStringLiteral("2m"), {},
                QStringLiteral("another"));
        auto row =
            WorkedBefore::newestOfOtherForm(*log.store, QStringLiteral("IW1QQQ"), QStringLiteral("IW1QQQ/P"));
        QVERIFY(row);
        // A server, which cannot index the call after its prefix, sees the prefixed form only when
        // its prefix is typed.
        QCOMPARE(row->text(QStringLiteral("COL_NAME")),
                 TestLogbook::onServer() ? QStringLiteral("mobile") : QStringLiteral("prefix"));
        // With I/ typed, the June contact under I/IW1QQQ/P is within reach of a server too, so
        // both kinds of logbook now give the same answer.
        row =
            WorkedBefore::newestOfOtherForm(*log.store, QStringLiteral("IW1QQQ"), QStringLiteral("I/IW1QQQ"));
        QVERIFY(row);
        QCOMPARE(row->text(QStringLiteral("COL_NAME")), QStringLiteral("prefix"));
        // July is later than June, and this form has no prefix, so from here the expected contact
        // is the same in a file and on a server.
        log.add(QStringLiteral("IW1QQQ/M"), QStringLiteral("2026-07-01 10:00"), QStringLiteral("2m"), {},
                QStringLiteral("mobile again"));
        row =
            WorkedBefore::newestOfOtherForm(*log.store, QStringLiteral("IW1QQQ"), QStringLiteral("IW1QQQ/P"));
        QCOMPARE(row->text(QStringLiteral("COL_NAME")), QStringLiteral("mobile again"));
    }

    // Both lookups are answered from an index of the logbook file, not by reading every contact.
    void lookupsUseAnIndex_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("indexes");
        QTest::newRow("the call as typed") << WorkedBefore::exactQuery() << QStringList{"IDX_HRD_CALL "};
        QTest::newRow("the other forms of the call")
            << WorkedBefore::otherFormsQuery() << QStringList{"IDX_HRD_CALL ", "IDX_HRD_CALL_AFTER_PREFIX "};
    }
    // Asks SQLite how it would run the query instead of timing it: EXPLAIN QUERY PLAN returns the
    // steps as text, and SEARCH or SCAN in that text tells whether an index narrows the rows.
    void lookupsUseAnIndex()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, indexes);
        if (TestLogbook::onServer())
            QSKIP("about the indexes of a logbook file");
        Logbook log;
        log.add(QStringLiteral("IW1QQQ"), QStringLiteral("2026-01-01 10:00"));
        QString plan;
        {
            // A second connection to the same file under a name of its own, beside the one the
            // store uses. The block around it ends the life of db and q before removeDatabase(),
            // which Qt requires.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plan"));
            db.setDatabaseName(log.session.LogbookPath);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The query is translated for SQLite first and the EXPLAIN words are put in front
            // afterwards, so they do not pass through the translation.
            QVERIFY2(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") +
                               JetSql::translate(sql, JetSql::Dialect::Sqlite)),
                     qPrintable(q.lastError().text()));
            // The marks are counted in the text before translation, so this relies on the
            // translation keeping their number. Every mark gets the same call, as only the plan is
            // read and no contact.
            const int binds = int(sql.count(QLatin1Char('?')));
            for (int i = 0; i < binds; ++i)
                q.addBindValue(QStringLiteral("IW1QQQ"));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            // Column 3 of each plan row is the description of the step; the columns before it are
            // numbers that link the steps.
            while (q.next())
                plan += q.value(3).toString() + QLatin1Char('\n');
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plan"));
        // A search of an index; never a scan of the whole table, nor of the time index in order.
        QVERIFY2(plan.contains(QLatin1String("SEARCH")) && !plan.contains(QLatin1String("SCAN")),
                 qPrintable(plan));
    }

    // A logbook made before the index on the call after its prefix existed gets it when the setup
    // dialog checks the logbook; one that may not be written is still a logbook, as it was.
    void olderLogbookGetsTheIndex()
    {
        if (TestLogbook::onServer())
            QSKIP("about the indexes of a logbook file");
        // The stored call has a prefix, so the lookups below can find it only by the part after
        // the slash, which is what the dropped index serves.
        Logbook log;
        log.add(QStringLiteral("I/IW1QQQ"), QStringLiteral("2026-01-01 10:00"));
        // Looks in the schema of the file through a fresh connection each time, so it sees what is
        // really in the file and not what the store may remember. It also answers false when the
        // file cannot be opened.
        auto hasIndex = [&log] {
            bool present = false;
            {
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
                db.setDatabaseName(log.session.LogbookPath);
                if (db.open()) {
                    QSqlQuery q(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                               "'IDX_HRD_CALL_AFTER_PREFIX'"),
                                db);
                    present = q.next() && q.value(0).toInt() == 1;
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("older"));
            return present;
        };
        QVERIFY(hasIndex());
        // Dropping the index turns a new logbook into one as it was before the index existed.
        QVERIFY(log.store->execute(QStringLiteral("DROP INDEX IDX_HRD_CALL_AFTER_PREFIX")));
        QVERIFY(!hasIndex());
        QString detail;
        // The inspection has two results: it names the kind of file, and as a side effect it
        // creates the index that is absent, which the next check confirms.
        QCOMPARE(LogbookStore::inspectLogbookFile(log.session.LogbookPath, &detail),
                 LogbookStore::FileKind::Logbook);
        QVERIFY(hasIndex());
        QVERIFY(WorkedBefore::newestOfOtherForm(*log.store, QStringLiteral("IW1QQQ"),
                                                QStringLiteral("IW1QQQ/P")));

        // A file this user may not write (root writes every file: nothing to see then).
        QVERIFY(log.store->execute(QStringLiteral("DROP INDEX IDX_HRD_CALL_AFTER_PREFIX")));
        QFile::setPermissions(log.session.LogbookPath, QFile::ReadOwner);
        if (!QFileInfo(log.session.LogbookPath).isWritable()) {
            // When the index cannot be created the verdict must stay Logbook: the index makes
            // lookups faster but is no condition for using the file.
            QCOMPARE(LogbookStore::inspectLogbookFile(log.session.LogbookPath, &detail),
                     LogbookStore::FileKind::Logbook);
            QVERIFY(!hasIndex());
            // Found all the same, only by reading more.
            QVERIFY(WorkedBefore::newestOfOtherForm(*log.store, QStringLiteral("IW1QQQ"),
                                                    QStringLiteral("IW1QQQ/P")));
        }
        // Gives the write permission back whichever way the condition went, before the store
        // closes and the directory is removed.
        QFile::setPermissions(log.session.LogbookPath, QFile::ReadOwner | QFile::WriteOwner);
    }
};
ORVALOG_TEST(TestWorkedBefore)

#include "tst_worked_before.moc"
