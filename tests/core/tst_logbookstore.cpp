/*
 * Runs the logbook store against a real logbook: it creates one, writes and reads contacts, sends
 * the SQL dialect the program uses, provokes errors and loads batches. Each test builds its own
 * StoreFixture, works through its store, then checks both the rows read back and the messages the
 * prompter recorded, so a wrong result and a wrong report both show. The tests can run on a
 * logbook file or on a MariaDB server: TestLogbook::onServer() picks the expected engine words, or
 * skips what concerns SQLite files alone. Where a test must look at or disturb the file behind the
 * store's back, it opens a QSQLITE connection under its own name and removes it afterwards.
 */
#include "support/Fakes.h"
#include "support/FileSizeLimit.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "app/LogbookReports.h"
#include "core/HrdColumns.h"
#include "core/LogbookEngine.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SqliteEngine.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A logbook in a fresh folder (or a fresh database on the MariaDB test server), a store on it and the
// prompter that records what it shows.
struct StoreFixture {
    // Members are destroyed in reverse order, so the store goes first, while the session it was
    // built from, the prompter its reports go to and the folder with the logbook still exist. Keep
    // the store last.
    QTemporaryDir dir;
    FakePrompter prompter;
    Session session;
    std::unique_ptr<LogbookStore> store;

    // With `create` false the session has a path but nothing is there yet: the tests on a missing
    // logbook start from this, and so does the one that puts an unreadable file at that path.
    explicit StoreFixture(bool create = true)
    {
        session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        if (create) {
            QString error;
            // A fixture without its logbook would make the test fail later for a misleading
            // reason, so qFatal ends the program here with the engine's text.
            if (!LogbookStore::createLogbook(session.LogbookPath, &error))
                qFatal("cannot create the logbook: %s", qPrintable(error));
        }
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
        // Ties the store's reports to the prompter before the first operation. Without it the
        // prompter would stay empty whatever happened, and the checks that no message was shown
        // would prove nothing.
        showLogbookReports(*store, prompter, QStringLiteral("Orvalog"));
    }
    // For contacts that must go in: a refusal ends the run with the recorded messages. A test that
    // expects a refusal calls insertContact on the store itself and checks the result.
    void add(const QList<ColumnValue>& values)
    {
        if (!store->insertContact(values))
            qFatal("insert refused: %s", qPrintable(prompter.messageTexts().join(QLatin1Char('|'))));
    }
    // Gives the calls in the order of the rows, so one comparison checks both which contacts were
    // found and how they were sorted. The statement has to select COL_CALL, alone or among other
    // columns.
    QStringList calls(const QString& sql, const QVariantList& binds = {})
    {
        QStringList out;
        const LogbookResult r = store->query(sql, binds);
        for (const LogbookRow& row : r)
            out << row.text(QStringLiteral("COL_CALL"));
        return out;
    }
};

// A plain string literal becomes a text QVariant, so cv("COL_STX", "7") hands the store a text for
// a number column and leaves the conversion to it. The column name is not checked here, which lets
// tests pass unknown names or other spellings.
ColumnValue cv(const char* column, const QVariant& value)
{
    return {QString::fromLatin1(column), value};
}

// The indexes of a logbook file, with their statements, read on a connection of the test's own.
QStringList indexesOf(const QString& path)
{
    QStringList out;
    {
        // The inner block ends the database handle and both queries before removeDatabase is
        // called. Qt warns that a connection is still in use if any of them is alive at that
        // moment.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-indexes"));
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
        QSqlQuery q(db);
        // Sorted by name, so that lists taken before and after a batch compare equal whatever
        // order the indexes were built in. The statement is part of each entry: an index that came
        // back under its name but on other columns would show.
        q.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        // A sound file answers with the single row "ok" and adds nothing. Anything else adds an
        // entry of its own, so a damaged index makes the comparison fail even when all names and
        // statements match.
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA integrity_check")) || !check.next() ||
            check.value(0).toString() != QLatin1String("ok"))
            out << QStringLiteral("integrity: ") + check.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-indexes"));
    return out;
}

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// "_data". The helper addSmallLog stands under plain `private`, so it is not run as a test.
class TestLogbookStore : public QObject {
    Q_OBJECT
private slots:
    void newLogbookHasHrdColumnsInOrder()
    {
        StoreFixture f;
        const LogbookResult r = f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(r.ok());
        QVERIFY(r.isEmpty());
        // The count and the three names below are written out because the full comparison takes
        // its expected names from HrdColumns: a column lost from both that list and the table
        // would pass it. Positions count from 0, so at(11) is the twelfth column.
        QCOMPARE(r.columnCount(), 164);
        QStringList expected;
        for (const HrdColumn& c : HrdColumns::all())
            expected << c.qname();
        QCOMPARE(r.columnNames(), expected);
        QCOMPARE(r.columnNames().first(), QStringLiteral("COL_PRIMARY_KEY"));
        QCOMPARE(r.columnNames().at(11), QStringLiteral("COL_CALL"));
        QCOMPARE(r.columnNames().last(), QStringLiteral("COL_VUCC_GRIDS"));
    }

