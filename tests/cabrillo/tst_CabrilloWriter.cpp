// The Cabrillo 3.0 log and its check, without the logbook or the dialog.
#include "cabrillo/CabrilloCheck.h"
#include "cabrillo/CabrilloWriter.h"
#include "support/TestMain.h"

#include <QSet>
#include <QTest>

namespace {

// Builds one contact from literals. The report is not a parameter: it follows from the mode, 599
// for CW and 59 for the rest, and is the same both ways. The province received is fixed too, so a
// test that needs another must set it on the result.
CabrilloQso qso(const char* on, const char* call, qint64 hz, const char* band, const char* mode,
                const char* stx, const char* srx, const char* locator, double km, bool duplicate = false)
{
    CabrilloQso q;
    q.timeOn = QDateTime::fromString(QString::fromLatin1(on), QStringLiteral("yyyy-MM-dd hh:mm"));
    // The text carries no zone, so it is read as local time. This relabels the same clock reading
    // as UTC without shifting it: 18:30 stays 18:30 and comes out as 1830 whatever the zone of the
    // machine.
    q.timeOn.setTimeSpec(Qt::UTC);
    q.frequencyHz = hz;
    q.band = QString::fromLatin1(band);
    q.mode = QString::fromLatin1(mode);
    q.call = QString::fromLatin1(call);
    q.rstSent = q.rstRcvd = q.mode == QLatin1String("CW") ? QStringLiteral("599") : QStringLiteral("59");
    q.stx = QString::fromLatin1(stx);
    q.srx = QString::fromLatin1(srx);
    q.locator = QString::fromLatin1(locator);
    q.province = QStringLiteral("MI - Milano");
    q.distance = km;
    q.duplicate = duplicate;
    return q;
}

// The name and the city carry accents and the operators are in lower case on purpose: the
// whole-log test expects them as plain ASCII and in capitals. Band, mode, assistance, station and
// transmitter are left unset, and that test expects a line for each of them all the same.
CabrilloHeader header(const QString& contest)
{
    CabrilloHeader h;
    h.contest = contest;
    h.callsign = QStringLiteral("QQ0ORV");
    h.location = QStringLiteral("FI");
    h.categoryOperator = QStringLiteral("SINGLE-OP");
    h.categoryPower = QStringLiteral("LOW");
    h.name = QStringLiteral("Nicolò Bianchi");
    h.city = QStringLiteral("Forlì");
    h.country = QStringLiteral("Italy");
    h.operators = QStringLiteral("qq0orv");
    h.gridLocator = QStringLiteral("JN44XK");
    h.createdBy = QStringLiteral("Orvalog 1.2.3");
    // The exchange follows from the contest name, so the name given here also decides which
    // columns the QSO lines have.
    h.exchange = CabrilloExchange::ofContest(contest);
    return h;
}

// A sound log of an RST + serial contest, as a robot accepts it.
const QStringList kClean{
    QStringLiteral("START-OF-LOG: 3.0"),
    QStringLiteral("CALLSIGN: QQ0ORV"),
    QStringLiteral("CONTEST: ARI DX"),
    QStringLiteral("CATEGORY-OPERATOR: SINGLE-OP"),
    QStringLiteral("CATEGORY-BAND: 20M"),
    QStringLiteral("CREATED-BY: Orvalog 1.2.3"),
    QStringLiteral("QSO: 14025 CW 2020-06-14 1830 QQ0ORV 599 001 QQ1AB 599 012"),
    QStringLiteral("QSO: 14030 CW 2020-06-14 1840 QQ0ORV 599 002 QQ2CD 599 044"),
    QStringLiteral("END-OF-LOG:"),
};

// Names the rules found, once apiece and in the order of their first finding. A changed line may
// give several findings of one rule and still compare equal to a list of one.
QStringList rulesOf(const QVector<EdiCheck::Finding>& findings)
{
    QStringList out;
    for (const EdiCheck::Finding& f : findings)
        if (!out.contains(f.rule))
            out << f.rule;
    return out;
}

} // namespace

