// The score line and the day it sums, without a window.
#include "support/TestMain.h"

#include "contest/ContestScore.h"
#include "contest/Duplicates.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "support/TestLogbook.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The first name falls under the IAC 2018 bonuses, the second does not, so between them they cover
// scores with and without a bonus.
const QString kIac2018 = QStringLiteral("IAC 144 MHz - 2018 05");
const QString kIaru = QStringLiteral("Contest IARU reg. 1 144 MHz");

/// A logbook of its own on the test's engine, with a store that reports nothing.
struct ScoredLogbook {
    // Members are destroyed in reverse order, so the store goes first, ahead of the session it was
    // built from and of the temporary directory. Keep this order.
    QTemporaryDir dir;
    Session session;
    std::unique_ptr<LogbookStore> store;
    ScoredLogbook()
    {
        session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        QString error;
        // A failure here ends the whole run through `qFatal`, because a test that went on without
        // a logbook would only give misleading results.
        if (!LogbookStore::createLogbook(session.LogbookPath, &error))
            qFatal("cannot create the logbook: %s", qPrintable(error));
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
    }
    // Inserts one contact and returns its key. Band and call have defaults, so two calls with the
    // same contest and year make a duplicate unless one of them is changed.
    qint64 add(const QString& day, const QString& contest, const QString& distance, const QString& bonus,
               const QString& square, const QString& call = QStringLiteral("QQ1AB"),
               const QString& band = QStringLiteral("2m"), const QString& time = QStringLiteral("10:00"))
    {
        if (!store->insertContact({{QStringLiteral("COL_CALL"), call},
                                   {QStringLiteral("COL_band"), band},
                                   {QStringLiteral("COL_time_on"), day + QLatin1Char(' ') + time},
                                   {QStringLiteral("COL_USER_DEFINED_0"), contest},
                                   {QStringLiteral("COL_DISTANCE"), distance},
                                   {QStringLiteral("COL_TEN_TEN"), bonus},
                                   {QStringLiteral("COL_USER_DEFINED_2"), square}}))
            qFatal("insert refused: %s", qPrintable(store->lastError()));
        // The highest key is the row just inserted, because keys grow and nothing else adds
        // contacts in between. A helper that inserted rows in parallel would break this.
        const LogbookResult r =
            store->query(QStringLiteral("SELECT max(COL_PRIMARY_KEY) FROM TABLE_HRD_CONTACTS_V01"));
        return r.first().value(0).toLongLong();
    }
};

} // namespace

