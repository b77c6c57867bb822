// The search by any part of a call: through a logbook file's call index it finds what reading every
// call finds, and the index stays right through saves, changes, renumbering, deletes and imports.
#include "support/Fakes.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "app/LogbookReports.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

namespace {

const QString kScan = QStringLiteral("COL_CALL like ?");

// Calls as logbooks hold them: suffixes and prefixes, lower case (typed in HRD), accented letters,
// the two letters outside ASCII that fold into it (long s, Kelvin sign), nothing at all.
const QStringList kCalls = {
    QStringLiteral("QQ1AB"),
    QStringLiteral("QQ1AB/P"),
    QStringLiteral("I/QQ1AB"),
    QStringLiteral("qq1ab/m"),
    QStringLiteral("DL1AA"),
    QString::fromUtf8("ÀQ1AB"),
    QString::fromUtf8("QQ1ÀB"),
    QString::fromUtf8("ÈZ3WQ"),
    QStringLiteral("IZ3WQ"),
    QStringLiteral("iz3wq/p"),
    QString::fromUtf8("\u212A1ABC"),
    QString::fromUtf8("\u017F51XY"),
    QStringLiteral("S51XY"),
    QStringLiteral("K1ABC/MM"),
    QStringLiteral("Q_1AB"),
    QStringLiteral("100%"),
    QString(),
    QStringLiteral(""),
};

struct Fixture {
    QTemporaryDir dir;
    FakePrompter prompter;
    Session session;
    std::unique_ptr<LogbookStore> store;

    Fixture()
    {
        session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        QString error;
        if (!LogbookStore::createLogbook(session.LogbookPath, &error))
            qFatal("cannot create the logbook: %s", qPrintable(error));
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
        showLogbookReports(*store, prompter, QStringLiteral("Orvalog"));
    }
    qint64 add(const QString& call)
    {
        const QVariant value = call.isNull() ? QVariant() : QVariant(call);
        if (!store->insertContact({{QStringLiteral("COL_CALL"), value},
                                   {QStringLiteral("COL_TIME_ON"), QStringLiteral("2020-12-01 10:00")}}))
            qFatal("insert refused: %s", qPrintable(prompter.messageTexts().join(QLatin1Char('|'))));
        const LogbookResult r =
            store->query(QStringLiteral("SELECT max(COL_PRIMARY_KEY) FROM TABLE_HRD_CONTACTS_V01"));
        return r.first().value(0).toLongLong();
    }
    void addAll()
    {
        for (const QString& call : kCalls)
            add(call);
    }
    /// The keys and calls of the contacts found by `condition`, in key order.
    QStringList found(const LogbookCondition& condition)
    {
        QStringList out;
        const LogbookResult r = store->query(
            QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where %1 order by COL_PRIMARY_KEY")
                .arg(condition.sql),
            condition.binds);
        if (!r.ok())
            qFatal("search failed: %s", qPrintable(r.error()));
        for (const LogbookRow& row : r)
            out << row.text(QStringLiteral("COL_PRIMARY_KEY")) + QLatin1Char(' ') +
                       row.text(QStringLiteral("COL_CALL"));
        return out;
    }
    QStringList scanned(const QString& text)
    {
        return found({kScan, {QLatin1Char('%') + text + QLatin1Char('%')}});
    }
    /// The search through the store, which must say whether it used the index.
    QStringList searched(const QString& text, bool* indexed = nullptr)
    {
        const LogbookCondition c = store->callContains(text);
        if (indexed)
            *indexed = c.sql.contains(QStringLiteral("ORVALOG_CALL_INDEX"));
        return found(c);
    }
    /// Runs `sql` on a connection of the test's own (a logbook file only).
    void raw(const char* sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(session.LogbookPath).constData(), &db);
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
            qFatal("%s: %s", sql, message);
        sqlite3_close(db);
    }
};

// Texts searched; `indexed` where a logbook file answers from its index.
void searchTexts()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("indexed");
    QTest::newRow("middle of calls") << "Q1AB" << true;
    QTest::newRow("lower case") << "q1ab" << true;
    QTest::newRow("whole call") << "QQ1AB" << true;
    QTest::newRow("suffix") << "1AB/P" << true;
    QTest::newRow("prefix") << "I/Q" << true;
    QTest::newRow("lower-case call stored") << "IZ3WQ/P" << true;
    QTest::newRow("next to an accented letter") << "Z3WQ" << true;
    QTest::newRow("Kelvin sign folds to k") << "K1AB" << true;
    QTest::newRow("long s folds to s") << "S51" << true;
    QTest::newRow("wild card inside") << "Q%AB" << false;
    QTest::newRow("one-character wild card") << "QQ1_B" << true;
    QTest::newRow("underscore in a call") << "Q_1" << false;
    QTest::newRow("percent in a call") << "00%" << false;
    QTest::newRow("accented letter") << QString::fromUtf8("ÀQ1") << false;
    QTest::newRow("lower-case accented letter") << QString::fromUtf8("àq1") << false;
    QTest::newRow("accented letter alone") << QString::fromUtf8("À") << false;
    QTest::newRow("one character") << "1" << false;
    QTest::newRow("two characters") << "/P" << false;
    QTest::newRow("two letters") << "qq" << false;
    QTest::newRow("found nowhere") << "XYZ" << true;
    QTest::newRow("apostrophe") << "Q1'" << true;
}

} // namespace

