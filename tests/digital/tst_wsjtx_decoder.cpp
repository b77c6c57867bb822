/*
 * Takes contacts along the two steps from a WSJT-X datagram to a logbook row. The first test class
 * hands byte arrays to Wsjtx::decode() and looks at the fault, the schema and the optional
 * payloads of the message that comes back. The second turns a decoded contact or an ADIF record
 * into a WsjtxContact, and that into the column values of a row. Several bad datagrams are a good
 * one cut short or patched at fixed byte offsets, so those tests depend on the byte layout of a
 * default Logged contact.
 */
#include "WsjtxDatagrams.h"
#include "support/TestMain.h"

#include "core/AmateurBands.h"
#include "digital/WsjtxContact.h"
#include "digital/WsjtxMessage.h"

#include <QTest>

using namespace wsjtxdatagrams;
using Wsjtx::Fault;

// Fault travels through QTest's data table as a meta-type, in addColumn<Fault>() and QFETCH. The
// macro has to stand at global scope and before the first such use, hence its place ahead of the
// unnamed namespace.
Q_DECLARE_METATYPE(Wsjtx::Fault)

namespace {

// Gives the text of the first entry whose column name matches, whatever its case. Numbers come
// back as text too, since the value goes through QVariant::toString().
QString valueOf(const QList<ColumnValue>& values, const char* column)
{
    for (const ColumnValue& v : values)
        if (v.first.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return v.second.toString();
    // The marker keeps a column that is not in the list apart from one that is there with an empty
    // value: COL_SUBMODE is expected to be absent for MSK144, while COL_GRIDSQUARE is expected to
    // be present and empty when the locator is unknown.
    return QStringLiteral("<absent>");
}

// Overwrites the four length bytes at the given offset and leaves the size of the datagram as it
// was, so the stated length no longer agrees with the bytes that follow. The array is taken by
// value, so the caller's good datagram can be used again for the next row. The offset plus 3 must
// lie inside the array.
QByteArray withLength(QByteArray bytes, qsizetype at, quint32 length)
{
    // Big-endian, highest byte first: 4000 is 0x00000fa0, so the shifts by 24, 16, 8 and 0 give 00
    // 00 0f a0.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((length >> (24 - 8 * i)) & 0xff);
    return bytes;
}

} // namespace

class TestWsjtxDecoder : public QObject {
    Q_OBJECT
private slots:
    void qsoLoggedIsReadFieldByField()
    {
        // The fields set here are given values of their own so that two neighbouring texts read in
        // the wrong order would show up as a mismatch.
        Logged q;
        q.operatorCall = QStringLiteral("QQ0OPR");
        q.exchangeSent = QStringLiteral("570012 JN44XK");
        q.exchangeReceived = QStringLiteral("590034 JN45AB");
        // The umlaut takes two bytes in UTF-8, so this name is 6 characters but 7 bytes long. A
        // decoder that took the length for a count of characters would lose its place in all that
        // follows.
        q.name = QStringLiteral("Jürgen");
        const Wsjtx::Message m = Wsjtx::decode(qsoLogged(q));
        QVERIFY(m.ok());
        QCOMPARE(m.schema, 3u);
        QCOMPARE(m.type, Wsjtx::MessageType::QsoLogged);
        QCOMPARE(m.id, QStringLiteral("WSJT-X"));
        // The payload is optional, so it is checked before the reference below is taken from it.
        QVERIFY(m.qsoLogged);
        const Wsjtx::QsoLogged& d = *m.qsoLogged;
        QCOMPARE(d.timeOff, q.timeOff);
        QCOMPARE(d.timeOn, q.timeOn);
        QCOMPARE(d.timeOn.timeSpec(), Qt::UTC);
        QCOMPARE(d.dxCall, q.dxCall);
        QCOMPARE(d.dxGrid, q.dxGrid);
        QCOMPARE(d.txFrequencyHz, q.txFrequencyHz);
        QCOMPARE(d.mode, q.mode);
        QCOMPARE(d.reportSent, q.reportSent);
        QCOMPARE(d.reportReceived, q.reportReceived);
        QCOMPARE(d.txPower, q.txPower);
        QCOMPARE(d.comments, q.comments);
        QCOMPARE(d.name, QStringLiteral("Jürgen"));
        QCOMPARE(d.operatorCall, q.operatorCall);
        QCOMPARE(d.myCall, q.myCall);
        QCOMPARE(d.myGrid, q.myGrid);
        QCOMPARE(d.exchangeSent, q.exchangeSent);
        QCOMPARE(d.exchangeReceived, q.exchangeReceived);
    }

