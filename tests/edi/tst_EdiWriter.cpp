// The EDI text itself, without the logbook or the dialog.
#include "edi/EdiWriter.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QTest>

namespace {

EdiQso qso(const QString& on, const QString& call, double distance, double bonus = 0,
           const QString& mode = "SSB", const QString& off = {})
{
    EdiQso q;
    q.timeOn = QDateTime::fromString(on, QStringLiteral("yyyy-MM-dd hh:mm"));
    q.timeOn.setTimeSpec(Qt::UTC);
    if (!off.isEmpty()) {
        q.timeOff = QDateTime::fromString(off, QStringLiteral("yyyy-MM-dd hh:mm"));
        q.timeOff.setTimeSpec(Qt::UTC);
    } else {
        q.timeOff = q.timeOn;
    }
    q.call = call;
    q.mode = mode;
    q.rstSent = QStringLiteral("59");
    q.stx = QStringLiteral("1");
    q.rstRcvd = QStringLiteral("59");
    q.srx = QStringLiteral("12");
    q.locator = QStringLiteral("JN45AB");
    q.distance = distance;
    q.bonus = bonus;
    return q;
}

EdiHeader header()
{
    EdiHeader h;
    h.contestName = QStringLiteral("IAC 144 MHz - 2018 05");
    h.myCall = QStringLiteral("QQ0ORV");
    h.myLocator = QStringLiteral("JN44XK");
    h.section = QStringLiteral("2IT");
    h.band = QStringLiteral("144 MHz");
    h.clubCode = QStringLiteral("FI01");
    h.responsible = QStringLiteral("Mario Rossi");
    h.street = QStringLiteral("Via Roma 12");
    h.postCode = QStringLiteral("50100");
    h.city = QStringLiteral("Firenze");
    h.country = QStringLiteral("Italy");
    h.operatorCall = QStringLiteral("QQ0ORV");
    h.radio = QStringLiteral("YAESU FT991");
    h.power = QStringLiteral("50 Watt");
    h.antenna = QStringLiteral("Yagi 9 el.");
    h.heightGround = QStringLiteral("10 m");
    h.heightSea = QStringLiteral("320 m");
    h.title = QStringLiteral("Orvalog");
    h.version = QStringLiteral("1.2.3");
    return h;
}

} // namespace

class TestEdiWriter : public QObject {
    Q_OBJECT
private slots:
    void wholeContestFile()
    {
        // Farthest first, as the export hands them over; the second QSO holds a 500 bonus.
        const QVector<EdiQso> qsos{qso("2018-05-01 18:30", "QQ9ZZZ", 412.7, 0),
                                   qso("2018-05-01 19:05", " QQ1AB", 167, 500, "CW"),
                                   qso("2018-05-01 20:10", "QQ2CD", 0, 0, "FM", "2018-05-02 00:15")};
        const QString text = EdiWriter(header(), true, true).write(qsos);
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
        const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
        const QStringList expected{
            "[REG1TEST;1]",
            "TName=IAC 144 MHz - 2018 05",
            "TDate=20180501;20180502",
            "PCall=QQ0ORV",
            "PWWLo=JN44XK",
            "PExch=",
            "PAdr1=Firenze",
            "PAdr2=",
            "PSect=2IT",
            "PBand=144 MHz",
            "PClub=FI01",
            "RName=Mario Rossi",
            "RCall=QQ0ORV",
            "RAdr1=Via Roma 12",
            "RAdr2=Firenze",
            "RPoCo=50100",
            "RCity=Firenze",
            "RCoun=Italy",
            "RPhon=",
            "RHBBS=",
            "MOpe1=QQ0ORV",
            "MOpe2=",
            "STXEq=YAESU FT991",
            "SPowe=50 Watt",
            "SRXEq=YAESU FT991",
            "SAnte=Yagi 9 el.",
            "SAntH=10 m;320 m",
            "CQSOs=3;1",
            "CQSOP=579",
            "CWWLs=0;0;0",
            "CWWLB=0",
            "CExcs=3;1079;1",
            "CExcB=500",
            "CDXCs=1;0;0",
            "CDXCB=0",
            "CToSc=1079",
            "CODXC=QQ9ZZZ;JN45AB;412",
            "[Remarks]",
            "[QSORecords;3]",
            "180501;1830;QQ9ZZZ;1;59;1;59;12;;JN45AB;412;;;;",
            "180501;1905;QQ1AB;2;59;1;59;12;;JN45AB;167;;;N;",
            "180501;2010;QQ2CD;6;59;1;59;12;;JN45AB;0;;;;",
            "[END;Orvalog by QQ0ORV - Ver.1.2.3]",
        };
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(lines.at(i), expected.at(i));
    }

