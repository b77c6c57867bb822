// The EDI text itself, without the logbook or the dialog.
#include "edi/EdiWriter.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

// Builds one contact in which only the times, call, mode, distance and bonus vary. The fixed
// fields produce the stretch "59;001;59;012;;JN45AB" that recurs in the expected record lines,
// where the numbers 1 and 12 come out padded to three digits. Band and contest stay unset, so a
// test about duplicates has to fill them in.
EdiQso qso(const QString& on, const QString& call, double distance, double bonus = 0,
           const QString& mode = "SSB", const QString& off = {})
{
    EdiQso q;
    q.timeOn = QDateTime::fromString(on, QStringLiteral("yyyy-MM-dd hh:mm"));
    // setTimeSpec() relabels the parsed clock time as UTC without converting it, so the expected
    // dates and times hold in whatever time zone the test runs.
    q.timeOn.setTimeSpec(Qt::UTC);
    if (!off.isEmpty()) {
        q.timeOff = QDateTime::fromString(off, QStringLiteral("yyyy-MM-dd hh:mm"));
        q.timeOff.setTimeSpec(Qt::UTC);
    } else {
        // Without an end time the contact ends when it starts, so it cannot stretch the date span
        // in TDate.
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

// One value may feed several lines of the file: the city appears in PAdr1, RAdr2 and RCity, and
// the radio in both STXEq and SRXEq. Changing a value here therefore means changing each of those
// lines in wholeContestFile().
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

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name. QFETCH and QTEST look columns up by their text name at run time,
// so a renamed column must be changed in both slots.
class TestEdiWriter : public QObject {
    Q_OBJECT
private slots:
    // Compares a complete file line by line. The distances 412.7 + 167 + 0 give 579.7, cut to 579
    // for CQSOP; adding the bonus of 500 gives the 1079 in CToSc. The third QSO ends after
    // midnight, which moves the end of TDate to 2 May.
    void wholeContestFile()
    {
        // Farthest first, as the export hands them over; the second QSO holds a 500 bonus.
        const QVector<EdiQso> qsos{qso("2018-05-01 18:30", "QQ9ZZZ", 412.7, 0),
                                   qso("2018-05-01 19:05", " QQ1AB", 167, 500, "CW"),
                                   qso("2018-05-01 20:10", "QQ2CD", 0, 0, "FM", "2018-05-02 00:15")};
        const QString text = EdiWriter(header(), true, true).write(qsos);
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        // Finds a line feed that follows anything but a carriage return, so a single bare "\n"
        // among the CR LF endings fails the test.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
        // The closing CR LF is cut off first; otherwise split() would add an empty string at the
        // end and the line count would be one too high.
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
            "180501;1830;QQ9ZZZ;1;59;001;59;012;;JN45AB;412;;;;",
            "180501;1905;QQ1AB;2;59;001;59;012;;JN45AB;167;;;N;",
            "180501;2010;QQ2CD;6;59;001;59;012;;JN45AB;0;;;;",
            "[END;Orvalog by QQ0ORV - Ver.1.2.3]",
        };
        // A failed QCOMPARE leaves the test function, so the loop below cannot index past the end
        // of a text that came out too short.
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(lines.at(i), expected.at(i));
    }

    // The two flags go to the EdiWriter constructor in this order. The first decides whether
    // anything is scored at all, the second whether the bonus is added to the score.
    void totals_data()
    {
        QTest::addColumn<bool>("contestExport");
        QTest::addColumn<bool>("iac2018");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<qint64>("bonus");
        QTest::addColumn<int>("bonusQsos");
        QTest::addColumn<QStringList>("zeroCalls");
        // 100.6 + 200.7 = 301.3: the sum is cut, not each distance.
        QTest::newRow("IAC 2018 contest")
            << true << true << qint64(301) << qint64(1250) << 2 << QStringList{"QQ3EF"};
        // The bonus sum is 0 here, yet the count of bonus QSOs stays 2, so the count cannot be
        // derived from the sum.
        QTest::newRow("other contest: bonus QSOs counted, bonus not added")
            << true << false << qint64(301) << qint64(0) << 2 << QStringList{"QQ3EF"};
        // Outside a contest export the zero-distance call is not reported either, although the
        // same QQ3EF contact is in the list.
        QTest::newRow("date range: scores nothing")
            << false << false << qint64(0) << qint64(0) << 0 << QStringList{};
    }
    void totals()
    {
        QFETCH(bool, contestExport);
        QFETCH(bool, iac2018);
        const QVector<EdiQso> qsos{qso("2018-05-01 18:30", "QQ1AB", 100.6, 250),
                                   qso("2018-05-01 18:40", "QQ2CD", 200.7, 1000),
                                   qso("2018-05-01 18:50", "QQ3EF", 0, 0)};
        // The bonus of the first row is 250 + 1000 = 1250. The third contact has a distance of 0,
        // which puts its call in zeroDistanceCalls while it still counts among the 3 QSOs.
        const EdiTotals t = EdiWriter(header(), contestExport, iac2018).totals(qsos);
        QCOMPARE(t.qsos, 3);
        QTEST(t.points, "points");
        QTEST(t.bonus, "bonus");
        QTEST(t.bonusQsos, "bonusQsos");
        QTEST(t.zeroDistanceCalls, "zeroCalls");
        QCOMPARE(t.score(), t.points + t.bonus);
    }

    // A station worked again on the same band in the same contest: the later QSO is written with 0
    // points and "D" in the last field, and the claim leaves it out.
    void duplicatesScoreNothing()
    {
        // Sets the two fields that qso() leaves empty. Together with the call they decide what
        // counts as a duplicate, so the 70cm contact with QQ1AB is not one.
        const auto inContest = [](EdiQso q, const char* band = "2m") {
            q.band = QLatin1String(band);
            q.contest = QStringLiteral("IAC 144 MHz - 2018 05");
            return q;
        };
        // Farthest first, as the export hands them over.
        QVector<EdiQso> qsos{inContest(qso("2018-05-01 19:00", "QQ1AB", 300.4, 250)),
                             inContest(qso("2018-05-01 18:40", "QQ2CD", 200, 500)),
                             inContest(qso("2018-05-01 18:30", "QQ1AB", 100, 0)),
                             inContest(qso("2018-05-01 18:50", "QQ1AB/P", 50, 0)),
                             inContest(qso("2018-05-01 19:10", "QQ1AB", 40, 0), "70cm")};
        // Sets the flag inside the list itself, and has to run before the calls below:
        // recordLine() sees a single QSO and could not find a repeat on its own.
        EdiWriter::markDuplicates(qsos);
        // Time decides, not position or distance: QQ1AB was first worked at 18:30, so the 19:00
        // contact is the duplicate although it comes first in the list and is the farthest.
        // QQ1AB/P counts as another station.
        QCOMPARE(qsos.at(0).duplicate, true);
        for (qsizetype i = 1; i < qsos.size(); ++i)
            QVERIFY(!qsos.at(i).duplicate);

        // A duplicate loses its bonus mark as well: this QSO holds 300.4 km and a bonus of 250,
        // but its line shows 0 and no "N".
        QCOMPARE(EdiWriter::recordLine(qsos.at(0)),
                 QStringLiteral("180501;1900;QQ1AB;1;59;001;59;012;;JN45AB;0;;;;D"));
        const EdiWriter writer(header(), true, true);
        const EdiTotals t = writer.totals(qsos);
        // The QSO count includes the duplicate, while claimed() leaves it out: 5 - 1 = 4. The
        // points and the bonus also skip it, so neither 300.4 nor 250 enters the sums.
        QCOMPARE(t.qsos, 5);
        QCOMPARE(t.duplicates, 1);
        QCOMPARE(t.claimed(), 4);
        QCOMPARE(t.points, qint64(200 + 100 + 50 + 40));
        QCOMPARE(t.bonus, qint64(500));
        QCOMPARE(t.bonusQsos, 1);
        const QString text = writer.write(qsos);
        // The file must carry the claim and not the raw count: 4 QSOs and 390 points, then 390 +
        // 500 = 890 in the lines checked next.
        QVERIFY(text.contains(QStringLiteral("\r\nCQSOs=4;1\r\nCQSOP=390\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nCExcs=4;890;1\r\nCExcB=500\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nCToSc=890\r\n")));
        // Every QSO is written, the duplicate too; only it is marked.
        QVERIFY(text.contains(QStringLiteral("\r\n[QSORecords;5]\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\n180501;1900;QQ1AB;1;59;001;59;012;;JN45AB;0;;;;D\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\n180501;1830;QQ1AB;1;59;001;59;012;;JN45AB;100;;;;\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\n180501;1840;QQ2CD;1;59;001;59;012;;JN45AB;200;;;N;\r\n")));
        QCOMPARE(text.count(QStringLiteral(";D\r\n")), 1);
    }

    void totalsInSinglePrecision_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("distance");
        QTest::addColumn<qint64>("points");
        // Each stored distance is added to a single-precision total: ten times 0.1 km is a little
        // over 1 there (a little under 1 in double precision), 5000 times 412.7 km drifts by 100.
        QTest::newRow("10 x 0.1 km") << 10 << 0.1 << qint64(1);
        // The exact product is 2,063,500. Above 1,048,576 a single-precision number can only hold
        // multiples of 0.125, so each 412.7 goes in as 412.75 and the total runs ahead. Summing in
        // double precision would fail this row.
        QTest::newRow("5000 x 412.7 km") << 5000 << 412.7 << qint64(2063600);
        // 1.2 is cut to 1, where cutting each 0.4 before adding would give 0.
        QTest::newRow("3 x 0.4 km") << 3 << 0.4 << qint64(1);
    }
    void totalsInSinglePrecision()
    {
        QFETCH(int, count);
        QFETCH(double, distance);
        QVector<EdiQso> qsos;
        // The bonus is set equal to the distance, so one expected column serves both sums. The
        // running number gives each contact its own call.
        for (int i = 0; i < count; ++i)
            qsos << qso("2018-05-01 18:30", QStringLiteral("QQ%1AB").arg(i), distance, distance);
        const EdiWriter writer(header(), true, true);
        const EdiTotals t = writer.totals(qsos);
        QTEST(t.points, "points");
        QTEST(t.bonus, "points"); // the bonus is summed alike
        const QString text = writer.write(qsos);
        QVERIFY(text.contains(QStringLiteral("\r\nCQSOP=%1\r\n").arg(t.points)));
        // Points and bonus are equal here, so the claimed score is exactly twice the points.
        QVERIFY(text.contains(QStringLiteral("\r\nCToSc=%1\r\n").arg(t.points * 2)));
    }

    // Distances that are negative, not finite or too large count as 0, and their call is listed
    // among the zero distances. Converting such a double to an integer type it does not fit is
    // undefined in C++, so the value has to be checked before the conversion.
    void storedValuesNoContactCanHave_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("bonus");
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<qint64>("bonusTotal");
        QTest::addColumn<QStringList>("zeroCalls");
        const QString zero = QStringLiteral("201214;1830;QQ9ZZZ;1;59;001;59;012;;JN45AB;0;;;;");
        // The other QSO of the export holds 100 km and a bonus of 250.
        QTest::newRow("3,000,000,000 km")
            << 3e9 << 0.0 << zero << qint64(100) << qint64(250) << QStringList{"QQ9ZZZ"};
        QTest::newRow("1e20 km") << 1e20 << 0.0 << zero << qint64(100) << qint64(250)
                                 << QStringList{"QQ9ZZZ"};
        QTest::newRow("-1e20 km") << -1e20 << 0.0 << zero << qint64(100) << qint64(250)
                                  << QStringList{"QQ9ZZZ"};
        QTest::newRow("not a number")
            << std::nan("") << 0.0 << zero << qint64(100) << qint64(250) << QStringList{"QQ9ZZZ"};
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0 << zero << qint64(100)
                                  << qint64(250) << QStringList{"QQ9ZZZ"};
        // An impossible bonus is dropped without harming the distance: no "N" in the record,
        // nothing added to the bonus total, but 167 + 100 = 267 points.
        QTest::newRow("bonus of 3e9")
            << 167.0 << 3e9 << QStringLiteral("201214;1830;QQ9ZZZ;1;59;001;59;012;;JN45AB;167;;;;")
            << qint64(267) << qint64(250) << QStringList{};
        // Guards the upper limit from the other side: this distance must still be accepted. The
        // record shows 20037, and the sum 20137.5 is cut to 20137.
        QTest::newRow("the longest distance there is")
            << 20037.5 << 0.0 << QStringLiteral("201214;1830;QQ9ZZZ;1;59;001;59;012;;JN45AB;20037;;;;")
            << qint64(20137) << qint64(250) << QStringList{};
    }
    void storedValuesNoContactCanHave()
    {
        QFETCH(double, distance);
        QFETCH(double, bonus);
        const EdiQso odd = qso("2020-12-14 18:30", "QQ9ZZZ", distance, bonus);
        QTEST(EdiWriter::recordLine(odd), "line");
        // First in the file, so it also fills CODXC.
        const QVector<EdiQso> qsos{odd, qso("2020-12-14 18:40", "QQ1AB", 100, 250)};
        const EdiWriter writer(header(), true, true);
        const EdiTotals t = writer.totals(qsos);
        QTEST(t.points, "points");
        QTEST(t.bonus, "bonusTotal");
        QTEST(t.zeroDistanceCalls, "zeroCalls");
        // Only the ordinary QSO counts as a bonus QSO, even in the row where the odd one holds
        // 3e9.
        QCOMPARE(t.bonusQsos, 1);
        QFETCH(QString, line);
        const QString text = writer.write(qsos);
        // Section 10, counted from 0, is the distance in the record line. CODXC must show the same
        // cleaned number as the record, for example 0 for 1e20 km.
        QVERIFY(text.contains(QStringLiteral("\r\nCODXC=QQ9ZZZ;JN45AB;") +
                              line.section(QLatin1Char(';'), 10, 10) + QStringLiteral("\r\n")));
    }

    // A semicolon would start a new field and a line break a new line, so the first becomes a
    // comma and each control character becomes one space.
    void valuesCannotSplitALine_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Mario Rossi"
                               << "Mario Rossi";
        QTest::newRow("separator") << "Via Roma 12; scala B"
                                   << "Via Roma 12, scala B";
        // Each character is replaced by itself, so CR LF leaves two spaces and not one.
        QTest::newRow("CR LF") << "Via Roma\r\n[END;x]"
                               << "Via Roma  [END,x]";
        QTest::newRow("LF") << "a\nb"
                            << "a b";
        QTest::newRow("tab and other controls") << QStringLiteral("a\tb") + QChar(0x85) + "c"
                                                << "a b c";
        // The space left by the last separator stays at the end, so field() does not trim the
        // value.
        QTest::newRow("line and paragraph separators")
            << QStringLiteral("a") + QChar(0x2028) + "b" + QChar(0x2029) << "a b ";
        // Accents are kept at this stage; they are only replaced when fileBytes() turns the text
        // into bytes.
        QTest::newRow("accents stay") << "Nicolò"
                                      << "Nicolò";
    }
    void valuesCannotSplitALine()
    {
        QFETCH(QString, value);
        QTEST(EdiWriter::field(value), "field");
    }

    // Puts separators and line breaks into values from both the header and the QSO, and checks
    // that the line numbers and field counts of the file do not move.
    void everyValueMadeSafe()
    {
        EdiHeader h = header();
        h.contestName = QStringLiteral("IAC;144\r\nCToSc=99999");
        h.responsible = QStringLiteral("Mario\nRossi");
        h.heightGround = QStringLiteral("10;20");
        EdiQso q = qso("2020-12-14 18:30", "QQ9ZZZ\r\n[END;x]", 167);
        q.srx = QStringLiteral("12;13");
        q.locator = QStringLiteral("JN45AB\n");
        const QString text = EdiWriter(h, true, true).write({q});
        const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 41); // 39 header lines, one record, the end line
        // The injected score may survive as text within TName, but must not begin a line of its
        // own, where a reader would take it for the real CToSc.
        QVERIFY(!text.contains(QLatin1Char('\n') + QStringLiteral("CToSc=99999")));
        QCOMPARE(lines.at(1), QStringLiteral("TName=IAC,144  CToSc=99999"));
        QCOMPARE(lines.at(11), QStringLiteral("RName=Mario Rossi"));
        // Only the semicolon inside the value turns into a comma; the one the writer puts between
        // the two heights stays.
        QCOMPARE(lines.at(26), QStringLiteral("SAntH=10,20;320 m"));
        QCOMPARE(lines.at(36), QStringLiteral("CODXC=QQ9ZZZ  [END,x];JN45AB ;167"));
        QCOMPARE(lines.at(39),
                 QStringLiteral("201214;1830;QQ9ZZZ  [END,x];1;59;001;59;12,13;;JN45AB ;167;;;;"));
        // A record has 15 fields and so 14 semicolons, whatever its values hold.
        QCOMPARE(lines.at(39).count(QLatin1Char(';')), 14);
    }

    void fileInSevenBitThenWindows1252()
    {
        EdiHeader h = header();
        h.city = QStringLiteral("Forlì");
        // The three last signs cover three cases: the euro sign exists in Windows-1252 as byte
        // 0x80, the Greek letter does not exist there, and the emoji takes two UTF-16 units but
        // must still give a single "?".
        h.responsible = QString::fromUtf8("Jürgen € ") + QChar(0x03BB) + QString::fromUtf8("😀");
        h.street = QString::fromUtf8("Straße dell’Œuvre");
        const QByteArray bytes = EdiWriter(h, true, true).fileBytes({qso("2020-12-14 18:30", "QQ9ZZZ", 167)});
        // Accents go, as robots read 8-bit text as garbage; spelled-out letters and signs too.
        QVERIFY(bytes.contains("\r\nPAdr1=Forli\r\n"));
        QVERIFY(bytes.contains("\r\nRAdr1=Strasse dell'OEuvre\r\n"));
        // What has no plain spelling stays in the code page; what it has not becomes one "?",
        // whatever its length in UTF-16.
        QVERIFY(bytes.contains("\r\nRName=Jurgen \x80 ??\r\n"));
        // 0xC3 is the first byte of letters such as ì, ü and ß in UTF-8.
        QVERIFY(!bytes.contains("\xC3")); // no UTF-8 anywhere
        // Also rules out a byte order mark in front of the first line.
        QVERIFY(bytes.startsWith("[REG1TEST;1]\r\n"));
    }

    // An export by date range keeps the layout: keys without a value are still written, and the
    // scores are 0. CExcs still counts the one QSO.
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
        QVERIFY(text.contains(QStringLiteral("\r\n201214;1830;QQ9ZZZ;1;59;001;59;012;;JN45AB;167;;;;\r\n")));
    }

    // The last column is the whole record. "N" depends on the bonus, the distance is cut and not
    // rounded (167.9 gives 167), and the mode is matched without regard to case.
    void recordLine_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("bonus");
        QTest::addColumn<QString>("line");
        QTest::newRow("the example line")
            << "SSB" << 167.0 << 500.0 << "201214;1830;QQ9ZZZ;1;59;001;59;012;;JN45AB;167;;;N;";
        QTest::newRow("no bonus, integer part")
            << "SSB" << 167.9 << 0.0 << "201214;1830;QQ9ZZZ;1;59;001;59;012;;JN45AB;167;;;;";
        QTest::newRow("CW") << "CW" << 5.0 << 0.0 << "201214;1830;QQ9ZZZ;2;59;001;59;012;;JN45AB;5;;;;";
        QTest::newRow("FM lower case")
            << "fm" << 5.0 << 0.0 << "201214;1830;QQ9ZZZ;6;59;001;59;012;;JN45AB;5;;;;";
        QTest::newRow("unknown mode")
            << "FT8" << 5.0 << 0.0 << "201214;1830;QQ9ZZZ;0;59;001;59;012;;JN45AB;5;;;;";
    }
    void recordLine()
    {
        QFETCH(QString, mode);
        QFETCH(double, distance);
        QFETCH(double, bonus);
        // The call, the report and the serial number get leading blanks here, which must be gone
        // from the line; "  12" is trimmed before it is padded to "012".
        EdiQso q = qso("2020-12-14 18:30", "  QQ9ZZZ", distance, bonus, mode);
        q.rstSent = QStringLiteral(" 59");
        q.srx = QStringLiteral("  12");
        QTEST(EdiWriter::recordLine(q), "line");
    }

    void modeCodes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("code");
        // A mode without a code of its own gives 0, and so does an empty one.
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

    // The span runs from the earliest start to the latest end and is written as two dates, even
    // when both are the same day.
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
        // qso() always fills in an end time, so it is cleared here. The start then stands in for
        // it, which gives 16 December as the last day.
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

// The class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be included after
// it; without that the test would not link.
ORVALOG_TEST(TestEdiWriter)
#include "tst_EdiWriter.moc"
