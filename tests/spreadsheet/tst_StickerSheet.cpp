// The sticker text, the sticker places and the column letters, without a workbook.
#include "spreadsheet/StickerSheet.h"
#include "spreadsheet/Workbook.h"
#include "support/TestMain.h"

#include <QTest>

namespace {

// A complete contact outside any contest, as `contest` is left unset. Tests copy it and change
// only the fields they are about.
StickerContact contact()
{
    StickerContact c;
    c.call = QStringLiteral("QQ1AB");
    c.locator = QStringLiteral("JN45AB");
    c.timeOn = QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC);
    c.frequencyHz = QVariant(qlonglong(144300000));
    c.mode = QStringLiteral("SSB");
    c.rstSent = QStringLiteral("59");
    c.stx = QStringLiteral("7");
    c.srx = QStringLiteral("21");
    return c;
}

const StickerStation station{QStringLiteral("QQ0ORV"), QStringLiteral("Mario"), QStringLiteral("JN44XK")};

} // namespace

class TestStickerSheet : public QObject {
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<QString>("contest");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Without a contest, two spaces follow the callsign and the contest line holds three
        // spaces only. The sent and received numbers, 7 and 21, are then not shown.
        QTest::newRow("other contact, SSB 59")
            << ""
            << "SSB"
            << "Mario"
            << "   confirmed QSO with QQ1AB  - JN45AB\r\n\r\n"
               "   20/12/2020 14:05 - 144.300 MHz - 2way SSB - RS 59\r\n   \r\n\r\n"
               "   PSE QSL ---73 de QQ0ORV Mario in JN44XK\r\n   I hope to meet you on the air again.\r\n";
        // With a contest, one space follows the callsign and the numbers appear. The report stays
        // out for CW even though the contact has 59.
        QTest::newRow("contest contact, CW without report")
            << "Contest Lario"
            << "CW"
            << "Mario"
            << "   confirmed QSO with QQ1AB - JN45AB\r\n\r\n"
               "   20/12/2020 14:05 - 144.300 MHz - 2way CW\r\n   Contest Lario // stx=7 - srx=21\r\n\r\n"
               "   PSE QSL ---73 de QQ0ORV Mario in JN44XK\r\n   I hope to meet you on the air again.\r\n";
        // Commas are replaced in the contest and in the operator's name alike: "Contest Alpe,
        // Adria" becomes "Contest Alpe. Adria".
        QTest::newRow("FM has a report, commas become points")
            << "Contest Alpe, Adria"
            << "FM"
            << "Mario, Rossi"
            << "   confirmed QSO with QQ1AB - JN45AB\r\n\r\n"
               "   20/12/2020 14:05 - 144.300 MHz - 2way FM - RS 59\r\n   Contest Alpe. Adria // stx=7 - "
               "srx=21\r\n\r\n"
               "   PSE QSL ---73 de QQ0ORV Mario. Rossi in JN44XK\r\n   I hope to meet you on the air "
               "again.\r\n";
        // The mode is compared with regard to case, so "ssb" is printed as it stands but isn't
        // taken as a mode with a report.
        QTest::newRow("ssb in lower case has no report")
            << ""
            << "ssb"
            << "Mario"
            << "   confirmed QSO with QQ1AB  - JN45AB\r\n\r\n"
               "   20/12/2020 14:05 - 144.300 MHz - 2way ssb\r\n   \r\n\r\n"
               "   PSE QSL ---73 de QQ0ORV Mario in JN44XK\r\n   I hope to meet you on the air again.\r\n";
    }
    void text()
    {
        QFETCH(QString, contest);
        QFETCH(QString, mode);
        QFETCH(QString, name);
        StickerContact c = contact();
        c.contest = contest;
        c.mode = mode;
        StickerStation s = station;
        s.myName = name;
        const QString sticker = StickerSheet::text(c, s);
        QTEST(sticker, "expected");
        // The large callsign run starts where line 1 puts the callsign.
        QCOMPARE(sticker.mid(StickerSheet::kCallStart, c.call.size()), c.call);
    }

    // The result is in MHz with at least three decimals, so 50150000 keeps its last zero as
    // "50.150". Further decimals appear only when needed: 144300500 gives "144.3005". Below 1 MHz
    // there is no point, and 500000 gives "500". The value may arrive as an integer, a double or
    // digit text.
    void frequency_data()
    {
        QTest::addColumn<QVariant>("hertz");
        QTest::addColumn<QString>("text");
        QTest::newRow("144300000") << QVariant(qlonglong(144300000)) << "144.300";
        QTest::newRow("50150000") << QVariant(qlonglong(50150000)) << "50.150";
        QTest::newRow("as a double") << QVariant(432200000.0) << "432.200";
        QTest::newRow("as digit text") << QVariant(QStringLiteral("1296100000")) << "1296.100";
        QTest::newRow("not a whole kHz") << QVariant(qlonglong(144300500)) << "144.3005";
        QTest::newRow("below 1 MHz") << QVariant(qlonglong(500000)) << "500";
        QTest::newRow("empty") << QVariant(QString()) << "";
        QTest::newRow("null") << QVariant() << "";
    }
    void frequency()
    {
        QFETCH(QVariant, hertz);
        QTEST(StickerSheet::frequencyText(hertz), "text");
    }

    // A missing frequency leaves its place empty but keeps the rest of the line, hence the two
    // spaces before "MHz".
    void emptyFrequencyInText()
    {
        StickerContact c = contact();
        c.frequencyHz = QVariant();
        QVERIFY(
            StickerSheet::text(c, station).contains(QStringLiteral("   20/12/2020 14:05 -  MHz - 2way SSB")));
    }

    // Two stickers share a row: even indexes go to A, odd ones to B, and the row is index / 2 + 1.
    // For index 9 that is B and 4 + 1 = 5, so "B5".
    void places_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("cell");
        QTest::newRow("first") << 0 << "A1";
        QTest::newRow("second") << 1 << "B1";
        QTest::newRow("third") << 2 << "A2";
        QTest::newRow("fourth") << 3 << "B2";
        QTest::newRow("tenth") << 9 << "B5";
    }
    void places()
    {
        QFETCH(int, index);
        QTEST(StickerSheet::column(index) + QString::number(StickerSheet::row(index)), "cell");
    }

    // The rows sit where the number of letters changes: 26 single letters end at index 25, and 26
    // * 26 = 676 pairs follow, so "ZZ" is 26 + 676 - 1 = 701 and 702 starts the triples.
    void columnLetters_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letters");
        QTest::newRow("0") << 0 << "A";
        QTest::newRow("25") << 25 << "Z";
        QTest::newRow("26") << 26 << "AA";
        QTest::newRow("27") << 27 << "AB";
        QTest::newRow("52") << 52 << "BA";
        QTest::newRow("701") << 701 << "ZZ";
        QTest::newRow("702") << 702 << "AAA";
    }
    // Checks both directions against the same row, so the two functions must undo each other.
    // Reading letters back must also accept lower case.
    void columnLetters()
    {
        QFETCH(int, index);
        QFETCH(QString, letters);
        QCOMPARE(Workbook::columnLetters(index), letters);
        QCOMPARE(Workbook::columnIndex(letters), index);
        QCOMPARE(Workbook::columnIndex(letters.toLower()), index);
    }
};

ORVALOG_TEST(TestStickerSheet)
#include "tst_StickerSheet.moc"
