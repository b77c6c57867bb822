// The check of an EDI file, without the logbook or a window: one table of fixtures, each tripping
// exactly one rule of a clean file that trips none.
#include "edi/EdiCheck.h"
#include "edi/EdiWriter.h"
#include "support/TestMain.h"

#include <QSet>
#include <QTest>

namespace {

// A sound file of one contest, as a robot accepts it.
const QStringList kClean{
    QStringLiteral("[REG1TEST;1]"),
    QStringLiteral("TName=Contest Lario"),
    QStringLiteral("TDate=20200614;20200614"),
    QStringLiteral("PCall=QQ0ORV"),
    QStringLiteral("PWWLo=JN44XK"),
    QStringLiteral("PSect=Single Operator"),
    QStringLiteral("PBand=144 MHz"),
    QStringLiteral("[Remarks]"),
    QStringLiteral("[QSORecords;3]"),
    QStringLiteral("200614;1830;QQ1AB;1;59;001;59;012;;JN45AB;167;;;;"),
    QStringLiteral("200614;1840;QQ2CD;2;599;002;579;033;;JN54MR;92;;;;"),
    QStringLiteral("200614;1850;QQ1AB;1;59;003;59;013;;JN45AB;0;;;;D"),
    QStringLiteral("[END;Orvalog by QQ0ORV - Ver.1.2.3]"),
};

// Edits of the clean file: "N=text" replaces line N, "+N=text" puts a line before line N, "-N"
// takes line N away (lines counted from 1 in the clean file).
QStringList edited(const QStringList& edits)
{
    // Works on a copy, so each fixture starts from the clean file again. The line numbers in the
    // edits must be within 1 to 13, the lines of that file, as the code does not check them.
    QStringList lines = kClean;
    // Later lines first, so the numbers of the earlier ones stay.
    QStringList order = edits;
    std::sort(order.begin(), order.end(), [](const QString& a, const QString& b) {
        const auto n = [](const QString& e) {
            // An edit starting with a digit is read from its first character, one with a sign from
            // its second, and the number ends at the first equals sign: both "4=PCall=" and
            // "+4=TName=Again" give 4, and "-13" gives 13.
            return e.mid(e.front().isDigit() ? 0 : 1).section('=', 0, 0).toInt();
        };
        return n(a) > n(b);
    });
    for (const QString& e : order) {
        if (e.startsWith('-')) {
            // Line numbers count from 1 and list indexes from 0, hence the 1 taken off here and in
            // the two branches below.
            lines.removeAt(e.mid(1).toInt() - 1);
        } else if (e.startsWith('+')) {
            // section() with no end takes everything behind the first equals sign, so
            // "+4=TName=Again" inserts "TName=Again", and "+4=" inserts an empty line.
            lines.insert(e.mid(1).section('=', 0, 0).toInt() - 1, e.section('=', 1));
        } else {
            lines[e.section('=', 0, 0).toInt() - 1] = e.section('=', 1);
        }
    }
    return lines;
}

// One way to spoil the clean file and the finding expected from it. The name becomes the name of
// the data row, and the rule is compared with the id in the findings.
struct Row {
    const char* name;
    QStringList edits;
    const char* rule;
    // Counted from 1 in the edited file, with 0 for a finding that belongs to no line, such as a
    // missing [END;...].
    int line; // of the first finding
};

// Each entry has to trip its one rule and no other, so an edit must leave the rest of the file
// sound. The 14-field record, for example, drops just one of the four closing semicolons of a
// 15-field record, and the overlong one reaches 85 characters only through its padded ninth field.
// A date such as 31 April must be reported as a bad QSO date and not also as one outside TDate.
QVector<Row> rows()
{
    // The unchanged start of the first QSO record, for the fixtures that spoil something behind
    // the call.
    const QString q = QStringLiteral("10=200614;1830;QQ1AB;");
    return {
        {"not REG1TEST first", {"1=[REG1TEST;2]"}, "first-line", 1},
        {"a keyword of no format", {"+4=PMood=fine"}, "unknown-keyword", 4},
        {"TName twice", {"+4=TName=Again"}, "repeated-keyword", 4},
        {"blank line in the header", {"+4="}, "blank-header-line", 4},
        {"no [Remarks]", {"-8"}, "no-remarks", 8},
        {"N not the records that follow", {"9=[QSORecords;2]"}, "records-count", 9},
        {"no [END;...]", {"-13"}, "no-end", 0},
        {"14 fields", {q + "1;59;001;59;012;;JN45AB;167;;;"}, "field-count", 10},
        {"line over 75 characters",
         {q + "1;59;001;59;012;ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ;JN45AB;167;;;;"},
         "line-length",
         10},
        {"TDate not covering the QSOs", {"3=TDate=20200615;20200615"}, "tdate", 10},
        {"TDate not two dates", {"3=TDate=2020-06-14"}, "tdate", 3},
        {"PCall empty", {"4=PCall="}, "pcall", 4},
        {"PWWLo a square", {"5=PWWLo=JN44"}, "pwwlo", 5},
        {"PBand not of the list", {"7=PBand=2m"}, "pband", 7},
        {"PBand empty", {"7=PBand="}, "pband-missing", 7},
        {"31 April", {"10=200431;1830;QQ1AB;1;59;001;59;012;;JN45AB;167;;;;"}, "qso-date", 10},
        {"hour 24", {"10=200614;2400;QQ1AB;1;59;001;59;012;;JN45AB;167;;;;"}, "qso-date", 10},
        {"mode no digit", {q + "X;59;001;59;012;;JN45AB;167;;;;"}, "mode-code", 10},
        {"QSO locator a square", {q + "1;59;001;59;012;;JN45;167;;;;"}, "qso-locator", 10},
        {"CW report in phone", {q + "1;599;001;59;012;;JN45AB;167;;;;"}, "rst-length", 10},
        {"distance claimed too far", {q + "1;59;001;59;012;;JN45AB;250;;;;"}, "distance", 10},
        {"accented letter", {"2=TName=Contest Forl\u00EC"}, "seven-bit", 2},
        {"serial without leading zeros", {q + "1;59;1;59;012;;JN45AB;167;;;;"}, "serial-form", 10},
        {"duplicate not marked", {"12=200614;1850;QQ1AB;1;59;003;59;013;;JN45AB;167;;;;"}, "duplicate", 12},
        {"duplicate scoring", {"12=200614;1850;QQ1AB;1;59;003;59;013;;JN45AB;167;;;;D"}, "duplicate", 12},
    };
}

// Names each rule once, in the order of its first finding. A fixture may therefore give several
// findings, as a wrong TDate can for more than one QSO, and still count as tripping a single rule.
QStringList rulesOf(const QVector<EdiCheck::Finding>& findings)
{
    QStringList out;
    for (const EdiCheck::Finding& f : findings)
        if (!out.contains(f.rule))
            out << f.rule;
    return out;
}

} // namespace

