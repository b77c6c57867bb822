// Copying Access tables into Orvalog logbooks: the fixture tables stand in for HRD's contacts table
// through a column renaming, since no HRD logbook can be made on this system.
#include "support/TestMain.h"

#include "core/AccessFixtures.h"

#include "app/LogbookReports.h"
#include "core/AccessMirror.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "seams/Platform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps each message in order and answers without waiting: no to a question, nothing to a request
// for input or a file. The tests read the list to see what the user would have been told, and an
// empty list means that no problem was reported.
class SilentPrompter : public Prompter {
public:
    void message(const QString& text, const QString&, Icon) override { shown << text; }
    bool question(const QString&, const QString&) override { return false; }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString selectFile(const QString&, const QStringList&, int, const QString&) override { return {}; }
    QStringList shown;
};

} // namespace

// Each copy is made by AccessMirror and, where it succeeds, opened through LogbookStore, so the
// result is judged by what the program itself reads from it. The refusals check the message and
// also that no file is left behind or changed. The last test points the store straight at an
// Access file, which it may read but not write.
class TestAccessMirror : public QObject {
    Q_OBJECT
private slots:
    void copiesRowsTypesAndNulls()
    {
        QTemporaryDir dir;
        const QString mdb = copyAccessFixture(dir, QStringLiteral("nwind-jet3.mdb"));
        // Taken before the copy, to compare with the source afterwards.
        const QByteArray before = fileDigest(mdb);
        const QString target = dir.filePath(QStringLiteral("orders.sqlite"));
        // Maps source columns to logbook columns. Between them they cover a numeric key, text,
        // dates, a money value and a column with NULLs, each checked below in the copy.
        const QHash<QString, QString> renamed{{QStringLiteral("OrderID"), QStringLiteral("COL_PRIMARY_KEY")},
                                              {QStringLiteral("CustomerID"), QStringLiteral("COL_CALL")},
                                              {QStringLiteral("OrderDate"), QStringLiteral("COL_TIME_ON")},
                                              {QStringLiteral("ShippedDate"), QStringLiteral("COL_TIME_OFF")},
                                              {QStringLiteral("Freight"), QStringLiteral("COL_DISTANCE")},
                                              {QStringLiteral("EmployeeID"), QStringLiteral("COL_STX")},
                                              {QStringLiteral("ShipAddress"), QStringLiteral("COL_QTH")},
                                              {QStringLiteral("ShipRegion"), QStringLiteral("COL_CNTY")}};
        qint64 rows = 0;
        QString error;
        QVERIFY2(AccessMirror::copyTable(mdb, target, QStringLiteral("Orders"), renamed, &rows, &error),
                 qPrintable(error));
        QCOMPARE(rows, 830);
        QCOMPARE(fileDigest(mdb), before);
        // No partial file may be left beside the finished copy.
        QVERIFY(!QFile::exists(target + QStringLiteral(".partial")));

        Session session;
        session.LogbookPath = target;
        SilentPrompter prompter;
        LogbookStore store(session, QStringLiteral("Orvalog"));
        // Connects the store's problems to the prompter; the check for an empty list at the end of
        // this test depends on it.
        showLogbookReports(store, prompter, QStringLiteral("Orvalog"));
        // Looks a row up by its former OrderID, which shows that the renamed column holds the
        // original keys.
        const auto first = store.query(
            QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?"), {10330});
        QVERIFY(first.ok());
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first().text(QStringLiteral("COL_CALL")), QStringLiteral("LILAS"));
        // A date is stored as text with the time written out, even at midnight.
        QCOMPARE(first.first().text(QStringLiteral("COL_TIME_ON")), QStringLiteral("1994-11-16 00:00:00"));
        QCOMPARE(first.first().value(QStringLiteral("COL_DISTANCE")).toDouble(), 12.75);
        QCOMPARE(first.first().value(QStringLiteral("COL_STX")).toLongLong(), 3);
        QVERIFY(first.first().text(QStringLiteral("COL_QTH")).contains(QStringLiteral("Bolívar")));

        // Counts real NULLs only: a copy that turned them into empty strings would give 0 here.
        const auto nulls =
            store.query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01 where COL_CNTY is null"));
        QVERIFY(nulls.first().value(0).toLongLong() > 0);
        // The copy is a logbook like any other: it takes new contacts.
        QVERIFY(store.insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")}}));
        // Covers the queries and the insert above: none of them may have raised a message.
        QVERIFY(prompter.shown.isEmpty());
    }

    void datesOutsideTheUsualRange()
    {
        QTemporaryDir dir;
        const QString mdb = copyAccessFixture(dir, QStringLiteral("datetest-jet4.mdb"));
        const QString target = dir.filePath(QStringLiteral("dates.sqlite"));
        qint64 rows = 0;
        QString error;
        // Here IDCol becomes the key, so the order by key below gives the rows in the order of
        // their IDs.
        QVERIFY2(AccessMirror::copyTable(mdb, target, QStringLiteral("DateTest"),
                                         {{QStringLiteral("IDCol"), QStringLiteral("COL_PRIMARY_KEY")},
                                          {QStringLiteral("DateTimeCol"), QStringLiteral("COL_TIME_ON")},
                                          {QStringLiteral("LongTextCol"), QStringLiteral("COL_COMMENT")},
                                          {QStringLiteral("ShortTextCol"), QStringLiteral("COL_NAME")}},
                                         &rows, &error),
                 qPrintable(error));
        Session session;
        session.LogbookPath = target;
        SilentPrompter prompter;
        LogbookStore store(session, QStringLiteral("Orvalog"));
        showLogbookReports(store, prompter, QStringLiteral("Orvalog"));
        const auto all =
            store.query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 order by COL_PRIMARY_KEY"));
        QCOMPARE(all.size(), int(rows));
        // The year 9999 and the one before 1900 must come through as the same kind of text as an
        // ordinary date.
        QCOMPARE(all[1].text(QStringLiteral("COL_TIME_ON")), QStringLiteral("9999-01-01 00:00:00"));
        QCOMPARE(all[2].text(QStringLiteral("COL_TIME_ON")), QStringLiteral("1898-01-01 00:00:00"));
        // The line break inside the field is kept as \r\n.
        QCOMPARE(all[5].text(QStringLiteral("COL_COMMENT")), QStringLiteral("New line\r\nin field"));
    }

    // Three different reasons to refuse: a format that is too old, a readable file without the
    // contacts table, and a file that is not Access at all. An empty fixture name tells the test
    // to write that last file itself.
    void refusesWhatIsNoHrdLogbook_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("problem");
        QTest::newRow("Access 97") << QStringLiteral("nwind-jet3.mdb") << QStringLiteral("Access 97");
        QTest::newRow("no HRD table")
            << QStringLiteral("datetest-jet4.mdb") << QStringLiteral("TABLE_HRD_CONTACTS_V01");
        QTest::newRow("not Access") << QString() << QStringLiteral("not a Microsoft Access database");
    }
    void refusesWhatIsNoHrdLogbook()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QString mdb;
        if (fixture.isEmpty()) {
            mdb = dir.filePath(QStringLiteral("log.mdb"));
            QFile f(mdb);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 7 bytes repeated 1000 times give 7000 bytes of plain text under an .mdb name.
            f.write(QByteArray("<EOH>\r\n").repeated(1000));
        } else {
            mdb = copyAccessFixture(dir, fixture);
        }
        const QString target = AccessMirror::proposedCopyPath(mdb);
        QCOMPARE(QFileInfo(target).suffix(), QStringLiteral("sqlite"));
        qint64 rows = -1;
        QString error;
        // Unlike copyTable, this takes no table name or renaming and expects an HRD logbook. That
        // is why nwind-jet3.mdb, whose Orders table copyTable can copy, is refused here for its
        // format.
        QVERIFY(!AccessMirror::copyToLogbook(mdb, target, &rows, &error));
        QVERIFY2(error.contains(problem), qPrintable(error));
        // The message shows the path in the platform's own form, with backslashes on Windows, so
        // the expected path is converted too.
        QVERIFY2(error.contains(QDir::toNativeSeparators(mdb)), qPrintable(error));
        // A refusal must leave neither a logbook nor a partial one, or a later attempt would find
        // a file in its way.
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(target + QStringLiteral(".partial")));

        // Signals the same refusal by an empty result instead of false.
        QVERIFY(AccessMirror::mirrorFor(mdb, &error).isEmpty());
        QVERIFY(error.contains(problem));
    }

    void neverReplacesAnExistingLogbook()
    {
        QTemporaryDir dir;
        const QString mdb = copyAccessFixture(dir, QStringLiteral("datetest-jet4.mdb"));
        const QString target = dir.filePath(QStringLiteral("dates.sqlite"));
        // Four bytes that are no database: the refusal must come from the file being there,
        // whatever it contains.
        QFile existing(target);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();
        qint64 rows = 0;
        QString error;
        QVERIFY(!AccessMirror::copyTable(mdb, target, QStringLiteral("DateTest"), {}, &rows, &error));
        QVERIFY(error.contains(QStringLiteral("already exists")));
        // Reads the file again after the refused copy, since an error message alone would not show
        // that the content survived.
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("mine"));
    }

    void storeReadsAccessLogbooksAndNeverWritesThem()
    {
        QTemporaryDir dir;
        const QString mdb = copyAccessFixture(dir, QStringLiteral("datetest-jet4.mdb"));
        const QByteArray before = fileDigest(mdb);
        Session session;
        // The logbook path is the Access file itself, with no copy made first.
        session.LogbookPath = mdb;
        SilentPrompter prompter;
        LogbookStore store(session, QStringLiteral("Orvalog"));
        showLogbookReports(store, prompter, QStringLiteral("Orvalog"));

        // Every write is refused with one message that says how to go on; nothing is written.
        QVERIFY(!store.insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")}}));
        // The update names key 1 and the delete below does too; both must be refused before
        // anything is looked up or changed in the file.
        QVERIFY(!store.updateContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")}}, 1));
        QVERIFY(
            !store.execute(QStringLiteral("delete FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY=1;")));
        // A refused batch is still an object to ask, and its ok() is false.
        QVERIFY(!store.beginBatch()->ok());
        // Insert, update, delete and batch: four writes, one message each.
        QCOMPARE(prompter.shown.size(), 4);
        for (const QString& shown : std::as_const(prompter.shown))
            QVERIFY2(shown.contains(QStringLiteral("read-only")) &&
                         shown.contains(QDir::toNativeSeparators(mdb)),
                     qPrintable(shown));

        // A file without HRD's table is named with its problem when a query reads it.
        prompter.shown.clear();
        // Reading is not refused as read-only: the query, with the top 24 of Access's SQL, is
        // tried and fails because this fixture has no contacts table.
        QVERIFY(!store
                     .query(QStringLiteral(
                         "SELECT top 24 * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;"))
                     .ok());
        QCOMPARE(prompter.shown.size(), 1);
        QVERIFY(prompter.shown.first().contains(QStringLiteral("TABLE_HRD_CONTACTS_V01")));
        // After four refused writes and a failed query, the file must still be the same byte for
        // byte.
        QCOMPARE(fileDigest(mdb), before);
    }
};
ORVALOG_TEST(TestAccessMirror)

#include "tst_accessmirror.moc"