// Lets Qt Test keep a list of contacts as a table column. The macro has to stand at global scope
// and before the column is first used, so it cannot move into the unnamed namespace above or into
// the class.
Q_DECLARE_METATYPE(QVector<Duplicates::Contact>)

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
        // With slashes the day comes first: 5/6/2020 is 5 June, not 6 May. Single digits are
        // accepted.
        QTest::newRow("day first, short") << "5/6/2020" << QDate(2020, 6, 5);
        QTest::newRow("empty") << "" << QDate();
        // Month 13 does not exist, so the result is a null `QDate`, the same as for an empty
        // field.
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
        // The columns are `qint64`, and Qt Test wants the exact type, so the numbers in the rows
        // are wrapped in `qint64(...)`; a plain int would stop the run.
        QTest::addColumn<qint64>("distance");
        QTest::addColumn<qint64>("bonus");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("duplicates");
        QTest::newRow("the day's QRB")
            << "" << qint64(1234) << qint64(0) << "QRB for this day : 20/12/2020 :  1234 km." << 0;
        QTest::newRow("nothing worked")
            << "" << qint64(0) << qint64(0) << "QRB for this day : 20/12/2020 :  0 km." << 0;
        // 1234 + 250 gives 1484. The date is not shown once a contest is named. The count of
        // squares seen in the window's label is not part of this text.
        QTest::newRow("a contest adds its bonus") << "IAC 144 MHz - 2018 05" << qint64(1234) << qint64(250)
                                                  << "Score for this contest :  1484 km." << 0;
        QTest::newRow("a contest holding duplicates says how many")
            << "Contest Veneto" << qint64(1234) << qint64(0) << "Score for this contest :  1234 km. - dupes 3"
            << 3;
    }
    void scoreLine()
    {
        QFETCH(QString, contest);
        QFETCH(qint64, distance);
        QFETCH(qint64, bonus);
        QFETCH(QString, line);
        QFETCH(int, duplicates);
        // The braces fill the sums by position: distance, bonus, duplicates. The first two have
        // the same type, so swapping those fields would still compile and, since they are added
        // together, could go unnoticed here.
        QCOMPARE(ContestScore::scoreLine(contest, QDate(2020, 12, 20), {distance, bonus, duplicates}), line);
    }

    // Each flag belongs to the contact at the same place in the list. A contact is a duplicate
    // when an earlier one in time has the same call, band and contest; the first one stays valid.
    void duplicateFlags_data()
    {
        using Contacts = QVector<Duplicates::Contact>;
        QTest::addColumn<Contacts>("contacts");
        QTest::addColumn<QVector<bool>>("duplicate");
        const QDateTime t(QDate(2026, 6, 6), QTime(23, 58), Qt::UTC);
        const QString c = QStringLiteral("Contest IARU reg. 1 144 MHz");
        // 240 seconds after 23:58 is 00:02 of the next day, so this plain case already crosses
        // midnight.
        QTest::newRow("same call, band and contest")
            << Contacts{{c, "IW1QQQ", "2m", t}, {c, "IW1QQQ", "2m", t.addSecs(240)}}
            << QVector<bool>{false, true};
        // Contest rules count a portable station as another station.
        QTest::newRow("suffix makes another station")
            << Contacts{{c, "IW1QQQ", "2m", t}, {c, "IW1QQQ/P", "2m", t.addSecs(60)}}
            << QVector<bool>{false, false};
        QTest::newRow("another band")
            << Contacts{{c, "IW1QQQ", "2m", t}, {c, "IW1QQQ", "70cm", t.addSecs(60)}}
            << QVector<bool>{false, false};
        QTest::newRow("another contest")
            << Contacts{{c, "IW1QQQ", "2m", t}, {"Contest Veneto", "IW1QQQ", "2m", t.addSecs(60)}}
            << QVector<bool>{false, false};
        // Call, band and contest are compared without regard to case or surrounding blanks:
        // "iw1qqq" on " 2M" equals "IW1QQQ " on "2m".
        QTest::newRow("case and blanks do not make another")
            << Contacts{{c, "iw1qqq", " 2M", t}, {c.toUpper(), "IW1QQQ ", "2m", t.addSecs(60)}}
            << QVector<bool>{false, true};
        // Given farthest first, the later contact in time is the duplicate.
        QTest::newRow("order of time, not of the list") << Contacts{{c, "IW1QQQ", "2m", t.addSecs(3600)},
                                                                    {c, "IW1QQQ", "2m", t},
                                                                    {c, "IW1QQQ", "2m", t.addSecs(60)}}
                                                        << QVector<bool>{true, false, true};
        // The repeat comes at 00:03 the next day. The contact with another station in between
        // changes nothing, so the earlier one need not be its neighbour in the list.
        QTest::newRow("across midnight") << Contacts{{c, "IW1QQQ", "2m", t},
                                                     {c, "IK2AAA", "2m", t.addSecs(60)},
                                                     {c, "IW1QQQ", "2m", t.addSecs(300)}}
                                         << QVector<bool>{false, false, true};
    }
    void duplicateFlags()
    {
        using Contacts = QVector<Duplicates::Contact>;
        QFETCH(Contacts, contacts);
        // In the row given out of order, the contact at `t` is the earliest and gets false,
        // although it is second in the list; those 60 and 3600 seconds later get true. The flags
        // come back in the list's order: true, false, true.
        QTEST(Duplicates::flags(contacts), "duplicate");
    }

    // A contest's score is the whole contest of the year, across midnight, each station once per
    // band: a duplicate adds nothing, and is counted.
    void contestSums_data()
    {
        QTest::addColumn<QString>("contest");
        QTest::addColumn<int>("year");
        QTest::addColumn<qint64>("distance");
        QTest::addColumn<qint64>("bonus");
        QTest::addColumn<int>("duplicates");
        // The total is 650: the 100.9 km contact brings in 100, its fraction dropped rather than
        // rounded up, and the repeat after midnight adds none of its 100 km.
        QTest::newRow("both days, one duplicate")
            << kIaru << 2026 << qint64(100 + 200 + 300 + 50) << qint64(0) << 1;
        QTest::newRow("name in another case") << kIaru.toLower() << 2026 << qint64(650) << qint64(0) << 1;
        // The 2025 contact has the same call and band as one in 2026, yet it is neither summed
        // with it nor counted as its duplicate: the year separates the two contests.
        QTest::newRow("the same name a year before") << kIaru << 2025 << qint64(999) << qint64(0) << 0;
        QTest::newRow("another contest")
            << QStringLiteral("Contest Veneto") << 2026 << qint64(7) << qint64(0) << 0;
        // 120 + 100 km and a single 250. The duplicate row has 250 stored as well, so its bonus
        // has to be left out along with its distance; otherwise the result would be 340 and 500.
        QTest::newRow("IAC 2018 adds the bonuses, not the duplicate's")
            << kIac2018 << 2018 << qint64(220) << qint64(250) << 1;
        QTest::newRow("nothing worked")
            << QStringLiteral("Contest Lario") << 2026 << qint64(0) << qint64(0) << 0;
    }
    void contestSums()
    {
        ScoredLogbook l;
        // The whole set of contacts is inserted anew for each table row, into a fresh logbook, so
        // each query has to pick its contest and year out of the others.
        const auto add = [&l](const char* day, const QString& contest, const char* km, const char* bonus,
                              const char* call, const char* band, const char* time) {
            l.add(QLatin1String(day), contest, QLatin1String(km), QLatin1String(bonus),
                  QStringLiteral("JN45"), QLatin1String(call), QLatin1String(band), QLatin1String(time));
        };
        add("2026-06-06", kIaru, "100.9", "0", "IW1QQQ", "2m", "14:00");
        add("2026-06-06", kIaru, "200", "0", "IK2AAA", "2m", "23:58");
        // After midnight: IW1QQQ again on 2 m is a duplicate; on 70 cm and as /P it is not.
        add("2026-06-07", kIaru, "100", "0", "IW1QQQ", "2m", "00:02");
        add("2026-06-07", kIaru, "300", "0", "IW1QQQ", "70cm", "00:04");
        add("2026-06-07", kIaru, "50", "0", "IW1QQQ/P", "2m", "00:06");
        add("2025-06-07", kIaru, "999", "0", "IW1QQQ", "2m", "10:00");
        add("2026-06-07", QStringLiteral("Contest Veneto"), "7", "0", "IW1QQQ", "2m", "10:00");
        add("2018-05-06", kIac2018, "120", "250", "IW1QQQ", "2m", "10:00");
        add("2018-05-06", kIac2018, "120", "250", "IW1QQQ", "2m", "10:05");
        add("2018-05-06", kIac2018, "100", "0", "IK2AAA", "2m", "10:10");

        QFETCH(QString, contest);
        QFETCH(int, year);
        ContestScore::DaySums sums;
        // The return value tells whether the sums could be read. Zero sums are a valid answer, as
        // the Contest Lario row shows, so they cannot serve as a sign of failure.
        QVERIFY(ContestScore::contestSums(*l.store, contest, year, sums));
        QTEST(sums.distance, "distance");
        QTEST(sums.bonus, "bonus");
        QTEST(sums.duplicates, "duplicates");
    }

    // The bonus of a square is earned once per contest, by whichever contact holds it; the one
    // being edited keeps its own.
    void bonusEarnedOncePerSquare()
    {
        ScoredLogbook l;
        LogbookStore& store = *l.store;
        // The result has three forms: a number above 0 for a listed square, 0 for an unlisted one,
        // and an empty optional when there is no bonus to give, because the contest has none or
        // the square is taken. The locator is cut to its square, JN45AB to JN45. The last argument
        // is the key of the contact being edited, or 0 when there is none.
        QCOMPARE(ContestScore::bonusEarned(store, kIac2018, QStringLiteral("JN45AB"), 0),
                 std::optional<int>(250));
        QCOMPARE(
            ContestScore::bonusEarned(store, QStringLiteral("Contest Veneto"), QStringLiteral("JN45AB"), 0),
            std::optional<int>());
        QCOMPARE(ContestScore::bonusEarned(store, kIac2018, QStringLiteral("JN12AB"), 0),
                 std::optional<int>(0));
        // From here on JN45 is taken for this contest, so the same question that gave 250 above
        // now gives an empty optional. Blanks around the locator make no difference.
        const qint64 holder = l.add(QStringLiteral("2018-05-15"), kIac2018, QStringLiteral("120"),
                                    QStringLiteral("250"), QStringLiteral("JN45"));
        QCOMPARE(ContestScore::bonusEarned(store, kIac2018, QStringLiteral(" JN45CD "), 0),
                 std::optional<int>());
        QCOMPARE(ContestScore::bonusEarned(store, kIac2018, QStringLiteral("JN45CD"), 0),
                 std::optional<int>());
        // With the holder's own key the check skips that row, finds no other bonus for JN45 and
        // grants the 250 again. Without this, editing the contact would cost it the bonus.
        QCOMPARE(ContestScore::bonusEarned(store, kIac2018, QStringLiteral("JN45CD"), holder),
                 std::optional<int>(250));
        // Each contest rewards the square once: the next monthly one afresh.
        QCOMPARE(ContestScore::bonusEarned(store, QStringLiteral("IAC 144 MHz - 2018 06"),
                                           QStringLiteral("JN45CD"), 0),
                 std::optional<int>(250));
        // Starts false, so the check after the call shows that the function set it. "Not taken"
        // and "could not be read" are told apart by this flag, not by the return value.
        bool ok = false;
        // The square comes before the contest here, while `bonusEarned` takes the contest first.
        // Both are strings, so swapped arguments would compile. This call also gets the bare
        // square, not a full locator.
        QVERIFY(ContestScore::squareBonusTaken(store, QStringLiteral("JN45"), kIac2018, 0, &ok));
        QVERIFY(ok);
        QVERIFY(!ContestScore::squareBonusTaken(store, QStringLiteral("JN45"),
                                                QStringLiteral("IAC 144 MHz - 2018 06"), 0, &ok));
        QVERIFY(ok);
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
        // An empty contest sums the day across contests: 120 + 80 = 200 km. The bonus stays 0
        // although one row holds 250, because a bonus counts only towards a contest. The contact
        // of 16 May is outside the day.
        QVERIFY(ContestScore::daySums(store, QDate(2018, 5, 15), QString(), sums));
        QCOMPARE(sums.distance, qint64(200));
        QCOMPARE(sums.bonus, qint64(0));
        // `sums` is used again without a reset: the call replaces the old values, giving 120 and
        // not 320.
        QVERIFY(ContestScore::daySums(store, QDate(2018, 5, 15), kIac2018, sums));
        QCOMPARE(sums.distance, qint64(120));
        QCOMPARE(sums.bonus, qint64(250));
        // A day without contacts is still a success, and the distance goes back to 0 instead of
        // keeping the earlier 120.
        QVERIFY(ContestScore::daySums(store, QDate(2018, 5, 17), kIac2018, sums));
        QCOMPARE(sums.distance, qint64(0));
    }
};
ORVALOG_TEST(TestContestScore)

#include "tst_contest_score.moc"