class TestEdiCheck : public QObject {
    Q_OBJECT
private slots:
    void cleanFileTripsNone()
    {
        QCOMPARE(rulesOf(EdiCheck::check(kClean)), QStringList());
        // The same file as bytes, with a line end after the last line too, which must not be taken
        // for one more, empty line.
        QByteArray bytes = kClean.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        QCOMPARE(rulesOf(EdiCheck::checkBytes(bytes)), QStringList());
    }

    void eachFixtureTripsOneRule_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("line");
        for (const Row& r : rows())
            QTest::newRow(r.name) << edited(r.edits) << QString::fromLatin1(r.rule) << r.line;
    }
    void eachFixtureTripsOneRule()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, rule);
        QFETCH(int, line);
        const QVector<EdiCheck::Finding> found = EdiCheck::check(lines);
        // Fails on an empty result as well, and so keeps the calls of first() below from running
        // on an empty list.
        QCOMPARE(rulesOf(found), QStringList{rule});
        QCOMPARE(found.first().line, line);
        QCOMPARE(found.first().severity, EdiCheck::findRule(rule)->severity);
        QVERIFY(!found.first().field.isEmpty());
        QVERIFY(!found.first().text.isEmpty());
        // A QSO's finding names the QSO's call.
        if (line >= 10 && line <= 12)
            QCOMPARE(found.first().call, lines.at(line - 1).section(';', 2, 2));
    }

    // Makes a new rule fail here, with its id as the message, until a fixture for it is added to
    // rows().
    void everyRuleHasAFixture()
    {
        QSet<QString> covered;
        for (const Row& r : rows())
            covered.insert(QString::fromLatin1(r.rule));
        for (const EdiCheck::Rule& r : EdiCheck::rules())
            QVERIFY2(covered.contains(QString::fromLatin1(r.id)), r.id);
    }

    // The fixtures compare a finding's severity with the rule table itself, so a wrong entry in
    // the table would pass there. These four are checked against fixed values.
    void severities()
    {
        // Refused by a robot: errors. A QSO lost or a field missing: warnings.
        QCOMPARE(EdiCheck::findRule("records-count")->severity, EdiCheck::Severity::Error);
        QCOMPARE(EdiCheck::findRule("pband")->severity, EdiCheck::Severity::Error);
        QCOMPARE(EdiCheck::findRule("pband-missing")->severity, EdiCheck::Severity::Warning);
        QCOMPARE(EdiCheck::findRule("duplicate")->severity, EdiCheck::Severity::Warning);
    }

    void eightBitBytesOfAnotherProgram()
    {
        // Windows-1252 and UTF-8 files alike: the accented letter is found either way.
        QStringList lines = kClean;
        lines[1] = QStringLiteral("TName=Forl\u00EC");
        const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        // The letter is the single byte EC in Latin-1 and the two bytes C3 AC in UTF-8. Either way
        // the result must be the one rule, on the right field.
        for (const QByteArray& bytes : {text.toLatin1(), text.toUtf8()}) {
            const QVector<EdiCheck::Finding> found = EdiCheck::checkBytes(bytes);
            QCOMPARE(rulesOf(found), QStringList{QStringLiteral("seven-bit")});
            QCOMPARE(found.first().field, QStringLiteral("TName"));
        }
        // LF line ends read as well as CR LF.
        QCOMPARE(rulesOf(EdiCheck::checkBytes(kClean.join('\n').toLatin1())), QStringList());
    }

    void emptyFile()
    {
        // Only two rules are asked for, and others may be reported for an empty file without
        // failing the test.
        const QStringList rules = rulesOf(EdiCheck::checkBytes(QByteArray()));
        QVERIFY(rules.contains(QStringLiteral("first-line")));
        QVERIFY(rules.contains(QStringLiteral("no-end")));
    }

    void writtenContestTripsNone()
    {
        // What the export writes for a sound contest is what the check asks for: 7-bit, serials
        // 001, the duplicate marked, TDate over every QSO.
        EdiHeader h;
        h.contestName = QStringLiteral("Contest Forlì");
        h.myCall = QStringLiteral("QQ0ORV");
        h.myLocator = QStringLiteral("JN44XK");
        h.section = QStringLiteral("Single Operator");
        h.band = QStringLiteral("144 MHz");
        h.city = QStringLiteral("Forlì");
        h.title = QStringLiteral("Orvalog");
        h.version = QStringLiteral("1.2.3");
        const auto qso = [](const char* on, const char* call, const char* mode, const char* rst,
                            const char* stx, const char* locator, double km) {
            EdiQso q;
            q.timeOn = QDateTime::fromString(QString::fromLatin1(on), QStringLiteral("yyyy-MM-dd hh:mm"));
            // fromString() gives a local time. Setting the spec keeps the clock reading and
            // declares it to be UTC, whereas toUTC() would shift it by the offset of the machine.
            q.timeOn.setTimeSpec(Qt::UTC);
            q.timeOff = q.timeOn;
            q.call = QString::fromLatin1(call);
            q.mode = QString::fromLatin1(mode);
            q.rstSent = q.rstRcvd = QString::fromLatin1(rst);
            q.stx = QString::fromLatin1(stx);
            q.srx = QStringLiteral("7");
            q.locator = QString::fromLatin1(locator);
            q.distance = km;
            q.band = QStringLiteral("2m");
            q.contest = QStringLiteral("Contest Forlì");
            return q;
        };
        // The third QSO repeats the first call on the same band after midnight, so the file needs
        // a TDate over two days as well as a marked duplicate.
        QVector<EdiQso> qsos{qso("2020-06-14 18:30", "QQ1AB", "SSB", "59", "1", "JN45AB", 166.5),
                             qso("2020-06-14 23:50", "QQ2CD", "CW", "599", "2", "JN54MR", 91.7),
                             qso("2020-06-15 00:10", "QQ1AB", "SSB", "59", "3", "JN45AB", 166.5)};
        // Changes the list in place and has to come before fileBytes(), or the third QSO would be
        // written as an ordinary scoring contact.
        EdiWriter::markDuplicates(qsos);
        const QByteArray bytes = EdiWriter(h, true, false).fileBytes(qsos);
        // Comparing with the report of no findings, and not just a count, makes a failure show the
        // text of what was found.
        QCOMPARE(EdiCheck::reportText(EdiCheck::checkBytes(bytes)), EdiCheck::reportText({}));
    }

    void reportText()
    {
        // PBand is a header line, so the call column stays empty, which gives the two tabs in a
        // row in the expected text.
        QVector<EdiCheck::Finding> found = EdiCheck::check(edited({"7=PBand=2m"}));
        QCOMPARE(EdiCheck::reportText(found),
                 QStringLiteral("line\tseverity\tcall\tfield\tto fix\n"
                                "7\terror\t\tPBand\t\"2m\" is not a band of the format's list\n"));
        // A file name in a finding puts a file column in front, in the heading and in the rows.
        // Without one, as above, the column is left out.
        found.first().file = QStringLiteral("QQ0ORV_144MHz.edi");
        QVERIFY(EdiCheck::reportText(found).startsWith(QStringLiteral("file\tline\t")));
        QVERIFY(EdiCheck::reportText(found).contains(QStringLiteral("\nQQ0ORV_144MHz.edi\t7\terror\t")));
    }
};

ORVALOG_TEST(TestEdiCheck)
#include "tst_EdiCheck.moc"