class TestCallSearch : public QObject {
    Q_OBJECT
private slots:
    void sameContactsAsTheScan_data() { searchTexts(); }
    void sameContactsAsTheScan()
    {
        QFETCH(QString, text);
        QFETCH(bool, indexed);
        Fixture f;
        f.addAll();
        bool used = false;
        const QStringList byIndex = f.searched(text, &used);
        QCOMPARE(byIndex, f.scanned(text));
        // A server reads every call with its own "like"; a file uses its index where it can.
        QCOMPARE(used, indexed && !TestLogbook::onServer());
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // The first rows found, spelled out: the scan's meaning (any case, any place in the call).
    void findsAnyPartOfTheCall()
    {
        Fixture f;
        f.addAll();
        QStringList calls;
        for (const QString& line : f.searched(QStringLiteral("q1ab/")))
            calls << line.section(QLatin1Char(' '), 1);
        QCOMPARE(calls, (QStringList{"QQ1AB/P", "qq1ab/m"}));
    }

    // Saves, changed calls, renumbered keys and deletes reach the index.
    void indexFollowsEveryChange()
    {
        Fixture f;
        f.addAll();
        const qint64 added = f.add(QStringLiteral("QQ9ZZ"));
        QCOMPARE(f.searched(QStringLiteral("Q9Z")).size(), 1);
        QVERIFY(f.store->updateContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ8YY/P")}}, added));
        QCOMPARE(f.searched(QStringLiteral("Q9Z")), QStringList{});
        QCOMPARE(f.searched(QStringLiteral("Q8Y")), f.scanned(QStringLiteral("Q8Y")));
        QCOMPARE(f.searched(QStringLiteral("Q8Y")).size(), 1);
        // A change of other columns leaves the call where it was.
        QVERIFY(f.store->updateContact({{QStringLiteral("COL_NAME"), QStringLiteral("Mario")}}, added));
        QCOMPARE(f.searched(QStringLiteral("Q8Y")).size(), 1);
        // Renumbering moves the key.
        QVERIFY(f.store->execute(QStringLiteral("UPDATE TABLE_HRD_CONTACTS_V01 SET COL_PRIMARY_KEY = ? WHERE "
                                                "COL_PRIMARY_KEY = ?"),
                                 {added + 100, added}));
        QCOMPARE(f.searched(QStringLiteral("Q8Y")),
                 QStringList{QStringLiteral("%1 QQ8YY/P").arg(added + 100)});
        QVERIFY(f.store->execute(QStringLiteral("DELETE FROM TABLE_HRD_CONTACTS_V01 WHERE COL_CALL like ?"),
                                 {QStringLiteral("%Q1AB%")}));
        QCOMPARE(f.searched(QStringLiteral("Q1AB")), QStringList{});
        QCOMPARE(f.searched(QStringLiteral("Q8Y")).size(), 1);
        QCOMPARE(f.searched(QStringLiteral("Z3W")), f.scanned(QStringLiteral("Z3W")));
    }

    // An import large against the logbook stores its rows in one transaction, the logbook's indexes
    // left out and built again at its end: the call index takes every row all the same.
    void importKeepsTheIndex_data()
    {
        QTest::addColumn<qint64>("announced");
        QTest::newRow("rows added to the indexes") << qint64(0);
        QTest::newRow("indexes built after the rows") << qint64(100000);
    }
    void importKeepsTheIndex()
    {
        QFETCH(qint64, announced);
        Fixture f;
        f.addAll();
        // A key freed by a delete, which a row of the import brings with it.
        const qint64 freed = f.add(QStringLiteral("QQ0DEL"));
        f.add(QStringLiteral("QQ0KEEP"));
        QVERIFY(f.store->execute(
            QStringLiteral("DELETE FROM TABLE_HRD_CONTACTS_V01 WHERE COL_PRIMARY_KEY = ?"), {freed}));
        {
            auto batch = f.store->beginBatch();
            QVERIFY(batch->ok());
            if (announced > 0)
                batch->expectRows(announced);
            QString error;
            for (int i = 0; i < 3000; ++i)
                QVERIFY2(batch->insertContact(
                             {{QStringLiteral("COL_CALL"), QStringLiteral("IW%1XX").arg(i)},
                              {QStringLiteral("COL_TIME_ON"), QStringLiteral("2021-01-01 10:00")}},
                             &error),
                         qPrintable(error));
            QVERIFY2(batch->insertContact({{QStringLiteral("COL_PRIMARY_KEY"), freed},
                                           {QStringLiteral("COL_CALL"), QStringLiteral("IW9999ZZ")}},
                                          &error),
                     qPrintable(error));
            for (int i = 3000; i < 3100; ++i)
                QVERIFY2(batch->insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("IW%1XX").arg(i)}},
                                              &error),
                         qPrintable(error));
            QVERIFY2(batch->commit(&error), qPrintable(error));
        }
        for (const QString& text : {QStringLiteral("W12"), QStringLiteral("299"), QStringLiteral("Q1AB")}) {
            bool used = false;
            QCOMPARE(f.searched(text, &used), f.scanned(text));
            QCOMPARE(used, !TestLogbook::onServer());
        }
        QCOMPARE(f.searched(QStringLiteral("W1234X")).size(), 1);
        QCOMPARE(f.searched(QStringLiteral("W9999Z")), QStringList{QStringLiteral("%1 IW9999ZZ").arg(freed)});
        QCOMPARE(f.searched(QStringLiteral("W30")).size(), 111); // 30, 300-309, 3000-3099
        QCOMPARE(f.searched(QStringLiteral("Q0KEEP")).size(), 1);
        // Saves after the import reach the index.
        f.add(QStringLiteral("QQ7AFTER"));
        QCOMPARE(f.searched(QStringLiteral("Q7AFT")).size(), 1);
        QCOMPARE(f.searched(QStringLiteral("W12")).size(), 111); // 12, 120-129, 1200-1299
    }

    // A logbook made before the index gets it at its first search, the progress told on the way.
    void olderLogbookGetsTheIndexAtItsFirstSearch()
    {
        if (TestLogbook::onServer())
            QSKIP("a server logbook has no call index");
        Fixture f;
        f.raw("DROP TABLE ORVALOG_CALL_INDEX; DROP TRIGGER ORVALOG_CALL_INDEX_INSERT; "
              "DROP TRIGGER ORVALOG_CALL_INDEX_DELETE; DROP TRIGGER ORVALOG_CALL_INDEX_UPDATE");
        f.addAll();
        for (int i = 0; i < 120000; i += 1000)
            f.raw(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                      "INSERT INTO TABLE_HRD_CONTACTS_V01 (COL_CALL) SELECT 'IK' || i || 'A' FROM n")
                      .arg(i)
                      .arg(i + 999)
                      .toUtf8()
                      .constData());
        // A text the index cannot answer builds nothing.
        QList<QPair<qint64, qint64>> told;
        const auto progress = [&](qint64 done, qint64 total) { told.append({done, total}); };
        QCOMPARE(f.store->callContains(QStringLiteral("1"), progress).sql, kScan);
        QVERIFY(told.isEmpty());

        const LogbookCondition c = f.store->callContains(QStringLiteral("K1234"), progress);
        QVERIFY(c.sql.contains(QStringLiteral("ORVALOG_CALL_INDEX")));
        QVERIFY(told.size() >= 3);
        QCOMPARE(told.first().first, qint64(0));
        QCOMPARE(told.last().first, told.last().second);
        QCOMPARE(f.found(c), f.scanned(QStringLiteral("K1234")));
        QCOMPARE(f.found(c).size(), 11);
        for (const QString& text :
             {QStringLiteral("Q1AB"), QStringLiteral("IZ3WQ/P"), QStringLiteral("K1AB")})
            QCOMPARE(f.searched(text), f.scanned(text));
        // Built once.
        told.clear();
        f.store->callContains(QStringLiteral("K1234"), progress);
        QVERIFY(told.isEmpty());
        // And kept by the triggers.
        f.add(QStringLiteral("IK1234/P"));
        QCOMPARE(f.searched(QStringLiteral("K1234/")).size(), 1);
    }

    // A logbook that lost one of the triggers gets the whole index anew: a part of one would miss
    // contacts.
    void indexWithoutItsTriggerIsBuiltAgain()
    {
        if (TestLogbook::onServer())
            QSKIP("a server logbook has no call index");
        Fixture f;
        f.raw("DROP TRIGGER ORVALOG_CALL_INDEX_INSERT");
        f.addAll();
        int told = 0;
        const LogbookCondition c =
            f.store->callContains(QStringLiteral("Q1AB"), [&](qint64, qint64) { ++told; });
        QVERIFY(told > 0);
        QCOMPARE(f.found(c), f.scanned(QStringLiteral("Q1AB")));
        QCOMPARE(f.found(c).size(), 5);
    }
};
ORVALOG_TEST(TestCallSearch)

#include "tst_callsearch.moc"
