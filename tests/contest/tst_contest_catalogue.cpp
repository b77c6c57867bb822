/*
 * Checks the list of contest names, the choice of the IAC 2018 rules and the bonus of a grid
 * square, called directly without a window or a logbook. The list depends on the date passed in;
 * the other two functions take text and respect its letter case.
 */
#include "support/TestMain.h"

#include "contest/ContestCatalogue.h"

#include <QTest>

class TestContestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void catalogueCarriesTheLocalMonth()
    {
        const QStringList list = ContestCatalogue(QDate(2020, 12, 31));
        QCOMPARE(list.size(), 12);
        // The blank entry comes first, so the contests begin at index 1.
        QCOMPARE(list.at(0), QString());
        QCOMPARE(list.at(1), QStringLiteral("IAC 50 MHz - 2020 12"));
        QCOMPARE(list.at(2), QStringLiteral("IAC 144 MHz - 2020 12"));
        QCOMPARE(list.at(3), QStringLiteral("IAC 432 MHz - 2020 12"));
        QCOMPARE(list.at(4), QStringLiteral("Contest Alpe Adria"));
        QCOMPARE(list.at(11), QStringLiteral("Contest Lario"));
        // The month keeps its leading zero, and the year changes with it.
        QCOMPARE(ContestCatalogue(QDate(2021, 1, 1)).at(2), QStringLiteral("IAC 144 MHz - 2021 01"));
    }

    void iac2018_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("iac2018");
        QTest::newRow("IAC of 2018") << "IAC 144 MHz - 2018 05" << true;
        QTest::newRow("IAC of 2019") << "IAC 144 MHz - 2019 05" << false;
        QTest::newRow("lower case iac") << "iac 144 MHz - 2018 05" << false;
        // Both words are needed, but in whatever order and with other text between them.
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
        QTest::newRow("unlisted") << "IN99" << 0;
        // Squares must come in capitals: "jn45" earns 0 where "JN45" earns 250.
        QTest::newRow("lower case is not listed") << "jn45" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void bonusSquares()
    {
        QFETCH(QString, square);
        QFETCH(int, bonus);
        QCOMPARE(BonusForSquare(square), bonus);
    }
};
ORVALOG_TEST(TestContestCatalogue)

#include "tst_contest_catalogue.moc"