    void schemaTwoAndOlderSendersAreRead()
    {
        Logged q;
        // Leaves out the texts at the end of the message. Their absence must read as empty fields,
        // not as a truncated datagram, while the fields before them keep their values.
        q.laterFields = false;
        const Wsjtx::Message m = Wsjtx::decode(qsoLogged(q, 2));
        QVERIFY(m.ok());
        QCOMPARE(m.schema, 2u);
        QCOMPARE(m.qsoLogged->dxCall, q.dxCall);
        QCOMPARE(m.qsoLogged->timeOn, q.timeOn);
        QVERIFY(m.qsoLogged->myGrid.isEmpty());
        QVERIFY(m.qsoLogged->exchangeReceived.isEmpty());
    }

    void otherTimeSpecsAreGivenInUtc()
    {
        Logged q;
        // 15:06 at an offset of 3600 seconds is 14:06 UTC. QDataStream writes such an offset as
        // four more bytes after the time spec, so a reader that did not take them would also
        // misread the fields behind the time.
        q.timeOn = QDateTime(QDate(2020, 12, 20), QTime(15, 6, 0), Qt::OffsetFromUTC, 3600);
        const Wsjtx::Message m = Wsjtx::decode(qsoLogged(q));
        QVERIFY(m.ok());
        QCOMPARE(m.qsoLogged->timeOn.toUTC().time(), QTime(14, 6, 0));
    }

    void otherMessagesCarryNoContact()
    {
        // A message can be ok() and still hold no contact, so a caller has to look at the payload
        // it wants and not at ok() alone.
        const Wsjtx::Message m = Wsjtx::decode(heartbeat());
        QVERIFY(m.ok());
        QCOMPARE(m.type, Wsjtx::MessageType::Heartbeat);
        QVERIFY(!m.qsoLogged);
        QVERIFY(!m.loggedAdif);

        const Wsjtx::Message adif = Wsjtx::decode(loggedAdif(QStringLiteral("<call:5>QQ1AB <eor>")));
        QVERIFY(adif.ok());
        QCOMPARE(adif.loggedAdif->adif, QStringLiteral("<call:5>QQ1AB <eor>"));
    }

