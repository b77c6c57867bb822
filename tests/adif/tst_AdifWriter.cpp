// The export file's text: header, record line, value forms and the code page.
#include "support/TestMain.h"

#include "adif/AdifReader.h"
#include "adif/AdifWriter.h"
#include "adif/Cp1252.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Pins down the text of the ADIF export by exact strings: header lines, one record line, and the
// way back through the import's reader. The tests start from one filled contact or build their
// own, change the value under test, have AdifWriter turn it into a line, and compare the whole
// line or a fragment. A fragment with a space at each end also proves where a field begins and
// stops. A slot ending in _data supplies the rows for the slot of the same name, so the column
// names and types in both must agree. Field lengths count Windows-1252 bytes, which is why the
// texts are also encoded and decoded.
AdifContact sampleContact()
{
    AdifContact c;
    // Start and end differ in minutes and seconds (14:05:00 and 14:07:30), so a line that mixed up
    // time_on and time_off would not match 140500 and 140730.
    c.timeOn = QDateTime(QDate(2020, 12, 19), QTime(14, 5, 0), Qt::UTC);
    c.timeOff = QDateTime(QDate(2020, 12, 19), QTime(14, 7, 30), Qt::UTC);
    c.call = QStringLiteral("IK1ABC");
    c.mode = QStringLiteral("SSB");
    // The contact holds hertz while the file shows MHz with six decimals: 144300000 becomes
    // 144.300000, ten characters.
    c.freq = qlonglong(144300000);
    c.band = QStringLiteral("2m");
    c.rstSent = QStringLiteral("59");
    c.rstRcvd = QStringLiteral("57");
    c.stx = qlonglong(12);
    c.srx = qlonglong(3);
    c.gridsquare = QStringLiteral("JN44XK");
    c.country = QStringLiteral("Italy");
    c.cnty = QStringLiteral("CN - Cuneo");
    // The ì is one byte in Windows-1252, so the expected tag is QTH:5; counting UTF-8 bytes would
    // give 6.
    c.qth = QStringLiteral("Forlì");
    c.name = QStringLiteral("Mario");
    c.comment = QStringLiteral("tnx");
    c.qslSent = QStringLiteral("Y");
    c.qslRcvd = QStringLiteral("N");
    // The fraction shows that the written distance is cut to whole kilometres: 123.7 gives 123,
    // not 124.
    c.distance = 123.7;
    // This one value appears twice in the expected line, as COL_USER_DEFINED_0 and as CONTEST_ID,
    // each 21 characters long.
    c.contest = QStringLiteral("IAC 144 MHz - 2020 12");
    return c;
}

} // namespace

class TestAdifWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headerLines_data()
    {
        QTest::addColumn<QString>("projectUrl");
        QTest::addColumn<QString>("firstLine");
        // The version stands alone: no build text glued to it, and no address unless one is given.
        QTest::newRow("no address") << QString() << QStringLiteral("ADIF export from Orvalog ver.1.4.12");
        // An address is set in square brackets with a space on each side, after the version.
        QTest::newRow("address")
            << QStringLiteral("https://hamlog.test/orvalog")
            << QStringLiteral("ADIF export from Orvalog ver.1.4.12 [ https://hamlog.test/orvalog ]");
        // A '<' in the free text before the first field would open a field for every reader.
        QTest::newRow("address with a field opener")
            << QStringLiteral("<https://hamlog.test>")
            << QStringLiteral("ADIF export from Orvalog ver.1.4.12 [ https://hamlog.test> ]");
    }

    void headerLines()
    {
        QFETCH(QString, projectUrl);
        QFETCH(QString, firstLine);
        AdifHeader h;
        h.title = QStringLiteral("Orvalog");
        // The header writes 1.4.12 for this value: the leading zero of the middle part goes, and
        // PROGRAMVERSION counts the six characters that remain.
        h.version = QStringLiteral("1.04.12");
        h.projectUrl = projectUrl;
        h.myCall = QStringLiteral("QQ0ORV");
        // Day 5 and month 12 differ, so the expected 12-05-2020 proves that the month comes first.
        // The single-digit hour, minute and second prove the padding to 09:03:07.
        h.localNow = QDateTime(QDate(2020, 12, 5), QTime(9, 3, 7));
        const QStringList expected{
            firstLine,
            QStringLiteral("Log generated on 12-05-2020 09:03:07 by QQ0ORV"),
            QString(),
            QStringLiteral("<ADIF_VER:5>3.1.4"),
            QStringLiteral("<PROGRAMID:7>Orvalog"),
            QStringLiteral("<PROGRAMVERSION:6>1.4.12"),
            QStringLiteral("<EOH>"),
            QString(),
        };
        // The whole list is compared, so the two empty lines, before the first field and after
        // <EOH>, are part of the contract too.
        QCOMPARE(AdifWriter::headerLines(h), expected);
    }

    void recordLineHasEveryFieldInOrder()
    {
        const QString line =
            AdifWriter::recordLine(sampleContact(), QStringLiteral("QQ0ORV"), QStringLiteral("JN44VA"));
        // Comparing the full line fixes order, spacing and the mixed case of the names at once.
        // QSO_DATE_OFF and CONTEST_ID come last before <EOR>, after the columns that are written
        // even when empty.
        QCOMPARE(line,
                 QStringLiteral("<qso_date:8>20201219 <time_on:6>140500 <time_off:6>140730 <CALL:6>IK1ABC"
                                " <mode:3>SSB <freq:10>144.300000 <band:2>2m <rst_sent:2>59 <rst_rcvd:2>57"
                                " <stx:2>12 <srx:1>3 <GRIDSQUARE:6>JN44XK <VUCC_GRIDS:4>JN44"
                                " <COUNTRY:5>Italy <CNTY:10>CN - Cuneo <QTH:5>Forlì <NAME:5>Mario"
                                " <COMMENT:3>tnx <QSL_SENT:1>Y <QSL_RCVD:1>N <MY_CALL:6>QQ0ORV"
                                " <MY_GRIDSQUARE:6>JN44VA <DISTANCE:3>123"
                                " <COL_USER_DEFINED_0:21>IAC 144 MHz - 2020 12"
                                " <QSO_DATE_OFF:8>20201219 <CONTEST_ID:21>IAC 144 MHz - 2020 12 <EOR>"));
    }

    // Each contact says where and by whom it was made; the station's own stand in only for a
    // contact stored without them.
    void ownStationOfTheContact()
    {
        AdifContact c = sampleContact();
        c.myGridsquare = QStringLiteral("JN54AA");
        c.stationCallsign = QStringLiteral("IW1QQQ/P");
        const QString line = AdifWriter::recordLine(c, QStringLiteral("QQ0ORV"), QStringLiteral("JN44VA"));
        // The contact's own eight-character call and its locator must win over the two arguments,
        // which would give QQ0ORV and JN44VA.
        QVERIFY2(line.contains(QStringLiteral(" <MY_CALL:8>IW1QQQ/P <MY_GRIDSQUARE:6>JN54AA ")),
                 qPrintable(line));
        // The sample contact sets neither station value, so the same call now falls back to the
        // arguments.
        const QString without =
            AdifWriter::recordLine(sampleContact(), QStringLiteral("QQ0ORV"), QStringLiteral("JN44VA"));
        QVERIFY(without.contains(QStringLiteral(" <MY_CALL:6>QQ0ORV <MY_GRIDSQUARE:6>JN44VA ")));
        // The station call travels as MY_CALL alone; a second tag for it would change the record.
        QVERIFY(!without.contains(QStringLiteral("STATION_CALLSIGN")));
    }

    // The further columns as ADIF writes their types, and back as the logbook takes them.
    void furtherColumns_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("field");
        // The text the reader makes of the field's data, which may differ from the data itself: Y
        // comes back as 1, and 20210405 as 2021-04-05.
        QTest::addColumn<QString>("back");
        // A real value without a fraction is written without a decimal point, so the length is 3.
        QTest::newRow("power") << "COL_TX_PWR" << QVariant(100.0) << "<TX_PWR:3>100"
                               << "100";
        QTest::newRow("azimuth") << "COL_ANT_AZ" << QVariant(271.5) << "<ANT_AZ:5>271.5"
                                 << "271.5";
        QTest::newRow("QSL date") << "COL_QSLSDATE"
                                  << QVariant(QDateTime(QDate(2021, 4, 5), QTime(0, 0), Qt::UTC))
                                  << "<QSLSDATE:8>20210405"
                                  << "2021-04-05";
        // An empty "field" tells the test that the tag must be missing altogether, not written
        // with length zero.
        QTest::newRow("no QSL date (Jet's zero day)")
            << "COL_QSLRDATE" << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)) << ""
            << "";
        QTest::newRow("QSL via") << "COL_QSL_SENT_VIA" << QVariant(QStringLiteral("B")) << "<QSL_SENT_VIA:1>B"
                                 << "B";
        // Half a degree is 30 minutes, and the sign becomes the letter: -33.5 gives S033 30.000,
        // eleven characters.
        QTest::newRow("latitude south") << "COL_LAT" << QVariant(-33.5) << "<LAT:11>S033 30.000"
                                        << "-33.5";
        // 0.125 degrees times 60 is 7.5 minutes, padded to 07.500; the degrees are padded to three
        // digits.
        QTest::newRow("longitude east") << "COL_LON" << QVariant(9.125) << "<LON:11>E009 07.500"
                                        << "9.125";
        QTest::newRow("SWL") << "COL_SWL" << QVariant(qlonglong(1)) << "<SWL:1>Y"
                             << "1";
        QTest::newRow("receive frequency")
            << "COL_FREQ_RX" << QVariant(qlonglong(432200000)) << "<FREQ_RX:10>432.200000"
            << "432200000";
        // This column goes out under an application-defined APP_ORVALOG name, and the reader must
        // lead that name back to COL_TEN_TEN.
        QTest::newRow("the bonus") << "COL_TEN_TEN" << QVariant(qlonglong(500)) << "<APP_ORVALOG_BONUS:3>500"
                                   << "500";
        QTest::newRow("a script only XML carries")
            << "COL_NAME_INTL" << QVariant(QStringLiteral("Nicolò")) << "<APP_ORVALOG_NAME_INTL:6>Nicolò"
            << "Nicolò";
        // A null further column leaves no tag, unlike the standard columns, which
        // nullColumnsHaveLengthZero expects with length zero.
        QTest::newRow("NULL") << "COL_TX_PWR" << QVariant() << ""
                              << "";
    }
    void furtherColumns()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, field);
        QFETCH(QString, back);
        // Keeps the address of the table's entry, because the contact refers to its column by
        // pointer and the comparison further down needs that same entry.
        const AdifColumn* c = nullptr;
        for (const AdifColumn& known : AdifFields::further())
            if (known.columnName() == column)
                c = &known;
        // Stops a row with an unknown column name here, before the pointer is used.
        QVERIFY(c);
        AdifContact contact = sampleContact();
        contact.further.append({c, stored});
        const QString line = AdifWriter::recordLine(contact, QString(), QString());
        // With no field expected, only the absence of the column's file name can be checked, and
        // there is nothing to read back.
        if (field.isEmpty()) {
            QVERIFY(!line.contains(AdifFields::textFileName(*c)));
            return;
        }
        // The single further column must be the last field before <EOR>, behind all the sample's
        // standard ones.
        QVERIFY2(line.endsWith(QLatin1Char(' ') + field + QStringLiteral(" <EOR>")), qPrintable(line));
        // The data starts after the first '>': for <TX_PWR:3>100 it is 100.
        const QString data = field.mid(field.indexOf(QLatin1Char('>')) + 1);
        // The name lies between '<' and ':'. In <TX_PWR:3>100 the colon is at index 7, so six
        // characters from index 1 give TX_PWR.
        const AdifColumn* read = AdifFields::byField(field.mid(1, field.indexOf(QLatin1Char(':')) - 1));
        // Compares pointers: reading must find the very table entry that writing used.
        QCOMPARE(read, c);
        QCOMPARE(AdifFields::columnText(*c, data), back);
    }

    void nullColumnsHaveLengthZero()
    {
        // Only the start and the call are set, so the other values show how a null is written.
        AdifContact c;
        c.timeOn = QDateTime(QDate(2021, 1, 2), QTime(0, 0), Qt::UTC);
        c.call = QStringLiteral("IZ1X");
        const QString line = AdifWriter::recordLine(c, QString(), QString());
        // The missing end gives time_off:0 and does not borrow the start time.
        QVERIFY(
            line.startsWith(QStringLiteral("<qso_date:8>20210102 <time_on:6>000000 <time_off:0> <CALL:4>IZ1X"
                                           " <mode:0> <freq:0> <band:0>")));
        QVERIFY(line.contains(QStringLiteral(" <stx:0> <srx:0> <GRIDSQUARE:0> <VUCC_GRIDS:0> <COUNTRY:0>")));
        // QSO_DATE_OFF and CONTEST_ID are absent here: without an end and a contest they are left
        // out, while the columns before them stay with length zero.
        QVERIFY(line.endsWith(
            QStringLiteral(" <MY_CALL:0> <MY_GRIDSQUARE:0> <DISTANCE:0> <COL_USER_DEFINED_0:0> <EOR>")));
    }

    // Dates are written digit by digit: years before 1000 keep their four digits.
    void dateDigits_data()
    {
        QTest::addColumn<QDateTime>("on");
        QTest::addColumn<QDateTime>("off");
        QTest::addColumn<QString>("fields");
        // Year 999 must give 0999; a date of only seven digits would contradict the length of 8.
        QTest::newRow("early year") << QDateTime(QDate(999, 3, 4), QTime(5, 6, 7), Qt::UTC)
                                    << QDateTime(QDate(999, 3, 4), QTime(23, 59, 59), Qt::UTC)
                                    << "<qso_date:8>09990304 <time_on:6>050607 <time_off:6>235959 ";
        QTest::newRow("last day") << QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC) << QDateTime()
                                  << "<qso_date:8>99991231 <time_on:6>000000 <time_off:0> ";
        // The end time is written, but qso_date stays empty: the date comes from the start alone.
        QTest::newRow("end only") << QDateTime() << QDateTime(QDate(2020, 1, 2), QTime(1, 2, 3), Qt::UTC)
                                  << "<qso_date:0> <time_on:0> <time_off:6>010203 ";
    }
    void dateDigits()
    {
        QFETCH(QDateTime, on);
        QFETCH(QDateTime, off);
        QFETCH(QString, fields);
        AdifContact c = sampleContact();
        c.timeOn = on;
        c.timeOff = off;
        const QString line = AdifWriter::recordLine(c, {}, {});
        // The dates open the record, so the start of the line is enough. The closing space in each
        // row keeps a longer value from matching.
        QVERIFY2(line.startsWith(fields), qPrintable(line));
    }

    void locatorAndSquare_data()
    {
        // The four-character square is taken only from locators of four or six characters. Eight
        // or five characters are written unchanged as GRIDSQUARE but give VUCC_GRIDS length zero.
        QTest::addColumn<QString>("locator");
        QTest::addColumn<QString>("fields");
        QTest::newRow("six") << "JN44XK"
                             << " <GRIDSQUARE:6>JN44XK <VUCC_GRIDS:4>JN44 ";
        QTest::newRow("four") << "JN44"
                              << " <GRIDSQUARE:4>JN44 <VUCC_GRIDS:4>JN44 ";
        QTest::newRow("eight") << "JN44XK12"
                               << " <GRIDSQUARE:8>JN44XK12 <VUCC_GRIDS:0> ";
        QTest::newRow("five") << "JN44X"
                              << " <GRIDSQUARE:5>JN44X <VUCC_GRIDS:0> ";
        QTest::newRow("empty") << ""
                               << " <GRIDSQUARE:0> <VUCC_GRIDS:0> ";
    }
    void locatorAndSquare()
    {
        QFETCH(QString, locator);
        QFETCH(QString, fields);
        AdifContact c = sampleContact();
        c.gridsquare = locator;
        QVERIFY2(AdifWriter::recordLine(c, {}, {}).contains(fields), qPrintable(fields));
    }

    void frequency_data()
    {
        QTest::addColumn<QVariant>("hertz");
        QTest::addColumn<QString>("field");
        QTest::newRow("2 m") << QVariant(qlonglong(144300000)) << " <freq:10>144.300000 ";
        QTest::newRow("6 m") << QVariant(qlonglong(50150000)) << " <freq:9>50.150000 ";
        // Zero is written as a bare 0 without decimals, and so stays distinct from null, which has
        // length zero.
        QTest::newRow("zero") << QVariant(qlonglong(0)) << " <freq:1>0 ";
        QTest::newRow("below 1 MHz") << QVariant(qlonglong(123456)) << " <freq:8>0.123456 ";
        QTest::newRow("137 kHz") << QVariant(qlonglong(137000)) << " <freq:8>0.137000 ";
        // The smallest step, 1 Hz, needs all six decimals; fewer would lose it.
        QTest::newRow("1 Hz") << QVariant(qlonglong(1)) << " <freq:8>0.000001 ";
        QTest::newRow("seven digits") << QVariant(qlonglong(1234567)) << " <freq:8>1.234567 ";
        QTest::newRow("real column") << QVariant(432200000.0) << " <freq:10>432.200000 ";
        // This many hertz does not fit in 32 bits, so the row also guards the width of the
        // calculation.
        QTest::newRow("10 GHz") << QVariant(qlonglong(10368100000)) << " <freq:12>10368.100000 ";
        QTest::newRow("null") << QVariant() << " <freq:0> ";
    }
    void frequency()
    {
        QFETCH(QVariant, hertz);
        QFETCH(QString, field);
        AdifContact c = sampleContact();
        c.freq = hertz;
        const QString line = AdifWriter::recordLine(c, {}, {});
        QVERIFY2(line.contains(field), qPrintable(line));
    }

    void distance_data()
    {
        QTest::addColumn<QVariant>("km");
        QTest::addColumn<QString>("field");
        QTest::newRow("fraction rounded down") << QVariant(123.7) << " <DISTANCE:3>123 ";
        QTest::newRow("whole") << QVariant(qlonglong(845)) << " <DISTANCE:3>845 ";
        // Zero kilometres is a value of length 1; only null gives an empty field.
        QTest::newRow("zero") << QVariant(qlonglong(0)) << " <DISTANCE:1>0 ";
        QTest::newRow("null") << QVariant() << " <DISTANCE:0> ";
    }
    void distance()
    {
        QFETCH(QVariant, km);
        QFETCH(QString, field);
        AdifContact c = sampleContact();
        c.distance = km;
        QVERIFY(AdifWriter::recordLine(c, {}, {}).contains(field));
    }

    // Lengths must count the bytes of the Windows-1252 file, so characters the code page lacks become
    // one "?" each (a character outside the BMP too), and the line stays one record.
    void textsFitTheCodePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::newRow("accents kept")
            << QStringLiteral("Nicolò Città") << QStringLiteral(" <NAME:12>Nicolò Città ");
        // The euro sign is one byte in Windows-1252, so the length is 2.
        QTest::newRow("euro kept") << QStringLiteral("5€") << QStringLiteral(" <NAME:2>5€ ");
        // The code page has ó but neither Ł nor ź, so two of the four letters change and the
        // length stays 4.
        QTest::newRow("polish") << QStringLiteral("Łódź") << QStringLiteral(" <NAME:4>?ód? ");
        // The emoji takes two units in a QString but becomes one "?", giving length 3 and not 4.
        QTest::newRow("emoji") << QStringLiteral("a\U0001F600b") << QStringLiteral(" <NAME:3>a?b ");
        // The carriage return and the line feed each become a space, so the length stays 4 and the
        // record stays on one line.
        QTest::newRow("line break") << QStringLiteral("a\r\nb") << QStringLiteral(" <NAME:4>a  b ");
        QTest::newRow("lone first half of a pair")
            << QString(QChar(0xD83D)) + QStringLiteral("x") << QStringLiteral(" <NAME:2>?x ");
        QTest::newRow("lone second half of a pair")
            << QStringLiteral("x") + QChar(0xDE00) << QStringLiteral(" <NAME:2>x? ");
        // The stray first half gets its own "?", and the pair after it must still be seen as one
        // character: two marks, not three.
        QTest::newRow("first half, then a pair")
            << QString(QChar(0xD83D)) + QStringLiteral("\U0001F600") << QStringLiteral(" <NAME:2>?? ");
        QTest::newRow("pair, then second half")
            << QStringLiteral("\U0001F600") + QChar(0xDE00) << QStringLiteral(" <NAME:2>?? ");
        // A first half at the very end has no partner, so the check for one must not run past the
        // text.
        QTest::newRow("first half last")
            << QStringLiteral("ab") + QChar(0xD83D) << QStringLiteral(" <NAME:3>ab? ");
        QTest::newRow("long text") << QString(1234, QLatin1Char('z')) + QStringLiteral("è")
                                   << QStringLiteral(" <NAME:1235>") + QString(1234, QLatin1Char('z')) +
                                          QStringLiteral("è ");
    }
    void textsFitTheCodePage()
    {
        QFETCH(QString, name);
        QFETCH(QString, field);
        AdifContact c = sampleContact();
        c.name = name;
        const QString line = AdifWriter::recordLine(c, {}, {});
        QVERIFY2(line.contains(field), qPrintable(line));
        // One byte for each character: this is what makes the lengths in the tags right for the
        // file.
        QCOMPARE(Cp1252::encode(line).size(), line.size());
        // Nothing in the line may change on its way through the code page, so every replacement
        // has to be made before encoding.
        QCOMPARE(Cp1252::decode(Cp1252::encode(line)), line);
    }

    // Random contacts written and read back by the import's reader give back every value the
    // import reads: texts full of tag marks and code-page letters, any frequency, any time.
    void roundTripOfRandomContacts()
    {
        // The fixed seed gives the same contacts on each run, so a failing round can be repeated.
        QRandomGenerator random(20240517);
        // With these signs a value can hold something like <EOR> or a false tag, so the reader
        // must go by the lengths. Ã© is what the UTF-8 bytes of é look like when read as
        // Windows-1252, and must come back untouched.
        const QString alphabet = QStringLiteral("AZaz09 <>:_/'`\"EORH,.-àèìòùÃ©€“”ñ");
        auto text = [&](int most) {
            QString t;
            // The upper bound of bounded() is excluded, so the + 1 makes "most" itself possible; 0
            // gives an empty text.
            const int n = int(random.bounded(most + 1));
            for (int i = 0; i < n; ++i)
                t += alphabet[int(random.bounded(alphabet.size()))];
            return t;
        };
        for (int round = 0; round < 500; ++round) {
            AdifContact c;
            // Days stop at 28 so that the date exists in each month. Seconds are left at zero
            // because the comparison below goes only to the minute.
            c.timeOn = QDateTime(QDate(1990 + int(random.bounded(60)), 1 + int(random.bounded(12)),
                                       1 + int(random.bounded(28))),
                                 QTime(int(random.bounded(24)), int(random.bounded(60))), Qt::UTC);
            // The file carries one date for both times (the end is read on the start's day).
            c.timeOff = std::min(c.timeOn.addSecs(60 * int(random.bounded(100))),
                                 QDateTime(c.timeOn.date(), QTime(23, 59), Qt::UTC));
            c.call = text(12);
            c.mode = text(6);
            // Starts at 1 Hz and needs the 64-bit overload, since the upper limit is beyond 32
            // bits.
            c.freq = qlonglong(random.bounded(Q_INT64_C(1), Q_INT64_C(250000000000)));
            c.band = text(5);
            c.rstSent = text(3);
            c.rstRcvd = text(3);
            c.stx = qlonglong(random.bounded(100000));
            c.srx = qlonglong(random.bounded(100000));
            c.gridsquare = text(8);
            c.country = text(20);
            c.cnty = text(20);
            c.qth = text(30);
            c.name = text(30);
            c.comment = text(60);
            c.qslSent = text(1);
            c.qslRcvd = text(1);
            // Whole kilometres only, because a fraction would be cut by the writer and could not
            // come back.
            c.distance = qlonglong(random.bounded(20000));
            c.contest = text(30);
            const QString line =
                AdifWriter::recordLine(c, QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"));
            // Passes through the code page first, as a real file would, and must yield one record
            // even when a value contains <EOR>.
            const QList<AdifRecord> back = AdifReader::readAll(Cp1252::decode(Cp1252::encode(line)));
            QCOMPARE(back.size(), 1);
            const AdifRecord& r = back[0];
            // The reader notes what it had to mend; a line from this program's own writer must
            // need none.
            QVERIFY2(r.repairs.isEmpty(), qPrintable(line));
            QCOMPARE(r.call, c.call);
            QCOMPARE(r.mode, c.mode);
            // The record holds MHz text, so it is turned back into hertz before comparing; that
            // must hit the exact value, with no rounding.
            QCOMPARE(AdifReader::frequencyHertz(r.freq, r.band), std::optional<qint64>(c.freq.toLongLong()));
            QCOMPARE(r.band, c.band);
            QCOMPARE(r.rstSent, c.rstSent);
            QCOMPARE(r.rstRcvd, c.rstRcvd);
            QCOMPARE(r.stx, c.stx.toString());
            QCOMPARE(r.srx, c.srx.toString());
            QCOMPARE(r.gridsquare, c.gridsquare);
            QCOMPARE(r.country, c.country);
            QCOMPARE(r.cnty, c.cnty);
            QCOMPARE(r.qth, c.qth);
            QCOMPARE(r.name, c.name);
            QCOMPARE(r.comment, c.comment);
            QCOMPARE(r.qslSent, c.qslSent);
            QCOMPARE(r.qslRcvd, c.qslRcvd);
            QCOMPARE(r.distance, c.distance.toString());
            QCOMPARE(r.contest, c.contest);
            // The contact has no locator of its own, so the argument given to recordLine comes
            // back.
            QCOMPARE(r.myGridsquare, QStringLiteral("JN44XK"));
            QCOMPARE(r.timeOn, c.timeOn.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
            QCOMPARE(r.timeOff, c.timeOff.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        }
    }
};
ORVALOG_TEST(TestAdifWriter)

#include "tst_AdifWriter.moc"
