/*
 * Checks the plain functions behind the contest field: the catalogue list made for a date, the
 * test for IAC 2018 rules, the bonus of a square and the band read from a contest's name. Apart
 * from the catalogue check, each test is a pair: the `_data` slot fills a table, and Qt Test then
 * runs the slot of the same name once per row. The column names and types must agree with the
 * `QFETCH` lines, or the run stops there.
 */
#include "support/TestMain.h"

#include "contest/ContestCatalogue.h"
#include "core/ContestBand.h"

#include <QTest>

class TestContestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void catalogueCarriesTheLocalMonth()
    {
        // The date is passed in, so the result does not hang on the day the test runs. The year
        // and month end up in the IAC names, and the first entry is empty, which leaves a choice
        // for no contest.
        const QStringList list = ContestCatalogue(QDate(2020, 12, 31));
        QCOMPARE(list.size(), 12);
        QCOMPARE(list.at(0), QString());
        QCOMPARE(list.at(1), QStringLiteral("IAC 50 MHz - 2020 12"));
        QCOMPARE(list.at(2), QStringLiteral("IAC 144 MHz - 2020 12"));
        QCOMPARE(list.at(3), QStringLiteral("IAC 432 MHz - 2020 12"));
        QCOMPARE(list.at(4), QStringLiteral("Contest Alpe Adria"));
        QCOMPARE(list.at(11), QStringLiteral("Contest Lario"));
        // January checks that the month keeps two digits: "2021 01", not "2021 1".
        QCOMPARE(ContestCatalogue(QDate(2021, 1, 1)).at(2), QStringLiteral("IAC 144 MHz - 2021 01"));
    }

    void iac2018_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("iac2018");
        QTest::newRow("IAC of 2018") << "IAC 144 MHz - 2018 05" << true;
        QTest::newRow("IAC of 2019") << "IAC 144 MHz - 2019 05" << false;
        QTest::newRow("lower case iac") << "iac 144 MHz - 2018 05" << false;
        // Both "IAC" and "2018" must occur, in either order and with other words around them. The
        // row above shows that the case of "IAC" counts.
        QTest::newRow("words anywhere") << "2018 rules, IAC" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other contest") << "Contest Veneto" << false;
    }
    void iac2018()
    {
        QFETCH(QString, name);
        QFETCH(bool, iac2018);
        QCOMPARE(IsIAC2018(name), iac2018);
    }

    void bonusSquares_data()
    {
        QTest::addColumn<QString>("square");
        QTest::addColumn<int>("bonus");
        QTest::newRow("JN45") << "JN45" << 250;
        QTest::newRow("JN65") << "JN65" << 250;
        QTest::newRow("JN33") << "JN33" << 500;
        QTest::newRow("JN72") << "JN72" << 500;
        QTest::newRow("JM48") << "JM48" << 1000;
        QTest::newRow("JN90") << "JN90" << 1000;
        // A square outside the table gives 0, not an error, and the lookup is exact: "jn45" misses
        // the entry that gives "JN45" its 250.
        QTest::newRow("unlisted") << "IN99" << 0;
        QTest::newRow("lower case is not listed") << "jn45" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void bonusSquares()
    {
        QFETCH(QString, square);
        QFETCH(int, bonus);
        QCOMPARE(BonusForSquare(square), bonus);
    }

    // The band a contest's name gives, for the warning of a contact on another band.
    void contestBand_data()
    {
        QTest::addColumn<QString>("contest");
        QTest::addColumn<QString>("band");
        QTest::newRow("IAC 50 MHz") << "IAC 50 MHz - 2020 12"
                                    << "6m";
        QTest::newRow("IAC 144 MHz") << "IAC 144 MHz - 2020 12"
                                     << "2m";
        QTest::newRow("IAC 432 MHz") << "IAC 432 MHz - 2020 12"
                                     << "70cm";
        QTest::newRow("IARU 144 MHz") << "Contest IARU reg. 1 144 MHz"
                                      << "2m";
        QTest::newRow("Field Day") << "Field Day Sicilia 144 MHz"
                                   << "2m";
        QTest::newRow("1296 without a blank") << "Contest 1296MHz"
                                              << "23cm";
        // The comma is read as a decimal point and GHz is scaled: 2,3 GHz is 2300 MHz, which lies
        // in the 13cm band.
        QTest::newRow("GHz with a decimal comma") << "Contest 2,3 GHz"
                                                  << "13cm";
        QTest::newRow("10 GHz") << "Contest 10 GHz"
                                << "3cm";
        QTest::newRow("in small letters") << "contest 70 mhz"
                                          << "4m";
        QTest::newRow("no band in the name") << "Contest Lario"
                                             << "";
        // A number needs a unit after it to count as a frequency, so the year 2020 gives an empty
        // band.
        QTest::newRow("a year is no band") << "Contest Veneto 2020"
                                           << "";
        QTest::newRow("a frequency outside the bands") << "Contest 100 MHz"
                                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void contestBand()
    {
        QFETCH(QString, contest);
        QFETCH(QString, band);
        QCOMPARE(BandOfContest(contest), band);
    }
};
ORVALOG_TEST(TestContestCatalogue)

#include "tst_contest_catalogue.moc"
