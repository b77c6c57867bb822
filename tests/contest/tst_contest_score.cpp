// The score line and the day it sums, without a window.
#include "support/TestMain.h"

#include "contest/ContestScore.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "support/TestLogbook.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Checks contest scoring in two stages: reading a day and formatting the score line from plain
// values, then working out bonuses and sums from stored contacts. The table-driven tests need no
// logbook. The other two each build a ScoredLogbook, insert contacts through it and pass its store
// to ContestScore, so no rows are shared between tests.
const QString kIac2018 = QStringLiteral("IAC 144 MHz - 2018 05");

/// A logbook of its own on the test's engine, with a store that reports nothing.
struct ScoredLogbook {
    // Members are destroyed in reverse order, so the store goes before the session it was built
    // on, and the folder is removed last.
    QTemporaryDir dir;
    Session session;
    std::unique_ptr<LogbookStore> store;
    // The store is held by pointer so that it can be built here, after the session has its path
    // and the logbook file exists.
    ScoredLogbook()
    {
        session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        QString error;
        if (!LogbookStore::createLogbook(session.LogbookPath, &error))
            qFatal("cannot create the logbook: %s", qPrintable(error));
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
    }
    // Each contact is at 10:00 with the same call, so only day, contest, distance, bonus and
    // square can make a difference. The return value is the new row's key.
    qint64 add(const QString& day, const QString& contest, const QString& distance, const QString& bonus,
               const QString& square)
    {
        if (!store->insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")},
                                   {QStringLiteral("COL_time_on"), day + QStringLiteral(" 10:00")},
                                   {QStringLiteral("COL_USER_DEFINED_0"), contest},
                                   {QStringLiteral("COL_DISTANCE"), distance},
                                   {QStringLiteral("COL_TEN_TEN"), bonus},
                                   {QStringLiteral("COL_USER_DEFINED_2"), square}}))
            qFatal("insert refused: %s", qPrintable(store->lastError()));
        // Taking the highest key as the new one holds because nothing else writes to this logbook.
        const LogbookResult r =
            store->query(QStringLiteral("SELECT max(COL_PRIMARY_KEY) FROM TABLE_HRD_CONTACTS_V01"));
        return r.first().value(0).toLongLong();
    }
};

} // namespace

class TestContestScore : public QObject {
    Q_OBJECT
private slots:
    void scoreDay_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QDate>("day");
        QTest::newRow("ISO") << "2020-12-20" << QDate(2020, 12, 20);
        QTest::newRow("ISO with blanks") << " 2020-12-20 " << QDate(2020, 12, 20);
        QTest::newRow("day first") << "20/12/2020" << QDate(2020, 12, 20);
        // Both numbers could be a month here, so this row settles the order: 5 June, not 6 May.
        QTest::newRow("day first, short") << "5/6/2020" << QDate(2020, 6, 5);
        QTest::newRow("empty") << "" << QDate();
        // Month 13 and day 45 have the right shape but give a null date, the same result as an
        // empty field.
        QTest::newRow("not a date") << "2020-13-45" << QDate();
    }
    void scoreDay()
    {
        QFETCH(QString, field);
        QFETCH(QDate, day);
        QCOMPARE(ContestScore::scoreDay(field), day);
    }

    void scoreLine_data()
    {
        QTest::addColumn<QString>("contest");
        QTest::addColumn<qint64>("distance");
        QTest::addColumn<qint64>("bonus");
        QTest::addColumn<QString>("line");
        QTest::newRow("the day's QRB")
            << "" << qint64(1234) << qint64(0) << "QRB for this day : 20/12/2020 :  1234 km.";
        QTest::newRow("nothing worked")
            << "" << qint64(0) << qint64(0) << "QRB for this day : 20/12/2020 :  0 km.";
        // 1234 + 250 = 1484. With a contest named, the line carries the total and leaves out the
        // day.
        QTest::newRow("a contest adds its bonus")
            << "IAC 144 MHz - 2018 05" << qint64(1234) << qint64(250) << "Score for this contest :  1484 km.";
    }
    void scoreLine()
    {
        QFETCH(QString, contest);
        QFETCH(qint64, distance);
        QFETCH(qint64, bonus);
        QFETCH(QString, line);
        QCOMPARE(ContestScore::scoreLine(contest, QDate(2020, 12, 20), {distance, bonus}), line);
    }

    // The bonus of a square is earned once, by whichever contact holds it; the one being edited
    // keeps its own.
    void bonusEarnedOncePerSquare()
    {
        ScoredLogbook l;
        LogbookStore& store = *l.store;
        // The last argument is the key of the contact being edited; 0 means there is none.
        QCOMPARE(ContestScore::bonusEarned(store, kIac2018, QStringLiteral("JN45AB"), 0),
                 std::optional<int>(250));
        QCOMPARE(
            ContestScore::bonusEarned(store, QStringLiteral("Contest Veneto"), QStringLiteral("JN45AB"), 0),
            std::optional<int>());
        // A square without a bonus gives 0, while a contest without bonuses gives no value at all,
        // so callers must keep the two apart.
        QCOMPARE(ContestScore::bonusEarned(store, kIac2018, QStringLiteral("JN12AB"), 0),
                 std::optional<int>(0));
        // Stored as JN45 and asked for below as JN45CD: the first four characters decide, and
        // surrounding blanks do not count.
        const qint64 holder = l.add(QStringLiteral("2018-05-15"), kIac2018, QStringLiteral("120"),
                                    QStringLiteral("250"), QStringLiteral("JN45"));
        QCOMPARE(ContestScore::bonusEarned(store, kIac2018, QStringLiteral(" JN45CD "), 0),
                 std::optional<int>());
        QCOMPARE(ContestScore::bonusEarned(store, kIac2018, QStringLiteral("JN45CD"), 0),
                 std::optional<int>());
        QCOMPARE(ContestScore::bonusEarned(store, kIac2018, QStringLiteral("JN45CD"), holder),
                 std::optional<int>(250));
    }

    void daySumsOfOneDay()
    {
        ScoredLogbook l;
        LogbookStore& store = *l.store;
        l.add(QStringLiteral("2018-05-15"), kIac2018, QStringLiteral("120"), QStringLiteral("250"),
              QStringLiteral("JN45"));
        l.add(QStringLiteral("2018-05-15"), QStringLiteral("Contest Veneto"), QStringLiteral("80"),
              QStringLiteral("0"), QStringLiteral("JN55"));
        l.add(QStringLiteral("2018-05-16"), kIac2018, QStringLiteral("300"), QStringLiteral("500"),
              QStringLiteral("JN33"));
        ContestScore::DaySums sums;
        // An empty contest takes in the whole day, 120 + 80 = 200, and reports no bonus although
        // one contact holds 250.
        QVERIFY(ContestScore::daySums(store, QDate(2018, 5, 15), QString(), sums));
        QCOMPARE(sums.distance, qint64(200));
        QCOMPARE(sums.bonus, qint64(0));
        // The same sums object is passed again, so daySums has to overwrite it; adding to it would
        // give 320.
        QVERIFY(ContestScore::daySums(store, QDate(2018, 5, 15), kIac2018, sums));
        QCOMPARE(sums.distance, qint64(120));
        QCOMPARE(sums.bonus, qint64(250));
        // A day without contacts is a success with zero distance, not a failure.
        QVERIFY(ContestScore::daySums(store, QDate(2018, 5, 17), kIac2018, sums));
        QCOMPARE(sums.distance, qint64(0));
    }
};
ORVALOG_TEST(TestContestScore)

#include "tst_contest_score.moc"
