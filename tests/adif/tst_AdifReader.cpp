// The import's line scanner, its value rules and the decoding of files.
#include "support/TestMain.h"

#include "adif/AdifReader.h"
#include "adif/Cp1252.h"

#include <QBuffer>
#include <QTest>

namespace {

// Gives the one record the text must hold. Another count is only logged, not failed here. With no
// record at all, value(0) returns a default-made AdifRecord instead of reading out of range, so
// the mistake shows in the caller's comparisons.
AdifRecord only(const QString& text, bool utf8 = false)
{
    const QList<AdifRecord> records = AdifReader::readAll(text, utf8);
    if (records.size() != 1)
        qWarning("expected one record, got %d", int(records.size()));
    return records.value(0);
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a partner named with _data runs once per
// row of that partner's table, and QFETCH reads the row's columns by name and type, so both must
// match what addColumn declared. The class has Q_OBJECT inside a .cpp file, which is why the moc
// output is included at the end.
class TestAdifReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateTime_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("composed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("hhmm") << "20201219"
                              << "1234"
                              << "19/12/2020 12:34" << true;
        // The seconds are dropped: 123456 gives the same 12:34 as 1234.
        QTest::newRow("hhmmss") << "20201219"
                                << "123456"
                                << "19/12/2020 12:34" << true;
        QTest::newRow("midnight") << "20210101"
                                  << "0000"
                                  << "01/01/2021 00:00" << true;
        // Composing does not check its input: an empty date leaves the three date parts empty, and
        // the two slashes still stand before the time. Refusing the result is left to isDateTime.
        QTest::newRow("no date") << ""
                                 << "1234"
                                 << "// 12:34" << false;
        QTest::newRow("month 13") << "20201319"
                                  << "1234"
                                  << "19/13/2020 12:34" << false;
        // Day 31 and month 02 are each within the range of their place, so this row passes only if
        // the date is checked against the calendar.
        QTest::newRow("31 February") << "20210231"
                                     << "1234"
                                     << "31/02/2021 12:34" << false;
        QTest::newRow("hour 25") << "20201219"
                                 << "2534"
                                 << "19/12/2020 25:34" << false;
        // With only two digits the minutes come out empty, which leaves the colon at the end.
        QTest::newRow("short time") << "20201219"
                                    << "12"
                                    << "19/12/2020 12:" << false;
        // The parts are cut by position, not by meaning: the last two characters of 2020121a
        // become the day 1a.
        QTest::newRow("letters") << "2020121a"
                                 << "1234"
                                 << "1a/12/2020 12:34" << false;
    }
    void dateTime()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, composed);
        QFETCH(bool, valid);
        // The two functions are tested as a pair. The composed text is compared even where it is
        // no valid date, then the same text goes to isDateTime, so a row tells which of the two
        // went wrong.
        QCOMPARE(AdifReader::composeDateTime(date, time), composed);
        QCOMPARE(AdifReader::isDateTime(composed), valid);
    }

    void frequency_data()
    {
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("band");
        QTest::addColumn<qlonglong>("hertz"); // -1: not a number
        QTest::newRow("point") << "144.300"
                               << "2m" << qlonglong(144300000);
        // A comma counts as the decimal separator just as a point does, and the trailing zeros
        // change nothing.
        QTest::newRow("comma, six decimals") << "144,300000"
                                             << "2m" << qlonglong(144300000);
        QTest::newRow("50.15") << "50.15"
                               << "6m" << qlonglong(50150000);
        QTest::newRow("whole MHz") << "432"
                                   << "70cm" << qlonglong(432000000);
        // 144.3000006 MHz is 144300000.6 Hz, which rounds up to 144300001. Cutting off the
        // fraction would give 144300000.
        QTest::newRow("sub-hertz rounded") << "144.3000006"
                                           << "2m" << qlonglong(144300001);
        // About 10.4 thousand million hertz does not fit in 32 bits, so the value must stay 64
        // bits wide all the way.
        QTest::newRow("microwave") << "10368.1"
                                   << "3cm" << qlonglong(10368100000);
        QTest::newRow("blanks around") << " 7.050 "
                                       << "40m" << qlonglong(7050000);
        // With no frequency given, the band "2M" in capitals yields 144.3 MHz. The next row shows
        // that the comparison is case-sensitive: "2m" yields 0.
        QTest::newRow("2M without frequency") << ""
                                              << "2M" << qlonglong(144300000);
        QTest::newRow("2m without frequency") << ""
                                              << "2m" << qlonglong(0);
        // An empty frequency is not an error: it gives 0 Hz, and the band 70CM supplies no
        // frequency in its place.
        QTest::newRow("empty") << ""
                               << "70CM" << qlonglong(0);
        // A second separator makes the text no number. It is not taken as a grouping of thousands.
        QTest::newRow("two separators") << "144.300.000"
                                        << "2m" << qlonglong(-1);
        QTest::newRow("letters") << "abc"
                                 << "2m" << qlonglong(-1);
        // A separator without digits is refused, unlike an empty text, which counts as 0.
        QTest::newRow("separator only") << "."
                                        << "2m" << qlonglong(-1);
        QTest::newRow("negative") << "-144.3"
                                  << "2m" << qlonglong(-1);
    }
    void frequency()
    {
        QFETCH(QString, freq);
        QFETCH(QString, band);
        QFETCH(qlonglong, hertz);
        const std::optional<qint64> got = AdifReader::frequencyHertz(freq, band);
        // An empty optional is shown as -1 so that "not a number" stays apart from a real 0. No
        // row expects a negative frequency, so the two cannot be confused.
        QCOMPARE(got.has_value() ? qlonglong(*got) : qlonglong(-1), hertz);
    }

    // Small files as other programs write them, each with the records it must give: call, start,
    // name, what was mended, and whether the record ended.
    void files_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("records");
        // The record that many rows must give in spite of their different layouts. The fourth part
        // is empty because nothing had to be mended.
        const QString ugo = QStringLiteral("IK1AB|19/12/2020 12:34|Ugo||ended");
        QTest::newRow("one field per line")
            << "header "
               "text\n<ADIF_VER:5>3.1.4\n<EOH>\n<CALL:5>IK1AB\n<QSO_DATE:8>20201219\n<TIME_ON:6>123400\n"
               "<NAME:3>Ugo\n<EOR>\n"
            << QStringList{ugo};
        // The second record has no NAME and must come back with an empty one: nothing of the first
        // record may carry over past its <EOR>.
        QTest::newRow("two records on a line")
            << "<CALL:5>IK1AB <QSO_DATE:8>20201219 <TIME_ON:4>1234 <NAME:3>Ugo <EOR> <CALL:4>IK1C "
               "<QSO_DATE:8>20201220 <TIME_ON:4>0800 <EOR>\n"
            << QStringList{ugo, QStringLiteral("IK1C|20/12/2020 08:00|||ended")};
        QTest::newRow("three records on a line")
            << "<CALL:1>A<EOR><CALL:1>B<EOR><CALL:1>C<eor>"
            << QStringList{QStringLiteral("A||||ended"), QStringLiteral("B||||ended"),
                           QStringLiteral("C||||ended")};
        QTest::newRow("mixed-case names")
            << "<Call:5>IK1AB <Qso_Date:8>20201219 <Time_On:4>1234 <nAmE:3>Ugo <Eor>" << QStringList{ugo};
        // The start needs both fields, so it cannot be settled when TIME_ON is met: the date comes
        // later, and on another line.
        QTest::newRow("QSO_DATE after TIME_ON")
            << "<CALL:5>IK1AB <TIME_ON:4>1234 <NAME:3>Ugo\n<QSO_DATE:8>20201219 <EOR>" << QStringList{ugo};
        // Ten characters from the start of the data would be "IK1AB <QSO". The value is ended
        // before the tag instead, its trailing blank is dropped, and the date is still read as a
        // field of its own.
        QTest::newRow("length too long")
            << "<CALL:10>IK1AB <QSO_DATE:8>20201219 <TIME_ON:4>1234 <NAME:3>Ugo <EOR>"
            << QStringList{
                   QStringLiteral("IK1AB|19/12/2020 12:34|Ugo|CALL: its length ran into the next tag|ended")};
        // Without the stop at <EOR>, the 99 characters would swallow the end of this record and
        // the whole of the next one.
        QTest::newRow("length past the end of the record")
            << "<CALL:5>IK1AB <QSO_DATE:8>20201219 <TIME_ON:4>1234 <NAME:99>Ugo <EOR>\n<CALL:4>IK1C <EOR>"
            << QStringList{
                   QStringLiteral("IK1AB|19/12/2020 12:34|Ugo|NAME: its length ran into the next tag|ended"),
                   QStringLiteral("IK1C||||ended")};
        // The declared length is obeyed, so the name is "Ug". The "o" left before the next tag is
        // not added to the value, but it is reported.
        QTest::newRow("length too short")
            << "<CALL:5>IK1AB <QSO_DATE:8>20201219 <TIME_ON:4>1234 <NAME:2>Ugo <EOR>"
            << QStringList{QStringLiteral(
                   "IK1AB|19/12/2020 12:34|Ug|NAME: its length is shorter than its data|ended")};
        // The length is right here: "a <EOR> <CALL:3>X" is 17 characters, and a blank and a real
        // tag follow it. A tag inside the data must therefore not end the value on sight, and no
        // repair is noted.
        QTest::newRow("tag text inside a value")
            << "<CALL:5>IK1AB <QSO_DATE:8>20201219 <TIME_ON:4>1234 <NAME:17>a <EOR> <CALL:3>X <EOR>"
            << QStringList{QStringLiteral("IK1AB|19/12/2020 12:34|a <EOR> <CALL:3>X||ended")};
        // The reader hands over a record without a call like any other. Whether it is usable is
        // for the receiver to decide.
        QTest::newRow("record without a call")
            << "<NAME:3>Ugo <EOR><CALL:5>IK1AB <QSO_DATE:8>20201219 <TIME_ON:4>1234 <NAME:3>Ugo <EOR>"
            << QStringList{QStringLiteral("||Ugo||ended"), ugo};
        // What was read of the last record is not lost: it is handed over when the text ends, with
        // ended left false.
        QTest::newRow("record without an end")
            << "<CALL:5>IK1AB <QSO_DATE:8>20201219 <TIME_ON:4>1234 <NAME:3>Ugo <EOR>\n<CALL:4>IK1C\n"
            << QStringList{ugo, QStringLiteral("IK1C||||cut short")};
        // <world> carries no length and "< 4" never closes, so no field is found and not even an
        // unfinished record may come out.
        QTest::newRow("not ADIF at all") << "hello <world> 3 < 4\n" << QStringList{};
        // The CR LF counts as two characters: a, CR, LF, b and the blank make the 5. Counting a
        // line end as one would shift the end of the value.
        QTest::newRow("value over two lines")
            << "<CALL:5>IK1AB <COMMENT:5>a\r\nb <QSO_DATE:8>20201219 <TIME_ON:4>1234 <NAME:3>Ugo <EOR>"
            << QStringList{ugo};
    }
    void files()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, records);
        QStringList got;
        // Each record becomes one text with its parts joined by bars, and the whole lists are
        // compared, so a missing, extra or misplaced record fails as well as a wrong value.
        for (const AdifRecord& r : AdifReader::readAll(text))
            got << QStringList{r.call, r.timeOn, r.name, r.repairs.join(QLatin1Char(';')),
                               r.ended ? QStringLiteral("ended") : QStringLiteral("cut short")}
                       .join(QLatin1Char('|'));
        QCOMPARE(got, records);
    }

    // The export's own names come back: the contest column and the own locator.
    void ownAndOtherNames()
    {
        // The names are in mixed case, and "comments" is a variant that must land in the same
        // place as COMMENT.
        const AdifRecord r = only(QStringLiteral(
            "<CALL:5>IK1AB <MY_GRIDSQUARE:6>JN44XK <COL_USER_DEFINED_0:4>IAC1 <comments:4>late <EOR>"));
        QCOMPARE(r.myGridsquare, QStringLiteral("JN44XK"));
        // The contest column comes back by its own name, beside ADIF's CONTEST_ID.
        QCOMPARE(r.further.size(), 1);
        // Each entry of further pairs a pointer to a column's description with the value read for
        // it, so the column is checked through that pointer.
        QCOMPARE(QString(r.further.first().first->columnName()), QStringLiteral("COL_USER_DEFINED_0"));
        QCOMPARE(r.further.first().second, QStringLiteral("IAC1"));
        QCOMPARE(r.comment, QStringLiteral("late"));
        QCOMPARE(only(QStringLiteral("<CALL:5>IK1AB <contest_id:7>ARI-40M <EOR>")).contest,
                 QStringLiteral("ARI-40M"));
        QCOMPARE(r.line, 1);
    }

    void linesOfRecords()
    {
        const QList<AdifRecord> records = AdifReader::readAll(
            QStringLiteral("<EOH>\r\n\r\n<CALL:4>IK1A\n<EOR> <CALL:4>IK1B <EOR>\r\n<CALL:4>IK1C <EOR>\r\n"));
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[0].line, 3);
        QCOMPARE(records[1].line, 4);
        QCOMPARE(records[2].line, 5);
    }

    void adxRecords()
    {
        // The sample mixes element names in capitals and small letters, escaped angle brackets
        // that must come back as plain ones, and an APP element with attributes that must not
        // upset the fields around it.
        QByteArray xml(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX><HEADER><ADIF_VER>3.1.4</ADIF_VER></HEADER>\n"
            "<RECORDS><RECORD><CALL>IK1AB</CALL><QSO_DATE>20201219</QSO_DATE><TIME_ON>1234</TIME_ON>"
            "<NAME>Ug&lt;o&gt;</NAME><APP PROGRAMID=\"X\" FIELDNAME=\"Y\" TYPE=\"S\">z</APP></RECORD>\n"
            "<RECORD><call>IK1C</call></RECORD></RECORDS></ADX>\n");
        // QBuffer works on the byte array it is given and does not copy it, so the array must stay
        // alive and unchanged while it is read.
        QBuffer device(&xml);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QList<AdifRecord> records;
        QString error;
        QVERIFY(AdifReader::readXml(
            device, [&](AdifRecord&& r) { records << r; }, &error));
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].call, QStringLiteral("IK1AB"));
        QCOMPARE(records[0].timeOn, QStringLiteral("19/12/2020 12:34"));
        QCOMPARE(records[0].name, QStringLiteral("Ug<o>"));
        QCOMPARE(records[1].call, QStringLiteral("IK1C"));

        // </RECORDS> comes while RECORD is still open, so the XML is not well formed. Reading must
        // fail, yet both the finished record and the one begun are handed over, the latter marked
        // as not ended.
        QByteArray broken("<ADX><RECORDS><RECORD><CALL>IK1AB</CALL></RECORD><RECORD><CALL>X</RECORDS>");
        QBuffer brokenDevice(&broken);
        QVERIFY(brokenDevice.open(QIODevice::ReadOnly));
        // The handler appends to this list, so the two records of the first half must go before
        // the count is checked again.
        records.clear();
        QVERIFY(!AdifReader::readXml(
            brokenDevice, [&](AdifRecord&& r) { records << r; }, &error));
        QCOMPARE(records.size(), 2);
        QVERIFY(!records[1].ended);
        QVERIFY(!error.isEmpty());
    }

    // Text inside a field's child elements is the field's; elements nested without end (a file made
    // to exhaust the stack) are refused with the line, after the records before.
    void adxNesting_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("read");
        QTest::newRow("one child") << 1 << "a0b" << true;
        // The last depth that is accepted: a field has room for kDeepestXml - 1 elements nested
        // inside it, and the next row, one deeper, is refused.
        QTest::newRow("as deep as allowed")
            << AdifReader::kDeepestXml - 1
            << "a" + QString(AdifReader::kDeepestXml - 1, QLatin1Char('0')) + "b" << true;
        QTest::newRow("one deeper") << AdifReader::kDeepestXml << QString() << false;
        QTest::newRow("60000 deep") << 60000 << QString() << false;
    }
    void adxNesting()
    {
        QFETCH(int, depth);
        QFETCH(QString, comment);
        QFETCH(bool, read);
        QByteArray xml("<?xml version=\"1.0\"?>\n<ADX><RECORDS><RECORD><CALL>IK1AB</CALL></RECORD>\n"
                       "<RECORD><CALL>IK1C</CALL><COMMENT>a");
        // Each level opens an element and adds one "0". Depth 2 gives a<B>0<B>0b</B></B>, whose
        // text is a00b, so the expected comment shows that no level's text was lost.
        xml += QByteArray("<B>0").repeated(depth) + "b" + QByteArray("</B>").repeated(depth);
        xml += "</COMMENT></RECORD></RECORDS></ADX>\n";
        QBuffer device(&xml);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QList<AdifRecord> records;
        QString error;
        QCOMPARE(AdifReader::readXml(
                     device, [&](AdifRecord&& r) { records << r; }, &error),
                 read);
        // Two records come out in both cases. When the nesting is refused, the second is still
        // handed over, but as not ended.
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].call, QStringLiteral("IK1AB"));
        if (read) {
            QCOMPARE(records[1].comment, comment);
            QVERIFY(records[1].ended);
        } else {
            QVERIFY(!records[1].ended);
            QCOMPARE(error, QStringLiteral("line 3: elements nested deeper than %1 inside the field COMMENT")
                                .arg(AdifReader::kDeepestXml));
        }
    }

    void adxValueTooLong()
    {
        QByteArray xml("<ADX><RECORDS><RECORD><CALL>IK1AB</CALL><COMMENT>");
        // Against a limit of 1000, the comment of 3000 characters is too long and the QTH of 300
        // fits. The QTH comes after the refused value, so it shows that reading goes on past it.
        xml += QByteArray(3000, 'x') + "</COMMENT><QTH>" + QByteArray(300, 'q') +
               "</QTH></RECORD></RECORDS></ADX>";
        QBuffer device(&xml);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QList<AdifRecord> records;
        QString error;
        // A value over the limit does not fail the file: readXml still returns true, and the
        // refusal is noted in the record it belongs to.
        QVERIFY(AdifReader::readXml(
            device, [&](AdifRecord&& r) { records << r; }, &error, 1000));
        QCOMPARE(records.size(), 1);
        // The value is left empty, not cut to its first 1000 characters.
        QCOMPARE(records[0].comment, QString());
        QCOMPARE(records[0].qth, QString(300, QLatin1Char('q')));
        QCOMPARE(records[0].refused,
                 QStringLiteral("COMMENT: longer than the 1000 characters a value may have"));
    }

    // One text, comment or attribute without end: the XML reader would hold it whole, so the file is
    // read only so far past the last element, and refused there with the line.
    void adxPieceWithoutEnd_data()
    {
        QTest::addColumn<QByteArray>("piece");
        QTest::newRow("text") << "<COMMENT>" + QByteArray(200000, 'x') + "</COMMENT>";
        QTest::newRow("comment") << "<!--" + QByteArray(200000, 'x') + "-->";
        QTest::newRow("attribute") << "<APP A=\"" + QByteArray(200000, 'x') + "\">y</APP>";
        // The limit counts bytes of the file, not characters of the text: 40000 references are
        // only 40000 letters, but at 6 bytes each they take 240000 bytes.
        QTest::newRow("text with references")
            << "<COMMENT>" + QByteArray("&#x41;").repeated(40000) + "</COMMENT>";
    }
    void adxPieceWithoutEnd()
    {
        QFETCH(QByteArray, piece);
        QByteArray xml("<ADX><RECORDS><RECORD><CALL>IK1AB</CALL></RECORD>\n<RECORD><CALL>IK1C</CALL>");
        xml += piece + "</RECORD></RECORDS></ADX>";
        QBuffer device(&xml);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QList<AdifRecord> records;
        QString error;
        QVERIFY(!AdifReader::readXml(
            device, [&](AdifRecord&& r) { records << r; }, &error, 1000));
        QCOMPARE(error, QStringLiteral("line 2: more than 75536 bytes without a break between two elements"));
        // The second record was already begun with its CALL when the limit was met, so it is
        // handed over as not ended.
        QCOMPARE(records.size(), 2);
        QVERIFY(records[0].ended);
        QVERIFY(!records[1].ended);
    }

    // A value longer than the reader holds: a field the import reads makes its record refused (never
    // cut silently); a declared length past the longest value ends at a following tag; lines go on
    // being counted through what is passed over.
    void valuesLongerThanTheReaderHolds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("records");
        const QString many = QStringLiteral("ab\r\n").repeated(500); // 2000 characters, 500 lines
        // The next record's line proves that the 500 line ends inside the refused value were
        // counted: 1 + 500, and one more after the <EOR>, make 502.
        QTest::newRow("a read field, its length right")
            << "<CALL:3>IK1 <COMMENT:2000>" + many + " <NAME:2>Ug <EOR>\r\n<CALL:3>IK2 <EOR>"
            << QStringList{
                   QStringLiteral("1|IK1||Ug||COMMENT: longer than the 1000 characters a value may have"),
                   QStringLiteral("502|IK2||||")};
        // The same length in a field the import does not use costs nothing but the field: the
        // refusal stays empty and the record is good.
        QTest::newRow("a field the import does not read")
            << "<CALL:3>IK1 <APP_X_NOTES:2000>" + many + " <NAME:2>Ug <EOR>\r\n<CALL:3>IK2 <EOR>"
            << QStringList{QStringLiteral("1|IK1||Ug||"), QStringLiteral("502|IK2||||")};
        // 2147483648 is one more than a signed 32-bit integer can hold, so the declared length
        // must survive being read as a number. The next tag comes well within 1000 characters, so
        // this is mended like any length that is too long.
        QTest::newRow("a huge length, a tag within the longest value")
            << "<CALL:3>IK1 <COMMENT:2147483648>abc\r\nd <NAME:2>Ug <EOR>\r\n<CALL:3>IK2 <EOR>"
            << QStringList{QStringLiteral("1|IK1|abc\r\nd|Ug|COMMENT: its length ran into the next tag|"),
                           QStringLiteral("3|IK2||||")};
        // Here the next tag comes only after 2000 characters, past the limit. The comment is
        // refused, but the skipping still stops at that tag, so the name and the next record are
        // read.
        QTest::newRow("a huge length, the tag far")
            << "<CALL:3>IK1 <COMMENT:2147483648>" + many + "<NAME:2>Ug <EOR>\r\n<CALL:3>IK2 <EOR>"
            << QStringList{
                   QStringLiteral("1|IK1||Ug||COMMENT: longer than the 1000 characters a value may have"),
                   QStringLiteral("502|IK2||||")};
        // No tag ever ends the value, so the record comes out only through finish, and the refusal
        // must not be lost on the way.
        QTest::newRow("a huge length, no tag after")
            << "<CALL:3>IK1 <COMMENT:2147483648>" + many
            << QStringList{
                   QStringLiteral("1|IK1||||COMMENT: longer than the 1000 characters a value may have")};
        // The limit itself is allowed: exactly 1000 characters are kept whole, with the line end
        // that closes them.
        QTest::newRow("as long as the reader holds")
            << "<CALL:3>IK1 <COMMENT:1000>" + many.left(1000) + " <EOR>"
            << QStringList{"1|IK1|" + many.left(1000) + "|||"};
    }
    void valuesLongerThanTheReaderHolds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, records);
        // Pieces of one character cut every tag, length and CR LF apart, while the last size gives
        // the text whole. The records must not depend on it.
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(4096), text.size()}) {
            AdifReader reader(false, 1000);
            QStringList got;
            const AdifReader::RecordHandler take = [&](AdifRecord&& r) {
                got << QStringList{QString::number(r.line),          r.call,   r.comment, r.name,
                                   r.repairs.join(QLatin1Char(';')), r.refused}
                           .join(QLatin1Char('|'));
            };
            for (qsizetype at = 0; at < text.size(); at += piece)
                reader.feed(QStringView(text).sliced(at, std::min(piece, text.size() - at)), take);
            // Needed after the last piece: only here does the reader learn that no more text
            // comes, and it hands over a record still open.
            reader.finish(take);
            QCOMPARE(got, records);
            // What is held may reach one longest value, one piece and 300 characters more. A
            // reader that collected the whole of a skipped value would break this with the small
            // pieces.
            QVERIFY2(reader.mostHeld() <= 1000 + 300 + piece, qPrintable(QString::number(reader.mostHeld())));
        }
    }

    // The default longest value: a correct value of many lines beyond it was once cut silently.
    void correctValueOverAMebibyteIsNamed()
    {
        // Each line has 16 characters, so 1048576 / 16 + 1 = 65537 lines make 1048592 characters,
        // 16 over the limit. The declared length is right, so the only fault is the size.
        const QString value =
            QStringLiteral("0123456789abcde\n").repeated(AdifReader::kLongestValue / 16 + 1);
        const QList<AdifRecord> records = AdifReader::readAll(
            QStringLiteral("<CALL:3>IK1 <COMMENT:%1>").arg(value.size()) + value + QStringLiteral("<EOR>"));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].comment, QString());
        QCOMPARE(records[0].refused,
                 QStringLiteral("COMMENT: longer than the 1048576 characters a value may have"));
        // Cut to exactly the limit, the value must come back complete.
        const QString fits = value.left(AdifReader::kLongestValue);
        QCOMPARE(AdifReader::readAll(QStringLiteral("<CALL:3>IK1 <COMMENT:%1>").arg(fits.size()) + fits +
                                     QStringLiteral("<EOR>"))
                     .value(0)
                     .comment,
                 fits);
    }

    // A file of a few megabytes without a line end, of zero bytes, or of one value that never
    // ends: the reader holds about one piece whatever the file.
    void heldTextStaysBounded_data()
    {
        QTest::addColumn<QString>("text");
        // 4194304 characters, many times what the reader may hold at once.
        const qsizetype size = 4 << 20;
        QTest::newRow("free text, no line end") << QString(size, QLatin1Char('x'));
        QTest::newRow("zero characters") << QString(size, QChar(0));
        // The record is 28 characters long, so size / 28 repeats come to about the full size.
        QTest::newRow("records, no line end")
            << QStringLiteral("<CALL:3>IK1 <NAME:2>Ug <EOR>").repeated(size / 28);
        QTest::newRow("one value past the longest")
            << QStringLiteral("<CALL:3>IK1 <COMMENT:2147483648>") + QString(size, QLatin1Char('y'));
        // Marks that open or seem to open tags without ever completing one: waiting for the end of
        // each must not make the held text grow.
        QTest::newRow("lone marks") << QStringLiteral("<<>>:<A:").repeated(size / 8);
    }
    void heldTextStaysBounded()
    {
        QFETCH(QString, text);
        const qsizetype piece = 64 * 1024;
        const qsizetype longest = 256 * 1024;
        AdifReader reader(false, longest);
        qint64 records = 0;
        const AdifReader::RecordHandler take = [&](AdifRecord&&) { ++records; };
        for (qsizetype at = 0; at < text.size(); at += piece)
            reader.feed(QStringView(text).sliced(at, std::min(piece, text.size() - at)), take);
        reader.finish(take);
        // The bound is 262144 + 65536 + 1024 = 328704 characters, less than a tenth of the text.
        QVERIFY2(reader.mostHeld() <= longest + piece + 1024, qPrintable(QString::number(reader.mostHeld())));
        // None of the texts contains a line end, so the count must still be 1 after all of them.
        QCOMPARE(reader.lineReached(), 1);
    }

    void ownExportIsKnownByItsHeader()
    {
        // The free text before the first tag is what decides. The next check has the same
        // PROGRAMID but no such text and is not taken as an own export, and the last one names
        // another program.
        QVERIFY(AdifReader::isOwnExport("ADIF export from Orvalog ver.1.0.0 [ x ]\r\nLog generated\r\n\r\n"
                                        "<ADIF_VER:4>1.00\r\n<PROGRAMID:7>Orvalog\r\n",
                                        QStringLiteral("Orvalog")));
        QVERIFY(!AdifReader::isOwnExport("<ADIF_VER:4>1.00 <PROGRAMID:7>Orvalog <EOH>",
                                         QStringLiteral("Orvalog")));
        QVERIFY(!AdifReader::isOwnExport("ADIF export from OtherLog ver.1 <PROGRAMID:8>OtherLog",
                                         QStringLiteral("Orvalog")));
    }

    void typeIndicatorAndBlanksKept()
    {
        // The type letter after the length is passed over. The 9 characters of the QTH are a
        // blank, Cuneo, two blanks and x: blanks covered by a right length belong to the value and
        // are not trimmed.
        const AdifRecord r = only(QStringLiteral("<CALL:6:S>IK1ABC<QTH:9:S> Cuneo  x<EOR>"));
        QCOMPARE(r.call, QStringLiteral("IK1ABC"));
        QCOMPARE(r.qth, QStringLiteral(" Cuneo  x"));
    }

    void emptyLengthTextGivesEmptyData()
    {
        // A missing number counts as length 0. The "Ugo" that follows is passed over and does not
        // end up in the name.
        const AdifRecord r = only(QStringLiteral("<CALL:5>IK1AB <NAME:>Ugo <EOR>"));
        QCOMPARE(r.name, QString());
    }

    // A ">" seen before any "<" (free text, or data) marks no tag end, so the next tag is still read.
    void strayMarksDoNotEatTheNextTag()
    {
        // The header has marks in free text and HTML-like tags without a length. In the record, "a
        // > b" and "x<y " have marks inside their data, covered by right lengths. The QTH's 4
        // characters include the first of the two blanks, so that one is kept.
        const QList<AdifRecord> records = AdifReader::readAll(QStringLiteral(
            "Exported -> by <b>SomeLog</b> 3 > 2 <ADIF_VER:5>3.1.0 <EOH>\n"
            "<CALL:5>IK1AB <COMMENT:5>a > b <NAME:3>Ugo <QTH:4>x<y  <GRIDSQUARE:6>JN44XK <EOR>\n"));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].comment, QStringLiteral("a > b"));
        QCOMPARE(records[0].name, QStringLiteral("Ugo"));
        QCOMPARE(records[0].qth, QStringLiteral("x<y "));
        QCOMPARE(records[0].gridsquare, QStringLiteral("JN44XK"));
    }

    void lineEnds()
    {
        // CR LF, LF and CR alone each end one line. Counting the CR LF twice, or missing the lone
        // CR, would give the fourth record another number.
        const QList<AdifRecord> records = AdifReader::readAll(
            QStringLiteral("<CALL:3>IK1 <EOR>\r\n<CALL:3>IK2 <EOR>\n<CALL:3>IK3 <EOR>\r<CALL:3>IK4 <EOR>"));
        QCOMPARE(records.size(), 4);
        QCOMPARE(records[3].line, 4);
    }

    // A UTF-8 file's lengths count characters; where they plainly count bytes (counted in characters
    // the data would run into the next tag), bytes are used.
    // The first reading for the duplicate question makes only the key fields into text; every other
    // field is still read past by the whole reading's rules, so the keys come out the same, the text
    // given in pieces of any size.
    void keysOnlyReadingFindsTheSameKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<int>("longest"); // the longest value the readers hold
        const int usual = int(AdifReader::kLongestValue);
        QTest::newRow("usual records")
            << "<EOH>\n<CALL:5>IK1AB <QSO_DATE:8>20201219 <TIME_ON:4>1234 <BAND:3>20M <MODE:3>SSB "
               "<NAME:3>Ugo "
               "<EOR>\n<call:4>ik1c <qso_date:8>20201220 <time_on:6>080000 <band:2>2m <mode:2>CW <eor>\n"
            << false << usual;
        QTest::newRow("a header field named like a key field")
            << "<CALL:4>HEAD <EOH><CALL:5>IK1AB <EOR>" << false << usual;
        QTest::newRow("a field read twice: the later value")
            << "<CALL:5>IK1AB <BAND:3>20M <CALL:5>IK1CD <BAND:3>40M <EOR>" << false << usual;
        // The 99 characters would cover the date and the time, so the search for the next tag must
        // also work in data that is passed over.
        QTest::newRow("an unread field's length into the next tag")
            << "<CALL:5>IK1AB <NAME:99>Ugo <QSO_DATE:8>20201219 <TIME_ON:4>1234 <EOR>" << false << usual;
        // Leftover data is tested on both kinds of field: "go" after the unread name, and "8"
        // after the mode, which is read as "FT".
        QTest::newRow("an unread field's length too short")
            << "<NAME:1>Ugo <CALL:5>IK1AB <MODE:2>FT8 <EOR>" << false << usual;
        // If passing over the comment meant looking for the next tag, the <EOR> inside it would
        // end the record and X would become the call.
        QTest::newRow("tag text inside an unread value")
            << "<COMMENT:17>a <EOR> <CALL:3>X <CALL:5>IK1AB <EOR><CALL:1>Y<EOR>" << false << usual;
        // The name's 40 characters never arrive, so only finish can settle the value and the
        // record around it.
        QTest::newRow("a length past the end of the file")
            << "<CALL:5>IK1AB <QSO_DATE:8>20201219 <TIME_ON:4>1234 <EOR><CALL:4>IK1C <NAME:40>Ugo" << false
            << usual;
        QTest::newRow("a key field's length past the end of the file")
            << "<NAME:3>Ugo <CALL:40>IK1C" << false << usual;
        QTest::newRow("a tag cut by the end of the file")
            << "<CALL:4>IK1C <EOR><CALL:4>IK1D <BAN" << false << usual;
        // "Forlì" has 5 characters but 6 bytes in UTF-8. Six characters would take the "<" of the
        // next tag and lose the call, so the rule about bytes must hold for fields that are passed
        // over too.
        QTest::newRow("UTF-8, an unread field counted in bytes")
            << "<QTH:6>Forlì<CALL:3>IK1<BAND:3>20M<EOR>" << true << usual;
        QTest::newRow("UTF-8, an unread field counted in characters")
            << "<QTH:5>Forlì <CALL:3>IK1 <NAME:7>Città 2 <BAND:3>20M <EOR>" << true << usual;
        QTest::newRow("UTF-8, a call counted in bytes")
            << "<CALL:6>IKè1A <MODE:3>SSB <EOR>\n<CALL:5>IKè1A <MODE:3>SSB <EOR>" << true << usual;
        // The same text without the UTF-8 flag: byte counting is not open to the reader, so the
        // length has to be handled as one that runs into the next tag.
        QTest::newRow("the same bytes as Windows-1252")
            << "<QTH:6>Forlì<CALL:3>IK1<BAND:3>20M<EOR>" << false << usual;
        // The reader holds 8 characters here. The unread comment of 30 must cause no refusal, and
        // the band after it must still be found.
        QTest::newRow("an unread value longer than the reader holds")
            << "<CALL:5>IK1AB <COMMENT:30>" + QString(30, QLatin1Char('x')) + " <BAND:3>20M <EOR>" << false
            << 8;
        // A key field over the limit is refused in both readings with the same words, which the
        // comparison includes.
        QTest::newRow("a key value longer than the reader holds")
            << "<BAND:3>20M <CALL:20>" + QString(20, QLatin1Char('K')) + " <MODE:2>CW <EOR><CALL:2>K1<EOR>"
            << false << 8;
        QTest::newRow("a huge length, a tag within the longest value")
            << "<NOTES:99999999>abc <CALL:5>IK1AB <EOR>" << false << 8;
    }
    void keysOnlyReadingFindsTheSameKeys()
    {
        QFETCH(QString, text);
        QFETCH(bool, utf8);
        QFETCH(int, longest);
        // The raw date and time are compared beside the composed start, and the refusal and the
        // end mark too, so both readings must agree on more than the final keys.
        const auto keys = [](const AdifRecord& r) {
            return QStringList{QString::number(r.line),
                               r.call,
                               r.date,
                               r.timeOnData,
                               r.timeOn,
                               r.band,
                               r.mode,
                               r.refused,
                               r.ended ? QStringLiteral("ended") : QStringLiteral("cut short")}
                .join(QLatin1Char('|'));
        };
        // The expected keys come from a full reading of the text in one piece. One comparison then
        // covers both differences at once: keys only, and small pieces.
        QStringList whole;
        {
            AdifReader reader(utf8, longest);
            const AdifReader::RecordHandler take = [&](AdifRecord&& r) { whole << keys(r); };
            reader.feed(text, take);
            reader.finish(take);
        }
        // Without this, two readings that both found nothing would agree and the test would pass.
        QVERIFY(!whole.isEmpty());
        for (qsizetype piece = 1; piece <= 9; ++piece) {
            AdifReader reader(utf8, longest);
            // Called before the first piece, so that the whole text is read in this manner.
            reader.readKeysOnly();
            QStringList got;
            const AdifReader::RecordHandler take = [&](AdifRecord&& r) {
                // On failure QVERIFY returns from this lambda only, not from the test. The record
                // is then missing from got, so the comparison below fails as well.
                QVERIFY(r.name.isEmpty() && r.qth.isEmpty() && r.comment.isEmpty() && r.further.isEmpty());
                got << keys(r);
            };
            for (qsizetype at = 0; at < text.size(); at += piece)
                reader.feed(QStringView(text).sliced(at, std::min(piece, text.size() - at)), take);
            reader.finish(take);
            QCOMPARE(got, whole);
        }
    }

    void utf8Lengths_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("qth");
        QTest::addColumn<QString>("name");
        QTest::newRow("characters") << "<CALL:3>IK1 <QTH:5>Forlì <NAME:5>Città <EOR>"
                                    << "Forlì"
                                    << "Città";
        // Six characters would be "Forlì" and the blank before the next tag. Six bytes end exactly
        // at the ì, so the blank must not become part of the value.
        QTest::newRow("bytes") << "<CALL:3>IK1 <QTH:6>Forlì <NAME:6>Città <EOR>"
                               << "Forlì"
                               << "Città";
        // With no blank between them, six characters would take the "<" of the next tag.
        QTest::newRow("bytes, no blanks") << "<CALL:3>IK1<QTH:6>Forlì<NAME:6>Città<EOR>"
                                          << "Forlì"
                                          << "Città";
        // The test adds a line end after this text, so the sixth character would be that line end.
        QTest::newRow("bytes at line end") << "<CALL:3>IK1 <QTH:6>Forlì"
                                           << "Forlì"
                                           << "";
        // "Forlì1" is 6 characters and 7 bytes. The data goes on after the accent, so counting
        // bytes would lose the 1.
        QTest::newRow("characters, data goes on") << "<CALL:3>IK1 <QTH:6>Forlì1 <NAME:7>Città 2 <EOR>"
                                                  << "Forlì1"
                                                  << "Città 2";
        // 13 characters but 15 bytes: counted in bytes the value would end at "Città è bel".
        QTest::newRow("two accents, characters") << "<CALL:3>IK1 <QTH:13>Città è bella <EOR>"
                                                 << "Città è bella"
                                                 << "";
    }
    void utf8Lengths()
    {
        QFETCH(QString, line);
        QFETCH(QString, qth);
        QFETCH(QString, name);
        // Several rows already end with <EOR>. The second one added here closes nothing, so it
        // must not give an empty record, and the count stays 1.
        const QList<AdifRecord> records = AdifReader::readAll(line + QStringLiteral("\n<EOR>"), true);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].qth, qth);
        QCOMPARE(records[0].name, name);
    }

    void charactersOnlyInWindows1252Files()
    {
        // The same data as in the UTF-8 rows, but the flag is off by default. The length is taken
        // as characters, so the sixth, the blank, stays in the value.
        const QList<AdifRecord> records =
            AdifReader::readAll(QStringLiteral("<CALL:3>IK1 <QTH:6>Forlì <EOR>"));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].qth, QStringLiteral("Forlì "));
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        // Plain ASCII is valid UTF-8 too, so it is reported as UTF-8.
        QTest::newRow("ascii") << QByteArray("<CALL:3>IK1") << "<CALL:3>IK1" << true;
        QTest::newRow("utf-8") << QByteArray("Forl\xC3\xAC") << "Forlì" << true;
        // The literal is split after the mark because F is a hex digit: written together, \xBFF
        // would be read as one escape. The mark itself must not appear in the text.
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF"
                                                       "Forl\xC3\xAC")
                                         << "Forlì" << true;
        QTest::newRow("windows-1252") << QByteArray("Forl\xEC \x80 \x93x\x94") << "Forlì € “x”" << false;
        // Neither 0x81 nor the final 0xE0 can stand like this in UTF-8, so the file is taken as
        // Windows-1252, where 0x81 keeps its own value.
        QTest::newRow("undefined byte") << QByteArray("a\x81z\xE0") << "a\u0081zà" << false;
        // The size is given because the data contains zero bytes, at which a QByteArray made from
        // a plain literal would stop. A UTF-16 file is not reported as UTF-8, so its lengths are
        // never taken as bytes.
        QTest::newRow("utf-16") << QByteArray("\xFF\xFE"
                                              "F\0\xEC\0",
                                              6)
                                << "Fì" << false;
    }
    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, utf8);
        const AdifText decoded = AdifReader::decode(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.utf8, utf8);
    }

    // Windows-1252 differs from Latin-1 in 0x80..0x9F alone; the five bytes it leaves undefined keep
    // their own value.
    void windows1252Bytes_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        // The table takes both edges of the special range (0x7F and 0x80, 0x9F and 0xA0), the five
        // undefined bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, and a few bytes from either side of the
        // range.
        const QList<QPair<int, int>> table{
            {0x01, 0x0001}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A},
            {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x9D, 0x009D}, {0x9E, 0x017E},
            {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE8, 0x00E8}, {0xFF, 0x00FF},
        };
        for (const auto& [byte, unicode] : table)
            QTest::addRow("0x%02X", byte) << byte << unicode;
    }
    void windows1252Bytes()
    {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        // Alone, and among other bytes: the decoding may take plain ASCII in long runs.
        QCOMPARE(Cp1252::decode(QByteArray(1, char(byte))), QString(QChar(unicode)));
        // The byte stands at offset 37, which is no multiple of 2, 4, 8 or 16, so it falls inside
        // a block for a decoder working in such steps, with ASCII on both sides.
        const QByteArray run = QByteArray(37, 'a') + char(byte) + QByteArray(29, 'z');
        QCOMPARE(Cp1252::decode(run),
                 QString(37, QLatin1Char('a')) + QChar(unicode) + QString(29, QLatin1Char('z')));
    }

    // The import reads a file a piece at a time: whatever the pieces, it must see the encoding and the
    // text that the whole file gives, with a character or a CR LF split between two pieces, and read
    // the same records with the same lines.
    void piecesGiveTheTextOfTheWholeFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pieceSize");
        // The UTF-16 entries give their size because they contain zero bytes. The first has 13
        // bytes, an odd number, so it ends in half a character. The overlong and surrogate entries
        // look like UTF-8 but are not valid, and must be told apart in pieces as in the whole.
        const QList<QPair<const char*, QByteArray>> files{
            {"CR LF", "<CALL:3>IK1 <EOR>\r\n<CALL:3>IK2 <EOR>\r\n"},
            {"CR alone", "a\rb\r\rc<CALL:1>A<EOR>"},
            {"LF alone", "a\n\nb\n<CALL:1>A\n<EOR>"},
            {"no line end", "abc"},
            {"empty", ""},
            {"a line end alone", "\n"},
            {"CR then LF far apart", "a\r\r\n\n<CALL:1>A<EOR>"},
            {"utf-8 with mark", "\xEF\xBB\xBF<CALL:3>IK1\r\nForl\xC3\xAC\r\n"},
            {"utf-8 with two marks", "\xEF\xBB\xBF\xEF\xBB\xBFx\n"},
            {"utf-8 of four bytes", "a\xF0\x9F\x98\x80"
                                    "b\r\n\xE2\x82\xAC\r"},
            {"utf-8 lengths in bytes", "<CALL:3>IK1\r\n<QTH:6>Forl\xC3\xAC <NAME:6>Citt\xC3\xA0<EOR>"},
            {"windows-1252 late", "abc\r\ndef\r\nForl\xEC\r\n"},
            {"utf-8 cut short at the end", "ab\r\nc\xC3"},
            {"utf-8 overlong", "ab\xC0\x80"},
            {"utf-8 surrogate", "a\xED\xA0\x80z"},
            {"a value over lines",
             "<CALL:3>IK1 <COMMENT:9>a\r\nb\r\nc\r\n <NAME:2>Ug <EOR>\r\n<CALL:1>B<EOR>"},
            {"a length past the data",
             "<CALL:3>IK1 <COMMENT:99>a\r\nb\r\n<NAME:2>Ug <EOR>\n<CALL:1>B\n<EOR>"},
            {"a tag cut by the pieces", "<CALL:3>IK1 <QSO_DATE:8>20201219 <TIME_ON:4>1234<EOR>"},
            {"utf-16 little end first", QByteArray("\xFF\xFE"
                                                   "a\0\r\0\n\0b\0\xE8\0!",
                                                   13)},
            {"utf-16 big end first", QByteArray("\xFE\xFF\0a\0\n\0b", 8)},
        };
        for (const auto& [name, bytes] : files) {
            // In pieces of one byte every multi-byte character and every CR LF is split. The
            // larger sizes put the cuts in other places, and 64 takes many of the files in one
            // piece.
            for (int size : {1, 2, 3, 5, 64})
                QTest::addRow("%s, pieces of %d", name, size) << bytes << size;
        }
    }
    void piecesGiveTheTextOfTheWholeFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pieceSize);
        const AdifText whole = AdifReader::decode(bytes);
        auto describe = [](const AdifRecord& r) {
            return QStringLiteral("%1:%2|%3|%4|%5|%6")
                .arg(r.line)
                .arg(r.call, r.comment, r.qth, r.name, r.repairs.join(QLatin1Char(';')));
        };
        QStringList expected;
        for (const AdifRecord& r : AdifReader::readAll(whole.text, whole.utf8))
            expected << describe(r);

        // The encoding is found in a first pass of its own, which may stop as soon as it is
        // decided. For the empty file the loop never runs, and encoding() must still agree with
        // decode.
        AdifEncodingCheck check;
        for (qsizetype at = 0; at < bytes.size() && !check.decided(); at += pieceSize)
            check.feed(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(pieceSize, bytes.size() - at)));
        QCOMPARE(check.encoding() == AdifEncoding::Utf8, whole.utf8);

        // The second pass starts again at the first byte, since the decoder can only be made once
        // the encoding is known. The reader needs the UTF-8 flag as well, for its rule about
        // lengths in bytes.
        AdifTextDecoder decoder(check.encoding());
        AdifReader reader(whole.utf8);
        QString text;
        QStringList records;
        const AdifReader::RecordHandler take = [&](AdifRecord&& r) { records << describe(r); };
        // Decoder and reader are chained: every stretch of decoded text goes straight into the
        // reader, and a copy is collected to compare with the whole text.
        const AdifTextDecoder::TextHandler feed = [&](QStringView t) {
            text += t;
            reader.feed(t, take);
        };
        for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
            decoder.feed(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(pieceSize, bytes.size() - at)),
                         feed);
        reader.finish(take);
        QCOMPARE(text, whole.text);
        QCOMPARE(records, expected);
        QCOMPARE(reader.lineReached(),
                 int(whole.text.count(QLatin1Char('\n')) + whole.text.count(QLatin1Char('\r')) -
                     whole.text.count(QStringLiteral("\r\n")) + 1));
    }

    // Files of a few megabytes: the choice between UTF-8 and Windows-1252 rests on every byte, and
    // characters of two and three bytes fall across every boundary the decoding may work in.
    void decodingLargeFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        const int count = 1 << 20;
        for (const QString& unit : {QStringLiteral("ì"), QStringLiteral("€")}) {
            // Leads of 0, 1 and 2 bytes shift the characters. For the three-byte € this covers
            // each position a fixed boundary can have within a character, and for the two-byte ì
            // both.
            for (const QString& lead : {QString(), QStringLiteral("a"), QStringLiteral("ab")}) {
                const QString text = lead + unit.repeated(count);
                QTest::addRow("utf-8 %s after %d", qPrintable(unit), int(lead.size()))
                    << text.toUtf8() << text << true;
            }
        }
        const QByteArray ascii(3 << 20, 'x');
        // After 3 MiB of ASCII the last byte alone rules out UTF-8, so an answer given before the
        // end would be wrong.
        QTest::newRow("one windows-1252 byte at the end")
            << ascii + "\xE8" << QString::fromLatin1(ascii) + QStringLiteral("è") << false;
        QTest::newRow("one windows-1252 byte at the start")
            << "\x80" + ascii << QStringLiteral("€") + QString::fromLatin1(ascii) << false;
        // The zero byte is left out. The expected text is built by decoding each byte on its own,
        // which shows that a byte's meaning depends neither on its neighbours nor on how far in it
        // stands.
        QByteArray all;
        for (int i = 1; i < 256; ++i)
            all += char(i);
        QString allText;
        for (int i = 1; i < 256; ++i)
            allText += Cp1252::decode(QByteArray(1, char(i)));
        QTest::newRow("every byte, far in") << ascii + all << QString::fromLatin1(ascii) + allText << false;
    }
    void decodingLargeFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, utf8);
        const AdifText decoded = AdifReader::decode(bytes);
        QCOMPARE(decoded.utf8, utf8);
        // QVERIFY keeps texts of millions of characters out of the failure message.
        QVERIFY(decoded.text == text);
    }
};
ORVALOG_TEST(TestAdifReader)

#include "tst_AdifReader.moc"