    void createLogbookNeverOverwrites()
    {
        StoreFixture f;
        f.add({cv("COL_CALL", "QQ1AA")});
        QString error;
        // The second creation on the same path has to fail and leave the contact stored before it
        // readable. Checking the error alone would not show a logbook emptied on the way.
        QVERIFY(!LogbookStore::createLogbook(f.session.LogbookPath, &error));
        QVERIFY(error.contains(QStringLiteral("already exists")));
        QCOMPARE(f.calls(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01")), QStringList{"QQ1AA"});
    }

    void insertAndReadBack()
    {
        StoreFixture f;
        // Every value goes in as text, and one column name is in lower case: the store has to find
        // the column and convert the value to the column's type.
        f.add({cv("COL_CALL", "IK1ABC/P"), cv("COL_TIME_ON", "2020-12-20 14:05"), cv("COL_FREQ", "144300000"),
               cv("COL_DISTANCE", "123"), cv("col_stx", "7"), cv("COL_QSLSDATE", "00:00:00"),
               cv("COL_NAME", "O'Brien")});
        const LogbookResult r = f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(r.ok());
        QCOMPARE(r.size(), 1);
        const LogbookRow& row = r.first();
        QCOMPARE(row.text(QStringLiteral("col_call")), QStringLiteral("IK1ABC/P"));
        // The text given stopped at the minute and comes back with its seconds, 14:05 as 14:05:00.
        // The lookups here also spell the columns in mixed case, so names are matched without
        // regard to case.
        QCOMPARE(row.text(QStringLiteral("COL_time_on")), QStringLiteral("2020-12-20 14:05:00"));
        QCOMPARE(row.value(QStringLiteral("COL_TIME_ON")).toDateTime(),
                 QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
        // Checked on its own because two QDateTime values are equal when they name the same
        // instant, even if one is held in local time and the other in UTC.
        QCOMPARE(row.value(QStringLiteral("COL_TIME_ON")).toDateTime().timeSpec(), Qt::UTC);
        QCOMPARE(row.value(QStringLiteral("COL_FREQ")).toLongLong(), 144300000LL);
        QCOMPARE(row.text(QStringLiteral("COL_FREQ")), QStringLiteral("144300000"));
        // The distance is held as a floating-point number, yet its text must read "123", with no
        // decimals added to a whole number.
        QCOMPARE(row.value(QStringLiteral("COL_DISTANCE")).metaType().id(), int(QMetaType::Double));
        QCOMPARE(row.text(QStringLiteral("COL_DISTANCE")), QStringLiteral("123"));
        QCOMPARE(row.text(QStringLiteral("COL_STX")), QStringLiteral("7"));
        // A time without a day is stored on 1899-12-30, the day Jet counts its dates from, so
        // "00:00:00" becomes that day at midnight.
        QCOMPARE(row.text(QStringLiteral("COL_QSLSDATE")), QStringLiteral("1899-12-30 00:00:00"));
        QCOMPARE(row.text(QStringLiteral("COL_NAME")), QStringLiteral("O'Brien"));
        QVERIFY(row.value(0).toLongLong() > 0);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Each row gives a statement, its bound values and the calls expected in order, over the
    // contacts of addSmallLog. The statements are in the Jet dialect (top, dates between # signs,
    // len()), so the store has to make them work on an engine that does not know these forms.
    void jetFeaturesOnASmallLog_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        QTest::addColumn<QStringList>("calls");
        // The two latest times are 23:59:30 (QQ9ZZ) and 23:59:00 (IZ2XYZ). QQ3LAST was inserted
        // after both, so a limit applied before the sorting would give other calls.
        QTest::newRow("top 2, newest first")
            << "SELECT top 2 * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;" << QVariantList()
            << QStringList{"QQ9ZZ", "IZ2XYZ"};
        QTest::newRow("whole day includes 23:59:00, excludes 23:59:30")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_time_on between #2020-12-20 00:00# and "
               "#2020-12-20 23:59# order by COL_time_on"
            << QVariantList() << QStringList{"IK1ABC/P", "QQ2OB", "QQ3LAST", "IZ2XYZ"};
        // Compared as plain text, "2020-12-20 23:59" sorts before "2020-12-20 23:59:00", and
        // IZ2XYZ would drop out of the range. The bound text has to be brought to the stored form
        // first.
        QTest::newRow("bound day range, minute texts")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_time_on between ? and ? order by COL_time_on"
            << QVariantList{"2020-12-20 00:00", "2020-12-20 23:59"}
            << QStringList{"IK1ABC/P", "QQ2OB", "QQ3LAST", "IZ2XYZ"};
        QTest::newRow("bound day range, QDateTime")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_time_on between ? and ? order by COL_time_on"
            << QVariantList{QDateTime(QDate(2020, 12, 20), QTime(0, 0), Qt::UTC),
                            QDateTime(QDate(2020, 12, 20), QTime(23, 59), Qt::UTC)}
            << QStringList{"IK1ABC/P", "QQ2OB", "QQ3LAST", "IZ2XYZ"};
        QTest::newRow("like with an apostrophe, bound")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_NAME like ?" << QVariantList{"%O'Brien%"}
            << QStringList{"QQ2OB"};
        QTest::newRow("like is without case") << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_NAME like ?"
                                              << QVariantList{"%o'brien%"} << QStringList{"QQ2OB"};
        QTest::newRow("= on text is without case")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = ?" << QVariantList{"ik1abc/p"}
            << QStringList{"IK1ABC/P"};
        // The names are aaron (twice), Bob and O'Brien. Sorting by character codes would put the
        // capitals first and give Bob, O'Brien, aaron, aaron.
        QTest::newRow("order by text is without case")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL like 'Q%' order by COL_NAME"
            << QVariantList() << QStringList{"QQ9ZZ", "QQ9ZZ", "QQ3LAST", "QQ2OB"};
        // 05/11/2020 must be read as 5 November. Read month first it would be 11 May, and this
        // range would find nothing.
        QTest::newRow("day-first date text stored right")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_time_on between #2020-11-05 00:00# and "
               "#2020-11-05 23:59#"
            << QVariantList() << QStringList{"QQ9ZZ"};
        // Only IK1ABC/P was given a county and a locator, and JN34AB has six characters. The other
        // contacts hold NULL in both columns and must not match.
        QTest::newRow("is not null, len()")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CNTY is not null and len(COL_GRIDSQUARE) = 6"
            << QVariantList() << QStringList{"IK1ABC/P"};
        QTest::newRow("number column against a digit text")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_STX = ?" << QVariantList{"3"}
            << QStringList{"IZ2XYZ"};
        QTest::newRow("distinct")
            << "SELECT distinct COL_BAND, COL_CALL FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = 'QQ3LAST'"
            << QVariantList() << QStringList{"QQ3LAST"};
    }
    void jetFeaturesOnASmallLog()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, binds);
        QFETCH(QStringList, calls);
        StoreFixture f;
        addSmallLog(f);
        QCOMPARE(f.calls(sql, binds), calls);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void aggregatesAndNulls()
    {
        StoreFixture f;
        addSmallLog(f);
        // 100 + 400 + 500 = 1000: the two contacts of that day without a distance are skipped by
        // sum() but counted by count(*), which gives 5. The date without a time means midnight, so
        // the contact at 00:00 is in and the one from November is out.
        const LogbookResult sum =
            f.store->query(QStringLiteral("SELECT sum(COL_DISTANCE), count(*) FROM TABLE_HRD_CONTACTS_V01 "
                                          "where COL_time_on >= #2020-12-20#"));
        QVERIFY(sum.ok());
        QCOMPARE(sum.first().text(0), QStringLiteral("1000"));
        QCOMPARE(sum.first().value(1).toLongLong(), 5LL);
        QCOMPARE(sum.columnCount(), 2);

        const LogbookResult r =
            f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = 'QQ2OB'"));
        const LogbookRow& row = r.first();
        // The text alone cannot tell NULL from an empty text, since Qt holds QString() equal to
        // "". The invalid value and isNull() are what show that nothing was stored in these
        // columns.
        for (const char* column : {"COL_CNTY", "COL_COMMENT", "COL_FREQ", "COL_QSLRDATE", "COL_DISTANCE"}) {
            QCOMPARE(row.text(QLatin1String(column)), QString());
            QVERIFY(!row.value(QLatin1String(column)).isValid());
            QVERIFY(row.isNull(QLatin1String(column)));
        }
        // Asking a row for a column it does not have gives an empty text and no failure.
        QCOMPARE(row.text(QStringLiteral("COL_NOT_A_COLUMN")), QString());
        QCOMPARE(row.text(QStringLiteral("COL_QSL_SENT")), QString()); // empty text, stored as given

        const LogbookResult none =
            f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = ?"),
                           {QStringLiteral("QQ0NONE")});
        // Finding nothing is a success: the result is ok and still carries its 164 columns. Only a
        // failed statement makes ok() false.
        QVERIFY(none.ok());
        QVERIFY(none.isEmpty());
        QCOMPARE(none.columnCount(), 164);
    }

    void missingLogbookGivesTheEngineErrorAndCreatesNothing()
    {
        StoreFixture f(false);
        // The engine's own words: a file that is not there, or a database the server does not have.
        const QString engineText = TestLogbook::onServer() ? QStringLiteral("Unknown database")
                                                           : QStringLiteral("unable to open database file");
        // Demands exactly one message and then clears the prompter, so every operation below
        // starts from none. An operation that reported twice, or left its report to the next one,
        // would fail here.
        const auto critical = [&] {
            QCOMPARE(f.prompter.messages.size(), 1);
            QCOMPARE(f.prompter.messages.first().icon, Prompter::Icon::Critical);
            QCOMPARE(f.prompter.messages.first().title, QStringLiteral("Orvalog"));
            QVERIFY2(f.prompter.messages.first().text.contains(engineText),
                     qPrintable(f.prompter.messages.first().text));
            QVERIFY2(f.prompter.messages.first().text.contains(f.session.LogbookPath),
                     qPrintable(f.prompter.messages.first().text));
            f.prompter.clear();
        };
        const LogbookResult r = f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(!r.ok());
        critical();
        QVERIFY(!f.store->insertContact({cv("COL_CALL", "QQ1AA")}));
        critical();
        QVERIFY(!f.store->execute(QStringLiteral("DELETE FROM TABLE_HRD_CONTACTS_V01")));
        critical();
        {
            // The failed opening is reported once, when the batch begins. The insert on that batch
            // is then refused without a second message, so an import of many rows does not show
            // one message for each.
            auto batch = f.store->beginBatch();
            QVERIFY(!batch->ok());
            critical();
            QString error;
            QVERIFY(!batch->insertContact({cv("COL_CALL", "QQ1AA")}, &error));
            QVERIFY(f.prompter.messages.isEmpty());
        }
        // SQLite by default creates a file that is not there when it opens it, so the absence of
        // the file has to be checked. These two lines look at the disk and speak for a logbook
        // file; the query after them does the same for a server's database.
        QVERIFY(!QFile::exists(f.session.LogbookPath));
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        // Nothing was made on the way: the logbook is still missing, and can still be created.
        QVERIFY(!f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01")).ok());
        critical();
        QString error;
        QVERIFY2(LogbookStore::createLogbook(f.session.LogbookPath, &error), qPrintable(error));
    }

    void errorsReachTheOwnerInTheEngineWords()
    {
        StoreFixture f(false);
        const QString engineText = TestLogbook::onServer() ? QStringLiteral("Unknown database")
                                                           : QStringLiteral("unable to open database file");
        // A store nobody listens to (the Access copy, the benchmarks) shows nothing, and every
        // operation still says what went wrong.
        LogbookStore silent(f.session, QStringLiteral("Orvalog"));
        const LogbookResult r = silent.query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(!r.ok());
        QVERIFY2(r.error().contains(engineText) && r.error().contains(f.session.LogbookPath),
                 qPrintable(r.error()));
        QCOMPARE(silent.lastError(), r.error());
        QVERIFY(!silent.execute(QStringLiteral("DELETE FROM TABLE_HRD_CONTACTS_V01")));
        QVERIFY2(silent.lastError().contains(engineText), qPrintable(silent.lastError()));
        // The logbook is still missing here, yet the error must name the unknown column. It also
        // replaces the error of the DELETE before it: lastError() holds the latest one.
        QVERIFY(!silent.updateContact({cv("COL_NO_SUCH", "1")}, 1));
        QVERIFY2(silent.lastError().contains(QStringLiteral("COL_NO_SUCH")), qPrintable(silent.lastError()));
        {
            auto batch = silent.beginBatch();
            QVERIFY(!batch->ok());
            QVERIFY2(batch->openError().contains(engineText), qPrintable(batch->openError()));
        }
        // This prompter listens to the fixture's own store and not to `silent`, so it has to stay
        // empty throughout the test, also after `silent` gets a reporter.
        QVERIFY(f.prompter.messages.isEmpty());

        // Its owner hears each error once, in the same words, and "no data" as a notice of its own.
        QList<QPair<LogbookStore::Report, QString>> heard;
        silent.setReporter([&](LogbookStore::Report kind, const QString& text) {
            heard.append({kind, text});
        });
        QVERIFY(!silent.insertContact({cv("COL_CALL", "QQ1AA")}));
        QCOMPARE(heard.size(), 1);
        QVERIFY(heard[0].first == LogbookStore::Report::Error);
        QCOMPARE(heard[0].second, silent.lastError());
        silent.ExitQuery();
        QCOMPARE(heard.size(), 2);
        QVERIFY(heard[1].first == LogbookStore::Report::NoData);
        QCOMPARE(heard[1].second, QStringLiteral("no data"));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void unreadableLogbookGivesTheEngineError()
    {
        if (TestLogbook::onServer())
            QSKIP("about a logbook file that is not a database; a server has no such file");
        StoreFixture f(false);
        {
            QFile garbage(f.session.LogbookPath);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            // These bytes do not start with SQLite's header, so the engine refuses the file as not
            // a database. The file must read back byte for byte at the end: the store may not
            // replace something it cannot read with a new logbook.
            garbage.write(QByteArray(4096, 'x'));
        }
        QVERIFY(!f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01")).ok());
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first().icon, Prompter::Icon::Critical);
        QVERIFY2(f.prompter.messages.first().text.contains(QStringLiteral("not a database")),
                 qPrintable(f.prompter.messages.first().text));
        QFile file(f.session.LogbookPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(4096, 'x'));
    }

    void refusedStatementShowsTheEngineText()
    {
        StoreFixture f;
        QVERIFY(!f.store->query(QStringLiteral("SELECT COL_NO_SUCH FROM TABLE_HRD_CONTACTS_V01")).ok());
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(f.prompter.messages.first().text.contains(QStringLiteral("COL_NO_SUCH")));
        QCOMPARE(f.prompter.messages.first().icon, Prompter::Icon::Critical);
    }

    void badValueWritesNothing_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        // Dots between the thousands make this no number, while the plain "144300000" is accepted
        // in insertAndReadBack. `shown` is the part of the input that the message must repeat, so
        // that the user can find the faulty value.
        QTest::newRow("text into a number") << "COL_FREQ"
                                            << "144.300.000"
                                            << "144.300.000";
        QTest::newRow("not a date") << "COL_TIME_ON"
                                    << "2020-13-45 10:00"
                                    << "2020-13-45 10:00";
        // SQL can bind values but not column names, so a name becomes part of the statement's own
        // text. An unknown one has to be refused before any statement is made from it.
        QTest::newRow("unknown column") << "COL_CALL); DROP TABLE x; --"
                                        << "1"
                                        << "DROP TABLE";
    }
    void badValueWritesNothing()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        StoreFixture f;
        f.add({cv("COL_CALL", "QQ1AA")});
        const qint64 key =
            f.store->query(QStringLiteral("SELECT COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01"))
                .first()
                .value(0)
                .toLongLong();
        // The good call stands before the bad value, so a store that kept what it could would
        // leave a contact QQ2BB behind, or rename QQ1AA through the update. The read at the end
        // shows that neither happened, and the two refusals give one message each.
        QVERIFY(!f.store->insertContact({cv("COL_CALL", "QQ2BB"), {column, value}}));
        QVERIFY(!f.store->updateContact({cv("COL_CALL", "QQ2BB"), {column, value}}, key));
        QCOMPARE(f.prompter.messages.size(), 2);
        QVERIFY(f.prompter.messages.first().text.contains(shown));
        QCOMPARE(f.calls(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01")), QStringList{"QQ1AA"});
    }

    void updateChangesOnlyThatContact()
    {
        StoreFixture f;
        f.add({cv("COL_CALL", "QQ1AA"), cv("COL_NAME", "Anna")});
        f.add({cv("COL_CALL", "QQ2BB"), cv("COL_NAME", "Bruno")});
        const qint64 key =
            f.store
                ->query(QStringLiteral(
                    "SELECT COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = 'QQ2BB'"))
                .first()
                .value(0)
                .toLongLong();
        // An apostrophe in a value must not end the text in the statement, and a day alone is
        // stored as its midnight. Anna's row is read back as well, to show that the key limits the
        // change to one contact.
        QVERIFY(f.store->updateContact({cv("COL_NAME", "D'Amico"), cv("COL_QSLSDATE", "2021-02-03")}, key));
        const LogbookResult r =
            f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 order by COL_PRIMARY_KEY"));
        QCOMPARE(r[0].text(QStringLiteral("COL_NAME")), QStringLiteral("Anna"));
        QCOMPARE(r[1].text(QStringLiteral("COL_NAME")), QStringLiteral("D'Amico"));
        QCOMPARE(r[1].text(QStringLiteral("COL_QSLSDATE")), QStringLiteral("2021-02-03 00:00:00"));
        QCOMPARE(r[1].value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong(), key);
    }

    void datesWrittenInSqlAreStoredAlike_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("stored");
        QTest::newRow("minutes") << "2020-12-20 14:05"
                                 << "2020-12-20 14:05:00";
        QTest::newRow("day") << "2020-12-20"
                             << "2020-12-20 00:00:00";
        QTest::newRow("seconds") << "2020-12-20 14:05:09"
                                 << "2020-12-20 14:05:09";
        QTest::newRow("day first") << "05/11/2020 09:07"
                                   << "2020-11-05 09:07:00";
        QTest::newRow("no date") << "00:00:00"
                                 << "1899-12-30 00:00:00";
        // An empty text stays empty. It must not turn into 1899-12-30, the date that "00:00:00"
        // gives in the row before.
        QTest::newRow("empty") << ""
                               << "";
    }
    void datesWrittenInSqlAreStoredAlike()
    {
        QFETCH(QString, written);
        QFETCH(QString, stored);
        StoreFixture f;
        // The contact starts as 'Q', so the update below finds it through the second half of its
        // condition, and the 'Y' read back proves that the statement reached the row.
        f.add({cv("COL_CALL", "QQ1AA"), cv("COL_QSL_SENT", "Q")});
        // Inside a quoted SQL text an apostrophe is written twice. The rows above contain none,
        // but a new one may.
        const QString literal = QString(written).replace(QLatin1Char('\''), QStringLiteral("''"));
        // As the sticker marking writes it: a quoted date text in the statement.
        QVERIFY(f.store->execute(
            QStringLiteral("update TABLE_HRD_CONTACTS_V01 set COL_QSL_SENT_VIA='B', COL_QSLSDATE ='%1', "
                           "COL_QSL_SENT ='Y' where COL_QSL_SENT='R' or COL_QSL_SENT='Q';")
                .arg(literal)));
        const LogbookResult r = f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].text(QStringLiteral("COL_QSLSDATE")), stored);
        QCOMPARE(r[0].text(QStringLiteral("COL_QSL_SENT")), QStringLiteral("Y"));
        // In the "minutes" row the condition says '2020-12-20 14:05' while the column reads
        // 2020-12-20 14:05:00, so a date text needs the same conversion in a where as in a set.
        // The empty text is left out of this check.
        if (!stored.isEmpty()) {
            // And found again by the same text compared with the column.
            QCOMPARE(f.calls(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_QSLSDATE = '%1'")
                                 .arg(literal)),
                     QStringList{"QQ1AA"});
        }
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void forEachStopsWhenAsked()
    {
        StoreFixture f;
        addSmallLog(f);
        QStringList columns;
        int seen = 0;
        // The callback answers whether to go on: 1 < 2 asks for the next row, 2 < 2 stops, so two
        // of the six contacts are seen. Stopping is no error and forEach still returns true. The
        // column names come back in the logbook's own spelling, COL_NAME for col_name.
        QVERIFY(f.store->forEach(
            QStringLiteral("SELECT COL_CALL, col_name FROM TABLE_HRD_CONTACTS_V01"), {},
            [&](const LogbookRow&) { return ++seen < 2; }, &columns));
        QCOMPARE(seen, 2);
        QCOMPARE(columns, (QStringList{"COL_CALL", "COL_NAME"}));
    }

    void batchKeepsRowsAroundARefusedOne()
    {
        StoreFixture f;
        {
            auto batch = f.store->beginBatch();
            QVERIFY(batch->ok());
            QString error;
            for (int i = 0; i < 4500; ++i) {
                // One refused row in the middle and one at the end of the run: x2222 and x4499 are
                // no numbers. Such a value is refused at once by insertContact, unlike the used
                // key further down, which only the engine can detect.
                const bool bad = i == 2222 || i == 4499;
                const bool accepted = batch->insertContact(
                    {cv("COL_CALL", QStringLiteral("QQ%1").arg(i)), cv("COL_TIME_ON", "2020-01-01 10:00"),
                     cv("COL_STX", bad ? QStringLiteral("x%1").arg(i) : QString::number(i))},
                    &error);
                QCOMPARE(accepted, !bad);
                if (bad)
                    QVERIFY(error.contains(QStringLiteral("COL_STX")));
            }
            // Engine refusals too: a key already used. The rows go in groups: the refusal is known
            // when the group is sent, naming the row by its label.
            const bool accepted = batch->insertContact({cv("COL_PRIMARY_KEY", "1"), cv("COL_CALL", "QQDUP")},
                                                       &error, QStringLiteral("the duplicate"));
            // A batch that sends rows in groups accepts this row now and learns of the refusal
            // later; one that sends each row at once refuses it here. The two branches below
            // follow the same distinction.
            QCOMPARE(accepted, batch->defersRefusals());
            QVERIFY(batch->insertContact({cv("COL_CALL", "QQAFTER")}, &error));
            QVERIFY(batch->commit(&error));
            // Taken after the commit, when every group has been sent. Taking the list also empties
            // it, so the second call below must find nothing and no refusal is reported twice.
            const QList<LogbookStore::Batch::Refusal> late = batch->takeRefusals();
            if (batch->defersRefusals()) {
                QCOMPARE(late.size(), 1);
                QCOMPARE(late.first().label, QStringLiteral("the duplicate"));
                const QString words = TestLogbook::onServer() ? QStringLiteral("Duplicate")
                                                              : QStringLiteral("UNIQUE constraint");
                QVERIFY2(late.first().error.contains(words), qPrintable(late.first().error));
            } else {
                QVERIFY(!error.isEmpty());
                QVERIFY(late.isEmpty());
            }
            QVERIFY(batch->takeRefusals().isEmpty());
        }
        QVERIFY(f.prompter.messages.isEmpty());
        const LogbookResult r = f.store->query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"));
        // 4500 rows less the two bad ones makes 4498, and QQAFTER brings it to 4499. The row with
        // the used key adds nothing.
        QCOMPARE(r.first().value(0).toLongLong(), 4499LL);
        QCOMPARE(f.calls(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL in "
                                        "('QQ2221','QQ2222','QQ2223','QQAFTER') order by COL_PRIMARY_KEY")),
                 (QStringList{"QQ2221", "QQ2223", "QQAFTER"}));
    }