    // One row for each way a datagram can be bad, with the fault expected for it. The rows patch
    // or cut the same good datagram, so a change to the default Logged values that moves a field
    // moves the offsets used here as well.
    void badDatagramsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<Fault>("fault");
        const QByteArray good = qsoLogged(Logged());
        // Offsets: magic 0, schema 4, type 8, id length 12, id 16..21, time off 22..34, call length 35.
        const qsizetype callLength = 4 + 4 + 4 + 4 + 6 + 8 + 4 + 1;
        QTest::newRow("empty") << QByteArray() << Fault::TooShort;
        // Seven bytes hold the whole magic and three of the four schema bytes.
        QTest::newRow("header cut") << good.left(7) << Fault::TooShort;
        QTest::newRow("wrong magic") << qsoLogged(Logged(), 3, 0xadbccbdb) << Fault::BadMagic;
        QTest::newRow("text, not a message") << QByteArray("<call:5>QQ1AB <eor>") << Fault::BadMagic;
        // Schemas 1 and 4 are the neighbours of the two that the tests above accept, 2 and 3, and
        // so fix both ends of the range.
        QTest::newRow("schema 1") << qsoLogged(Logged(), 1) << Fault::UnknownSchema;
        QTest::newRow("schema 4") << qsoLogged(Logged(), 4) << Fault::UnknownSchema;
        QByteArray unknownType = good;
        // The type fills bytes 8 to 11, highest first, so byte 11 alone makes it 99 while the
        // upper three stay as they were.
        unknownType[11] = char(99);
        QTest::newRow("type 99") << unknownType << Fault::UnknownType;
        // Keeps the four length bytes of the call and two of its characters, 35 + 4 + 2 = 41 bytes
        // in all.
        QTest::newRow("cut in the call") << good.left(callLength + 4 + 2) << Fault::Truncated;
        QTest::newRow("cut in the frequency") << good.left(good.indexOf("JN45") + 4 + 3) << Fault::Truncated;
        // Five bytes beyond the name are still within the thirteen of a UTC time: eight for the
        // day, four for the milliseconds, one for the time spec.
        QTest::newRow("cut in the start time") << good.left(good.indexOf("Ugo") + 3 + 5) << Fault::Truncated;
        QTest::newRow("cut in the exchange") << good.chopped(1) << Fault::Truncated;
        // A length of 4000 is plausible in itself and only too long for this datagram, which makes
        // it Truncated. The two rows after it state lengths that no datagram could hold, and those
        // get a fault of their own, AbsurdLength.
        QTest::newRow("call longer than the datagram")
            << withLength(good, callLength, 4000) << Fault::Truncated;
        QTest::newRow("call of 2 GB") << withLength(good, callLength, 0x7fffffff) << Fault::AbsurdLength;
        // QDataStream uses 0xffffffff for a null byte array, so this is the largest value below
        // that marker.
        QTest::newRow("id of 4 GB - 2") << withLength(good, 12, 0xfffffffe) << Fault::AbsurdLength;
        Logged noEnd;
        // An invalid end time refuses the whole message, whereas a missing start time is made good
        // later, as the modes test shows.
        noEnd.timeOff = QDateTime();
        QTest::newRow("no end time") << qsoLogged(noEnd) << Fault::BadValue;
        QByteArray badTime = good;
        // Byte 30 is the highest of the four millisecond bytes, after the eight of the day. With
        // 0x7f there the value is at least 2130706432, and a day has only 86400000.
        badTime[22 + 8] = char(0x7f); // milliseconds far beyond a day
        QTest::newRow("time of day beyond a day") << badTime << Fault::BadValue;
        QByteArray zone = good;
        // Byte 34 is the time spec, the last of the thirteen bytes of the end time. The value 3 is
        // Qt::TimeZone, a zone given by its name.
        zone[22 + 12] = char(3);
        QTest::newRow("time zone by name") << zone << Fault::BadValue;
        QTest::newRow("ADIF cut") << loggedAdif(QStringLiteral("<call:5>QQ1AB <eor>")).chopped(3)
                                  << Fault::Truncated;
    }

    void badDatagramsAreRefused()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(Fault, fault);
        const Wsjtx::Message m = Wsjtx::decode(datagram);
        QCOMPARE(m.fault, fault);
        // A fault must leave both payloads empty, so that no half-read contact can reach the
        // logbook through a caller that looks only at them.
        QVERIFY(!m.qsoLogged);
        QVERIFY(!m.loggedAdif);
    }

    void everyCutOfAContactIsRefusedOrWhole()
    {
        // A datagram cut anywhere gives no contact, except where an older sender's message ends.
        Logged q;
        q.exchangeSent = QStringLiteral("570012 JN44XK");
        const QByteArray whole = qsoLogged(q);
        Logged old = q;
        old.laterFields = false;
        // The size of the same contact without the later texts is the first place where a cut may
        // be taken for a complete message.
        const qsizetype oldEnd = qsoLogged(old).size();
        int accepted = 0;
        // The loop stops one byte short of the whole datagram, so the full message is not among
        // those counted.
        for (qsizetype n = 0; n < whole.size(); ++n) {
            const Wsjtx::Message m = Wsjtx::decode(whole.left(n));
            if (m.ok()) {
                QVERIFY2(n >= oldEnd, qPrintable(QString::number(n)));
                QCOMPARE(m.qsoLogged->dxCall, q.dxCall);
                ++accepted;
            }
        }
        // The end of the old message and the ends of the four later texts before the last.
        QCOMPARE(accepted, 5);
    }
};