// Qt Test runs the private slots one after another. A slot whose name ends in _data is no test: it
// fills a table, and its namesake then runs once per row. The tests of the writer come first;
// those of the check start from kClean, mostly with one line changed.
class TestCabrilloWriter : public QObject {
    Q_OBJECT
private slots:
    void wholeVhfLog()
    {
        // Handed over farthest first, as the contest export selects them: written in time order;
        // the duplicate stays in the log and adds nothing to the claimed score.
        const QVector<CabrilloQso> qsos{
            qso("2018-05-01 19:05", "QQ2CD", 144300000, "2m", "CW", "2", "7", "JN54MR", 92.4),
            qso("2018-05-01 18:30", "QQ1AB", 0, "2m", "SSB", "1", "12", "jn45ab", 166.6),
            qso("2018-05-01 19:30", "QQ1AB", 144210000, "2m", "SSB", "3", "13", "JN45AB", 166.6, true),
        };
        // The claimed score is the sum of the distances: 92.4 + 166.6 = 259. With the duplicate it
        // would be 425.6. The contact with frequency 0 gets its 144 from the band "2m", and its
        // locator, given in lower case, comes out in capitals.
        const QString text = CabrilloWriter::write(header(QStringLiteral("IAC 144 MHz - 2018 05")), qsos);
        QVERIFY(text.endsWith(QStringLiteral("END-OF-LOG:\r\n")));
        // The last line ends in CR LF too. Those two characters go first, or the split would add
        // an empty string at the end and the lists would differ in length.
        const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
        // Two literals with no comma between them are one line of the log, broken here for width.
        // The blanks within the QSO lines count, since the columns are compared exactly.
        const QStringList expected{
            "START-OF-LOG: 3.0",
            "LOCATION: FI",
            "CALLSIGN: QQ0ORV",
            "CONTEST: IAC 144 MHz - 2018 05",
            "CATEGORY-OPERATOR: SINGLE-OP",
            "CATEGORY-ASSISTED: NON-ASSISTED",
            "CATEGORY-BAND: 2M",
            "CATEGORY-MODE: MIXED",
            "CATEGORY-POWER: LOW",
            "CATEGORY-STATION: FIXED",
            "CATEGORY-TRANSMITTER: ONE",
            "CLAIMED-SCORE: 259",
            "CREATED-BY: Orvalog 1.2.3",
            "NAME: Nicolo Bianchi",
            "ADDRESS-CITY: Forli",
            "ADDRESS-COUNTRY: Italy",
            "OPERATORS: QQ0ORV",
            "GRID-LOCATOR: JN44XK",
            "QSO:   144 PH 2018-05-01 1830 QQ0ORV        59     001    JN44XK QQ1AB         59     012    "
            "JN45AB",
            "QSO:   144 CW 2018-05-01 1905 QQ0ORV        599    002    JN44XK QQ2CD         599    007    "
            "JN54MR",
            "QSO:   144 PH 2018-05-01 1930 QQ0ORV        59     003    JN44XK QQ1AB         59     013    "
            "JN45AB",
            "END-OF-LOG:",
        };
        QCOMPARE(lines, expected);
        // The writer and the check must agree: what one writes, the other passes without a
        // finding. The shorter contest name stands for the same exchange, as the date in the name
        // has no part in it.
        QCOMPARE(CabrilloCheck::check(lines, CabrilloExchange::ofContest("IAC 144 MHz")).size(), 0);
    }