    void totals_data()
    {
        QTest::addColumn<bool>("contestExport");
        QTest::addColumn<bool>("iac2018");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("bonus");
        QTest::addColumn<int>("bonusQsos");
        QTest::addColumn<QStringList>("zeroCalls");
        // 100.6 + 200.7 = 301.3: the sum is cut, not each distance.
        QTest::newRow("IAC 2018 contest") << true << true << 301 << 1250 << 2 << QStringList{"QQ3EF"};
        QTest::newRow("other contest: bonus QSOs counted, bonus not added")
            << true << false << 301 << 0 << 2 << QStringList{"QQ3EF"};
        QTest::newRow("date range: scores nothing") << false << false << 0 << 0 << 0 << QStringList{};
    }
    void totals()
    {
        QFETCH(bool, contestExport);
        QFETCH(bool, iac2018);
        const QVector<EdiQso> qsos{qso("2018-05-01 18:30", "QQ1AB", 100.6, 250),
                                   qso("2018-05-01 18:40", "QQ2CD", 200.7, 1000),
                                   qso("2018-05-01 18:50", "QQ3EF", 0, 0)};
        const EdiTotals t = EdiWriter(header(), contestExport, iac2018).totals(qsos);
        QCOMPARE(t.qsos, 3);
        QTEST(t.points, "points");
        QTEST(t.bonus, "bonus");
        QTEST(t.bonusQsos, "bonusQsos");
        QTEST(t.zeroDistanceCalls, "zeroCalls");
        QCOMPARE(t.score(), t.points + t.bonus);
    }

    void dateRangeHeader()
    {
        EdiHeader h = header();
        h.contestName = QStringLiteral("...export generico...");
        h.section.clear();
        h.band.clear();
        const QString text = EdiWriter(h, false, false).write({qso("2020-12-14 18:30", "QQ9ZZZ", 167)});
        QVERIFY(text.contains(QStringLiteral("\r\nPSect=\r\nPBand=\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nCQSOP=0\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nCToSc=0\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nCExcs=1;0;0\r\n")));
        // The record still carries the QSO's own distance.
        QVERIFY(text.contains(QStringLiteral("\r\n201214;1830;QQ9ZZZ;1;59;1;59;12;;JN45AB;167;;;;\r\n")));
    }

    void recordLine_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("bonus");
        QTest::addColumn<QString>("line");
        QTest::newRow("the example line")
            << "SSB" << 167.0 << 500.0 << "201214;1830;QQ9ZZZ;1;59;1;59;12;;JN45AB;167;;;N;";
        QTest::newRow("no bonus, integer part")
            << "SSB" << 167.9 << 0.0 << "201214;1830;QQ9ZZZ;1;59;1;59;12;;JN45AB;167;;;;";
        QTest::newRow("CW") << "CW" << 5.0 << 0.0 << "201214;1830;QQ9ZZZ;2;59;1;59;12;;JN45AB;5;;;;";
        QTest::newRow("FM lower case")
            << "fm" << 5.0 << 0.0 << "201214;1830;QQ9ZZZ;6;59;1;59;12;;JN45AB;5;;;;";
        QTest::newRow("unknown mode")
            << "FT8" << 5.0 << 0.0 << "201214;1830;QQ9ZZZ;0;59;1;59;12;;JN45AB;5;;;;";
    }
    void recordLine()
    {
        QFETCH(QString, mode);
        QFETCH(double, distance);
        QFETCH(double, bonus);
        EdiQso q = qso("2020-12-14 18:30", "  QQ9ZZZ", distance, bonus, mode);
        q.rstSent = QStringLiteral(" 59");
        q.srx = QStringLiteral("  12");
        QTEST(EdiWriter::recordLine(q), "line");
    }

    void modeCodes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("code");
        const QList<QPair<QString, int>> table{{"SSB", 1},  {"CW", 2},  {"AM", 5},  {"FM", 6}, {"RTTY", 7},
                                               {"SSTV", 8}, {"ATV", 9}, {"FT8", 0}, {"", 0}};
        for (const auto& [mode, code] : table)
            QTest::newRow(qPrintable(mode.isEmpty() ? QStringLiteral("empty") : mode)) << mode << code;
    }
    void modeCodes()
    {
        QFETCH(QString, mode);
        QTEST(EdiWriter::modeCode(mode), "code");
    }

    void contestDates_data()
    {
        QTest::addColumn<QVector<EdiQso>>("qsos");
        QTest::addColumn<QString>("dates");
        QTest::newRow("one day") << QVector<EdiQso>{qso("2020-12-14 18:30", "A", 1),
                                                    qso("2020-12-14 08:00", "B", 9)}
                                 << "20201214;20201214";
        // The first QSO handed over is the farthest, not the earliest: the span still covers all.
        QTest::newRow("two days, farthest in the middle")
            << QVector<EdiQso>{qso("2020-12-14 23:50", "A", 900, 0, "SSB", "2020-12-15 00:05"),
                               qso("2020-12-13 14:00", "B", 9), qso("2020-12-14 10:00", "C", 5)}
            << "20201213;20201215";
        EdiQso noEnd = qso("2020-12-16 10:00", "D", 3);
        noEnd.timeOff = QDateTime();
        QTest::newRow("no end time") << QVector<EdiQso>{qso("2020-12-14 10:00", "C", 5), noEnd}
                                     << "20201214;20201216";
    }
    void contestDates()
    {
        QFETCH(QVector<EdiQso>, qsos);
        QTEST(EdiWriter::contestDates(qsos), "dates");
    }
};

ORVALOG_TEST(TestEdiWriter)
#include "tst_EdiWriter.moc"