class TestWsjtxContact : public QObject {
    Q_OBJECT
private slots:
    void bands_data()
    {
        QTest::addColumn<quint64>("hertz");
        QTest::addColumn<QString>("band");
        QTest::newRow("6m FT8") << quint64(50313000) << "6m";
        QTest::newRow("4m") << quint64(70154000) << "4m";
        QTest::newRow("2m MSK144") << quint64(144360000) << "2m";
        QTest::newRow("70cm") << quint64(432174000) << "70cm";
        QTest::newRow("23cm") << quint64(1296174000) << "23cm";
        // This frequency does not fit in 32 bits, where the largest value is 4294967295, so it
        // also shows that the hertz are carried in a wider type.
        QTest::newRow("10 GHz") << quint64(10368200000) << "3cm";
        QTest::newRow("20m") << quint64(14074000) << "20m";
        // The lower edge itself belongs to the band.
        QTest::newRow("160m lower edge") << quint64(1800000) << "160m";
        // A frequency outside the bands gives an empty name, and so does zero.
        QTest::newRow("between bands") << quint64(100000000) << "";
        QTest::newRow("no frequency") << quint64(0) << "";
    }
    void bands()
    {
        QFETCH(quint64, hertz);
        QFETCH(QString, band);
        QCOMPARE(BandOfFrequency(qint64(hertz)), band);
    }