    // Below 50 MHz the column holds kHz; from 6 m up it holds the name of the band, whatever the
    // exact frequency. The rows with an empty band show that the frequency is enough by itself.
    void frequency_data()
    {
        // The cast in each row matters: Qt Test wants the type streamed to be that of the column,
        // and a bare literal would be an int or a long.
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("column");
        // The half kHz is cut off, not rounded: 14025500 Hz is 14025.5 kHz and gives 14025.
        QTest::newRow("20 m in kHz") << qint64(14025500) << "20m"
                                     << "14025";
        QTest::newRow("10 m in kHz") << qint64(28500000) << "10m"
                                     << "28500";
        QTest::newRow("6 m a designator") << qint64(50150000) << "6m"
                                          << "50";
        QTest::newRow("4 m") << qint64(70200000) << "4m"
                             << "70";
        QTest::newRow("2 m") << qint64(144300000) << "2m"
                             << "144";
        QTest::newRow("1.25 m") << qint64(222100000) << ""
                                << "222";
        QTest::newRow("70 cm") << qint64(432200000) << "70cm"
                               << "432";
        // The designator is looked up, not worked out: 903 MHz gives 902, the name of the band,
        // and not 903.
        QTest::newRow("33 cm") << qint64(903000000) << ""
                               << "902";
        QTest::newRow("23 cm") << qint64(1296200000) << "23cm"
                               << "1.2G";
        QTest::newRow("13 cm") << qint64(2320200000) << ""
                               << "2.3G";
        QTest::newRow("3 cm") << qint64(10368200000) << ""
                              << "10G";
        QTest::newRow("no frequency: the band's") << qint64(0) << "70cm"
                                                  << "432";
    }
    void frequency()
    {
        QFETCH(qint64, hz);
        QFETCH(QString, band);
        // QTEST fetches the expected value from the column named and compares it, so that one
        // needs no QFETCH.
        QTEST(CabrilloWriter::frequency(hz, band), "column");
    }

    void modes()
    {
        QCOMPARE(CabrilloWriter::modeOf("CW"), QStringLiteral("CW"));
        QCOMPARE(CabrilloWriter::modeOf("SSB"), QStringLiteral("PH"));
        QCOMPARE(CabrilloWriter::modeOf("AM"), QStringLiteral("PH"));
        QCOMPARE(CabrilloWriter::modeOf("FM"), QStringLiteral("FM"));
        QCOMPARE(CabrilloWriter::modeOf("RTTY"), QStringLiteral("RY"));
        QCOMPARE(CabrilloWriter::modeOf("FT8"), QStringLiteral("DG"));
        // The power is read from free text, with or without a unit: 5 is QRP, 50 is LOW and 1000
        // is HIGH. A text with no number in it gives an empty string rather than a guess.
        QCOMPARE(CabrilloWriter::categoryPower("50 Watt"), QStringLiteral("LOW"));
        QCOMPARE(CabrilloWriter::categoryPower("5 W"), QStringLiteral("QRP"));
        QCOMPARE(CabrilloWriter::categoryPower("1000"), QStringLiteral("HIGH"));
        QCOMPARE(CabrilloWriter::categoryPower("tanti"), QString());
    }

    void exchangeOfContest_data()
    {
        QTest::addColumn<QString>("contest");
        // The kind travels as an int, so the enum need not be made known to Qt's meta-type system.
        QTest::addColumn<int>("kind");
        using K = CabrilloExchange::Kind;
        QTest::newRow("sections: province") << "Contest delle Sezioni" << int(K::RstProvince);
        QTest::newRow("IAC: locator") << "IAC 432 MHz - 2026 12" << int(K::RstSerialLocator);
        QTest::newRow("a VHF band in the name") << "Contest 10 GHz" << int(K::RstSerialLocator);
        QTest::newRow("HF: serial") << "ARI DX Contest" << int(K::RstSerial);
    }
    void exchangeOfContest()
    {
        QFETCH(QString, contest);
        QTEST(int(CabrilloExchange::ofContest(contest).kind), "kind");
    }

    // In this contest the province takes the place of the serial and the locator. The header's
    // location FI is sent, and "MI - Milano" is cut to MI; the serials 1 and 12 and the locator
    // JN45AB are given but must not show. The frequency is set to the right in five places, hence
    // the extra blank before 7050.
    void provinceExchange()
    {
        CabrilloHeader h = header(QStringLiteral("Contest delle Sezioni"));
        const QString line = CabrilloWriter::qsoLine(
            h, qso("2020-06-14 18:30", "QQ1AB", 7050000, "40m", "SSB", "1", "12", "JN45AB", 0));
        QCOMPARE(line,
                 QStringLiteral(
                     "QSO:  7050 PH 2020-06-14 1830 QQ0ORV        59     FI     QQ1AB         59     MI"));
    }

