// The score line and the day it sums, without a window.
#include "support/TestMain.h"

#include "contest/ContestScore.h"

#include <QTest>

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
        QTest::newRow("day first, short") << "5/6/2020" << QDate(2020, 6, 5);
        QTest::newRow("empty") << "" << QDate();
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
};
ORVALOG_TEST(TestContestScore)

#include "tst_contest_score.moc"