    void modes_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("submode");
        QTest::newRow("FT8") << "FT8"
                             << "FT8"
                             << "";
        // FT4 and Q65 are expected in both the mode and the submode, while FT8, MSK144 and JT65
        // leave the submode empty.
        QTest::newRow("FT4") << "FT4"
                             << "FT4"
                             << "FT4";
        QTest::newRow("Q65") << "Q65"
                             << "Q65"
                             << "Q65";
        QTest::newRow("MSK144") << "MSK144"
                                << "MSK144"
                                << "";
        QTest::newRow("JT65") << "JT65"
                              << "JT65"
                              << "";
    }
    void modes()
    {
        QFETCH(QString, sent);
        QFETCH(QString, mode);
        QFETCH(QString, submode);
        Wsjtx::QsoLogged q;
        // Sent in lower case on purpose: the contact must hold the call in capitals.
        q.dxCall = QStringLiteral("qq1ab");
        q.timeOff = QDateTime(QDate(2020, 12, 20), QTime(14, 7), Qt::UTC);
        q.mode = sent;
        const std::optional<WsjtxContact> c = WsjtxContacts::fromQsoLogged(q);
        QVERIFY(c);
        QCOMPARE(c->call, QStringLiteral("QQ1AB"));
        QCOMPARE(c->mode, mode);
        QCOMPARE(c->submode, submode);
        // No start time given: the contact started when it ended.
        QCOMPARE(c->timeOn, q.timeOff);
    }

    void adifRecordBecomesTheSameContact()
    {
        // Several values here are expected to change on the way: the mode MFSK with submode FT4
        // becomes FT4 in both fields, the locator goes to capitals, the end time 14:07:30 loses
        // its seconds, 144.174000 MHz becomes 144174000 Hz, and the comment loses its comma.
        const QString adif = adifOf(QStringLiteral(
            "<call:5>QQ1AB <gridsquare:6>JN45ab <mode:4>MFSK <submode:3>FT4 <rst_sent:3>-12 <rst_rcvd:3>-08 "
            "<qso_date:8>20201220 <time_on:6>140600 <qso_date_off:8>20201220 <time_off:6>140730 <band:2>2m "
            "<freq:10>144.174000 <station_callsign:6>QQ0ORV <my_gridsquare:6>JN44XK <tx_pwr:3>100 "
            "<comment:10>tnx, Ugo's <name:3>Ugo <stx_string:13>570012 JN44XK <srx_string:13>590034 JN45AB"));
        const std::optional<WsjtxContact> c = WsjtxContacts::fromLoggedAdif(adif);
        QVERIFY(c);
        QCOMPARE(c->call, QStringLiteral("QQ1AB"));
        QCOMPARE(c->timeOn, QDateTime(QDate(2020, 12, 20), QTime(14, 6), Qt::UTC));
        QCOMPARE(c->timeOff, QDateTime(QDate(2020, 12, 20), QTime(14, 7), Qt::UTC));
        QCOMPARE(c->frequencyHz, quint64(144174000));
        QCOMPARE(c->band, QStringLiteral("2m"));
        QCOMPARE(c->mode, QStringLiteral("FT4"));
        QCOMPARE(c->submode, QStringLiteral("FT4"));
        QCOMPARE(c->locator, QStringLiteral("JN45AB"));
        QCOMPARE(c->myLocator, QStringLiteral("JN44XK"));
        QCOMPARE(c->comment, QStringLiteral("tnx Ugo's"));
        QCOMPARE(c->exchangeSent, QStringLiteral("570012 JN44XK"));
        QCOMPARE(c->exchangeReceived, QStringLiteral("590034 JN45AB"));
        QCOMPARE(c->myCall, QStringLiteral("QQ0ORV"));

        // A record without a call gives no contact, nor does one with a call but no date and time,
        // nor an empty text.
        QVERIFY(!WsjtxContacts::fromLoggedAdif(adifOf(QStringLiteral("<name:3>Ugo"))));
        QVERIFY(!WsjtxContacts::fromLoggedAdif(adifOf(QStringLiteral("<call:5>QQ1AB <band:2>2m"))));
        QVERIFY(!WsjtxContacts::fromLoggedAdif(QString()));
    }

    void rowFollowsTheFormsRules()
    {
        Wsjtx::QsoLogged q;
        q.dxCall = QStringLiteral("QQ1AB");
        q.dxGrid = QStringLiteral("JN45");
        q.timeOff = QDateTime(QDate(2020, 12, 20), QTime(14, 7, 30), Qt::UTC);
        q.timeOn = QDateTime(QDate(2020, 12, 20), QTime(14, 6, 15), Qt::UTC);
        q.txFrequencyHz = 144360000;
        q.mode = QStringLiteral("MSK144");
        q.reportSent = QStringLiteral("+05");
        q.reportReceived = QStringLiteral("R+03");
        q.txPower = QStringLiteral("50 W");
        q.myGrid = QStringLiteral("JN44");
        // The serial number follows the two digits of the report: 570012 is report 57 and serial
        // 0012, stored as 12, and the R in front is passed over. In the received exchange 590034
        // gives 34. The texts themselves go into the row unchanged.
        q.exchangeSent = QStringLiteral("R 570012 JN44XK");
        q.exchangeReceived = QStringLiteral("590034 JN45");
        const QList<ColumnValue> v =
            WsjtxContacts::rowValues(*WsjtxContacts::fromQsoLogged(q), QStringLiteral("JN44XK"),
                                     QStringLiteral("IAC 144 MHz - 2018 05"), QStringLiteral("250"));
        QCOMPARE(valueOf(v, "COL_CALL"), QStringLiteral("QQ1AB"));
        // Times are cut to the minute and not rounded: 14:06:15 becomes 14:06 and 14:07:30 becomes
        // 14:07.
        QCOMPARE(valueOf(v, "COL_TIME_ON"), QStringLiteral("2020-12-20 14:06"));
        QCOMPARE(valueOf(v, "COL_TIME_OFF"), QStringLiteral("2020-12-20 14:07"));
        QCOMPARE(valueOf(v, "COL_FREQ"), QStringLiteral("144360000"));
        QCOMPARE(valueOf(v, "COL_BAND"), QStringLiteral("2m"));
        QCOMPARE(valueOf(v, "COL_MODE"), QStringLiteral("MSK144"));
        QCOMPARE(valueOf(v, "COL_SUBMODE"), QStringLiteral("<absent>"));
        QCOMPARE(valueOf(v, "COL_RST_SENT"), QStringLiteral("+05"));
        QCOMPARE(valueOf(v, "COL_RST_RCVD"), QStringLiteral("R+03"));
        QCOMPARE(valueOf(v, "COL_GRIDSQUARE"), QStringLiteral("JN45"));
        QCOMPARE(valueOf(v, "COL_USER_DEFINED_2"), QStringLiteral("JN45"));
        // The sender knew only the own square; the session's locator names it more closely.
        QCOMPARE(valueOf(v, "COL_MY_GRIDSQUARE"), QStringLiteral("JN44XK"));
        // JN44XK to the centre of JN45 (45.5 N, 9 E): 140.1 km, bearing 327.8 degrees.
        QCOMPARE(valueOf(v, "COL_DISTANCE"), QStringLiteral("140"));
        QCOMPARE(valueOf(v, "COL_ANT_AZ"), QStringLiteral("328"));
        QCOMPARE(valueOf(v, "COL_USER_DEFINED_0"), QStringLiteral("IAC 144 MHz - 2018 05"));
        QCOMPARE(valueOf(v, "COL_TEN_TEN"), QStringLiteral("250"));
        QCOMPARE(valueOf(v, "COL_STX_STRING"), QStringLiteral("R 570012 JN44XK"));
        QCOMPARE(valueOf(v, "COL_SRX_STRING"), QStringLiteral("590034 JN45"));
        QCOMPARE(valueOf(v, "COL_STX"), QStringLiteral("12"));
        QCOMPARE(valueOf(v, "COL_SRX"), QStringLiteral("34"));
        // Only the number of the power text "50 W" is kept.
        QCOMPARE(valueOf(v, "COL_TX_PWR"), QStringLiteral("50"));
        QCOMPARE(valueOf(v, "COL_QSO_COMPLETE"), QStringLiteral("Y"));
        QCOMPARE(valueOf(v, "COL_QSL_SENT_VIA"), QStringLiteral("B"));
        QCOMPARE(valueOf(v, "COL_QSL_RCVD"), QStringLiteral("N"));
        QCOMPARE(valueOf(v, "COL_QSLRDATE"), QStringLiteral("00:00:00"));
    }

    void noLocatorNoDistance()
    {
        Wsjtx::QsoLogged q;
        q.dxCall = QStringLiteral("QQ1AB");
        q.dxGrid = QStringLiteral("JN45");
        q.timeOff = QDateTime(QDate(2020, 12, 20), QTime(14, 7), Qt::UTC);
        // Neither the sender nor the session knows the own locator.
        const auto contact = *WsjtxContacts::fromQsoLogged(q);
        // Without both locators the distance is still written, as 0, but the bearing is left out,
        // since 0 would be a valid direction.
        QList<ColumnValue> v = WsjtxContacts::rowValues(contact, QString(), QString(), QStringLiteral("0"));
        QCOMPARE(valueOf(v, "COL_DISTANCE"), QStringLiteral("0"));
        QCOMPARE(valueOf(v, "COL_ANT_AZ"), QStringLiteral("<absent>"));
        q.dxGrid.clear();
        v = WsjtxContacts::rowValues(*WsjtxContacts::fromQsoLogged(q), QStringLiteral("JN44XK"), QString(),
                                     QStringLiteral("0"));
        QCOMPARE(valueOf(v, "COL_DISTANCE"), QStringLiteral("0"));
        QCOMPARE(valueOf(v, "COL_GRIDSQUARE"), QString());
    }
};

// The classes with Q_OBJECT are defined in this .cpp file, so the moc output has to be included
// after them, at the end.
ORVALOG_TEST(TestWsjtxDecoder)
ORVALOG_TEST(TestWsjtxContact)

#include "tst_wsjtx_decoder.moc"