    // The ground for the rows below: as kClean trips nothing, a finding there comes from the line
    // that was changed. Comparing the names rather than a count shows in the failure which rule
    // was tripped.
    void cleanLogTripsNone()
    {
        QCOMPARE(rulesOf(CabrilloCheck::check(kClean, CabrilloExchange())), QStringList());
    }

    void eachFixtureTripsOneRule_data()
    {
        QTest::addColumn<int>("at");       // the line replaced (from 1); 0: none
        QTest::addColumn<QString>("text"); // its new text; "" removes it
        QTest::addColumn<QString>("rule");
        // The first contact of kClean without its last column, the serial received.
        const QString q = QStringLiteral("QSO: 14025 CW 2020-06-14 1830 QQ0ORV 599 001 QQ1AB 599 ");
        QTest::newRow("not START-OF-LOG first") << 1 << "START-OF-LOG: 2.0"
                                                << "start-of-log";
        QTest::newRow("no END-OF-LOG") << 9 << ""
                                       << "end-of-log";
        QTest::newRow("a tag of no format") << 6 << "CREATED-WITH: Orvalog"
                                            << "unknown-tag";
        QTest::newRow("a category off its list") << 4 << "CATEGORY-OPERATOR: SINGLE-OPERATOR"
                                                 << "category-value";
        QTest::newRow("empty CALLSIGN") << 2 << "CALLSIGN:"
                                        << "callsign";
        QTest::newRow("empty exchange column") << 7 << q.trimmed() << "qso-columns";
        QTest::newRow("frequency in Hz")
            << 7 << "QSO: 14025000 CW 2020-06-14 1830 QQ0ORV 599 001 QQ1AB 599 012"
            << "qso-frequency";
        QTest::newRow("mode off the list")
            << 7 << "QSO: 14025 SSB 2020-06-14 1830 QQ0ORV 599 001 QQ1AB 599 012"
            << "qso-mode";
        // Put in the first contact, where 31 April still comes before the second one in June, so
        // the order of time is not what trips.
        QTest::newRow("31 April") << 7 << "QSO: 14025 CW 2020-04-31 1830 QQ0ORV 599 001 QQ1AB 599 012"
                                  << "qso-date";
        QTest::newRow("out of time order")
            << 8 << "QSO: 14030 CW 2020-06-14 1820 QQ0ORV 599 002 QQ2CD 599 044"
            << "qso-time";
        // Later than the first contact, so in order, but six days after it: the same rule also
        // limits how far apart the contacts may be.
        QTest::newRow("after the contest")
            << 8 << "QSO: 14030 CW 2020-06-20 1840 QQ0ORV 599 002 QQ2CD 599 044"
            << "qso-time";
    }
    void eachFixtureTripsOneRule()
    {
        QFETCH(int, at);
        QFETCH(QString, text);
        QFETCH(QString, rule);
        QStringList lines = kClean;
        if (text.isEmpty())
            lines.removeAt(at - 1);
        else
            lines[at - 1] = text;
        const QVector<EdiCheck::Finding> found = CabrilloCheck::check(lines, CabrilloExchange());
        // The list must be equal, not just hold the rule: a second rule tripped by the same line
        // fails the row.
        QCOMPARE(rulesOf(found), QStringList{rule});
        // QCOMPARE leaves the test when it fails, so there is a finding to take the first of here.
        QVERIFY(!found.first().text.isEmpty());
    }

    // A new rule in the check fails this until its name is added here. The names are kept by hand
    // and not read from the table above, so a row for the rule must be added there as well.
    void everyRuleHasAFixture()
    {
        const QStringList rows{"start-of-log", "end-of-log",    "unknown-tag", "category-value", "callsign",
                               "qso-columns",  "qso-frequency", "qso-mode",    "qso-date",       "qso-time"};
        for (const EdiCheck::Rule& r : CabrilloCheck::rules())
            QVERIFY2(rows.contains(QString::fromLatin1(r.id)), r.id);
    }
};

ORVALOG_TEST(TestCabrilloWriter)
#include "tst_CabrilloWriter.moc"