    // A batch announced as large against the logbook is one transaction that builds the logbook's
    // indexes after its rows: afterwards the logbook has the same indexes as before, and a failure
    // on the way (here the disk fills up) leaves the logbook as it was.
    void largeBatchKeepsTheIndexes()
    {
        if (TestLogbook::onServer())
            QSKIP("about the indexes of a logbook file; a server's stay as they are");
        for (const bool diskFills : {false, true}) {
            StoreFixture f;
            for (int i = 0; i < 3; ++i)
                f.add({cv("COL_CALL", QStringLiteral("QQ%1OLD").arg(i)),
                       cv("COL_TIME_ON", "2020-01-01 10:00")});
            const QStringList before = indexesOf(f.session.LogbookPath);
            QCOMPARE(before.size(), 7); // six on columns, one on the call after its prefix
            const int rows = 3000;
            bool committed = false;
            QString error;
            {
                // Declared before the batch so that it is destroyed after it: whatever the batch
                // still does at its end, it does with the limit in force.
                std::unique_ptr<FileSizeLimit> full;
                auto batch = f.store->beginBatch();
                batch->expectRows(rows);
                // The limit leaves 8192 bytes above the present size, while 3000 rows with names
                // of 200 letters need over 600,000, so they cannot fit. It is set once the logbook
                // and the batch are open, so that neither fails for want of room.
                if (diskFills)
                    full = std::make_unique<FileSizeLimit>(QFileInfo(f.session.LogbookPath).size() + 8192);
                for (int i = 0; i < rows; ++i)
                    QVERIFY(batch->insertContact({cv("COL_CALL", QStringLiteral("QQ%1").arg(i)),
                                                  cv("COL_TIME_ON", "2020-01-02 10:00"),
                                                  cv("COL_NAME", QString(200, QLatin1Char('n')))},
                                                 &error, QString::number(i)));
                committed = batch->commit(&error);
                // A full disk is a failure of the whole batch and not of a row: the inserts are
                // accepted, no refusal is listed, and commit() returns false with the reason.
                // committedRows() then says 0, since nothing of a single transaction remains.
                QVERIFY(batch->takeRefusals().isEmpty());
                QCOMPARE(batch->committedRows(), committed ? qint64(rows) : 0);
            }
            QCOMPARE(committed, !diskFills);
            if (diskFills)
                QVERIFY2(!error.isEmpty(), "the failed commit says why");
            QCOMPARE(indexesOf(f.session.LogbookPath), before);
            const LogbookResult r = f.store->query(
                QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01 where COL_CALL like 'QQ%'"));
            // The pattern matches the three old calls as well (QQ0OLD to QQ2OLD), so success gives
            // 3 + 3000 and failure exactly the 3 from before.
            QCOMPARE(r.first().value(0).toLongLong(), diskFills ? 3LL : 3LL + rows);
            QCOMPARE(f.calls(QStringLiteral(
                         "SELECT COL_CALL FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = 'QQ2999'")),
                     diskFills ? QStringList() : QStringList{"QQ2999"});
            QVERIFY(f.prompter.messages.isEmpty());
        }
    }

    // An index is built again from its text in the logbook's schema as SQLite itself reads it: a
    // statement a foreign file put after it is never run.
    void largeBatchRunsNothingButTheIndex()
    {
        if (TestLogbook::onServer())
            QSKIP("about the schema of a logbook file");
        StoreFixture f;
        f.add({cv("COL_CALL", "QQ1OLD")});
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-schema"));
            db.setDatabaseName(f.session.LogbookPath);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // SQLite normally refuses changes to sqlite_master; this setting allows them on this
            // connection, so the test can alter the text of an index without touching the index
            // itself.
            QVERIFY(q.exec(QStringLiteral("PRAGMA writable_schema=ON")));
            QVERIFY(q.exec(
                QStringLiteral("UPDATE sqlite_master SET sql = sql || '; DELETE FROM TABLE_HRD_CONTACTS_V01' "
                               "WHERE name = 'IDX_HRD_CNTY'")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test-schema"));
        {
            auto batch = f.store->beginBatch();
            // Ten rows announced against one stored make the batch a large one, the kind that
            // builds the indexes again. Without this call the altered text would not come into use
            // and the test would show nothing.
            batch->expectRows(10);
            QString error;
            QVERIFY(batch->insertContact({cv("COL_CALL", "QQ2NEW")}, &error));
            QVERIFY2(batch->commit(&error), qPrintable(error));
        }
        // Had the DELETE after the index statement been run, QQ1OLD would be missing here.
        QCOMPARE(f.calls(QStringLiteral("SELECT COL_CALL FROM TABLE_HRD_CONTACTS_V01 order by COL_CALL")),
                 (QStringList{"QQ1OLD", "QQ2NEW"}));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Only a batch large against the logbook gives up the commits on the way.
    void batchIsOneTransactionOnlyWhenLarge_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("oneTransaction");
        QTest::newRow("into an empty logbook") << 0 << 1 << true;
        // An announcement equal to the logbook's size still counts as large, and 4 against 40 does
        // not. The rows do not fix where between these two the change comes.
        QTest::newRow("as many as the logbook holds") << 40 << 40 << true;
        QTest::newRow("a few into a larger logbook") << 40 << 4 << false;
        // A value of -1 means that expectRows() is not called at all: a batch that announces
        // nothing keeps committing on the way.
        QTest::newRow("nothing said") << 40 << -1 << false;
    }
    void batchIsOneTransactionOnlyWhenLarge()
    {
        if (TestLogbook::onServer())
            QSKIP("a server's batch commits as it goes");
        QFETCH(int, existing);
        QFETCH(int, expected);
        QFETCH(bool, oneTransaction);
        StoreFixture f;
        {
            auto batch = f.store->beginBatch();
            for (int i = 0; i < existing; ++i)
                QVERIFY(batch->insertContact({cv("COL_CALL", QStringLiteral("QQ%1").arg(i))}, nullptr));
        }
        // The test goes to the engine directly because oneTransaction() is asked of the engine's
        // batch. The store's batch above only fills the logbook and has ended by now, so its rows
        // count as existing.
        SqliteEngine engine(f.session.LogbookPath);
        const std::unique_ptr<EngineBatch> batch = engine.beginBatch();
        QVERIFY(batch);
        if (expected >= 0)
            batch->expectRows(expected);
        QString error;
        QVERIFY(batch->insert({QStringLiteral("COL_CALL")}, {QStringLiteral("QQNEW")}, QString(), &error));
        // Asked between the first insert and the commit, while the transaction is open. After the
        // commit the answer must be false again, even for a large batch.
        QCOMPARE(batch->oneTransaction(), oneTransaction);
        QVERIFY(batch->commit(&error));
        QVERIFY(!batch->oneTransaction());
    }

    // The batch reuses the statement of the row before when a row names the same columns: each row
    // must still land in its own columns when the names change order, spelling or count between rows.
    void batchFollowsTheColumnsOfEachRow()
    {
        StoreFixture f;
        // Neighbouring rows differ in one respect each. The third swaps the names, so binding by
        // the old positions would store n3 as its call. The sixth names COL_CALL twice, and the
        // later value, QQ7, wins. The ninth has the same columns as the refused eighth and must
        // still go in.
        const QList<QList<ColumnValue>> rows{
            {cv("COL_CALL", "QQ1"), cv("COL_NAME", "n1")},
            {cv("COL_CALL", "QQ2"), cv("COL_NAME", "n2")},
            {cv("COL_NAME", "n3"), cv("COL_CALL", "QQ3")},
            {cv("col_call", "QQ4"), cv("COL_NAME", "n4")},
            {cv("COL_CALL", "QQ5"), cv("COL_QTH", "q5")},
            {cv("COL_CALL", "QQ6"), cv("COL_CALL", "QQ7")},
            {cv("COL_CALL", "QQ8"), cv("COL_NOPE", "x")},
            {cv("COL_CALL", "QQ9"), cv("COL_STX", "nine")},
            {cv("COL_CALL", "QQ10"), cv("COL_STX", "10")},
            {cv("COL_CALL", "QQ11"), cv("COL_NAME", "n11")},
            {cv("COL_CALL", "QQ12")},
        };
        QStringList errors;
        {
            // commit() is not called here: the rows have to be stored when the batch ends at the
            // closing brace, as the read below shows.
            auto batch = f.store->beginBatch();
            for (const auto& row : rows) {
                QString error;
                if (!batch->insertContact(row, &error))
                    errors << error;
            }
        }
        QCOMPARE(
            errors,
            (QStringList{
                QStringLiteral("unknown field name: 'COL_NOPE'"),
                QStringLiteral("Data type mismatch: the value 'nine' cannot be stored in column COL_STX."),
            }));
        QStringList stored;
        const LogbookResult r = f.store->query(
            QStringLiteral("SELECT COL_CALL, COL_NAME, COL_QTH, COL_STX FROM TABLE_HRD_CONTACTS_V01 "
                           "order by COL_PRIMARY_KEY"));
        for (const LogbookRow& row : r)
            stored << QStringList{row.text(0), row.text(1), row.text(2), row.text(3)}.join(QLatin1Char('|'));
        // QQ12 gave only a call, so its other fields must be empty. A value left bound from the
        // row before would show here as n11. Of the eleven rows nine are stored, without the two
        // named in `errors`.
        QCOMPARE(stored, (QStringList{"QQ1|n1||", "QQ2|n2||", "QQ3|n3||", "QQ4|n4||", "QQ5||q5|", "QQ7|||",
                                      "QQ10|||10", "QQ11|n11||", "QQ12|||"}));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void lockedLogbookGivesTheEngineError()
    {
        if (TestLogbook::onServer())
            QSKIP("about SQLite's lock on the whole logbook file; a server locks rows and waits");
        StoreFixture f;
        const QString name = QStringLiteral("test-locker");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(f.session.LogbookPath);
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // Holds the file until the ROLLBACK below, which runs on this same thread. Waiting
            // therefore cannot help the store: it has to give up by itself, and the test lasts as
            // long as its wait for the lock.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(!f.store->insertContact({cv("COL_CALL", "QQ1AA")}));
            QCOMPARE(f.prompter.messages.size(), 1);
            QVERIFY2(f.prompter.messages.first().text.contains(QStringLiteral("locked")),
                     qPrintable(f.prompter.messages.first().text));
            // The lock is released, the query finished and the connection closed before
            // removeDatabase. The read at the end then shows that the store works again and that
            // the refused contact was not written late.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            lock.finish();
            other.close();
        }
        QSqlDatabase::removeDatabase(name);
        QVERIFY(f.calls(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01")).isEmpty());
    }

    void exitQueryShowsNoData()
    {
        StoreFixture f;
        // Stands for the wait cursor set by a search in progress. Qt keeps such cursors on a
        // stack, and overrideCursor() gives null only once the last is taken off, so the search
        // that found nothing must not leave the pointer waiting.
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        f.store->ExitQuery();
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first().text, QStringLiteral("no data"));
        QCOMPARE(f.prompter.messages.first().title, QStringLiteral("Orvalog"));
        QCOMPARE(f.prompter.messages.first().icon, Prompter::Icon::Information);
    }

private:
    // Five contacts around one day, and NULLs where HRD leaves them.
    static void addSmallLog(StoreFixture& f)
    {
        // The only contact with a county and a locator. Its time is midnight exactly, which puts
        // it on the lower edge of the day ranges.
        f.add({cv("COL_CALL", "IK1ABC/P"), cv("COL_TIME_ON", "2020-12-20 00:00"), cv("COL_NAME", "Aldo"),
               cv("COL_CNTY", "CN - Cuneo"), cv("COL_GRIDSQUARE", "JN34AB"), cv("COL_DISTANCE", "100"),
               cv("COL_STX", "1"), cv("COL_BAND", "2m")});
        // The county, comment, frequency, received date and distance are left out on purpose:
        // aggregatesAndNulls expects NULL in each. COL_QSL_SENT is given as an empty text, the
        // case beside NULL.
        f.add({cv("COL_CALL", "QQ2OB"), cv("COL_TIME_ON", "2020-12-20 10:00"), cv("COL_NAME", "O'Brien"),
               cv("COL_STX", "2"), cv("COL_QSL_SENT", ""), cv("COL_BAND", "2m")});
        // At 23:59:00 it lies on the upper edge of the day ranges, and the next contact, 30
        // seconds later, lies just outside. The names zeno and aaron are in lower case to show
        // sorting without case.
        f.add({cv("COL_CALL", "IZ2XYZ"), cv("COL_TIME_ON", "2020-12-20 23:59"), cv("COL_NAME", "zeno"),
               cv("COL_DISTANCE", "400"), cv("COL_STX", "3"), cv("COL_BAND", "70cm")});
        f.add({cv("COL_CALL", "QQ9ZZ"), cv("COL_TIME_ON", "2020-12-20 23:59:30"), cv("COL_NAME", "aaron"),
               cv("COL_STX", "4"), cv("COL_BAND", "2m")});
        // Written last but older: order comes from the time, not the insert.
        f.add({cv("COL_CALL", "QQ3LAST"), cv("COL_TIME_ON", "2020-12-20 23:58"), cv("COL_NAME", "Bob"),
               cv("COL_DISTANCE", "500"), cv("COL_STX", "5"), cv("COL_BAND", "23cm")});
        // And a day-first text from the import, into the same date column.
        f.add({cv("COL_CALL", "QQ9ZZ"), cv("COL_TIME_ON", "05/11/2020 09:07"), cv("COL_NAME", "aaron")});
    }
};
// The class has Q_OBJECT and is declared in a .cpp file, so the code moc makes for it has to be
// included below, after the class.
ORVALOG_TEST(TestLogbookStore)

#include "tst_logbookstore.moc"
