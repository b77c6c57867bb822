/*
 * Checks the rig code's pure rules without a window or a radio: frequency text, band lookup, mode
 * mapping, port checks, stored settings and Hamlib's model list. The first four are table-driven:
 * Qt Test pairs each function ending in _data() with the test of the same name and runs that test
 * once per row, so the QFETCH names and types must match the columns. The last two tests build
 * what they need themselves. No test leaves state for another, so they can run alone or in any
 * order.
 */
#include "support/TestMain.h"

#include "core/AmateurBands.h"
#include "core/SettingsStore.h"
#include "entry/FrequencyText.h"
#include "rig/RigModels.h"
#include "rig/RigRules.h"

#include <QTemporaryDir>
#include <QTest>

class TestRigRules : public QObject {
    Q_OBJECT
private slots:
    void frequencyText_data()
    {
        // Frequencies need 64 bits: the 3cm row, 10368100000 Hz, does not fit in a 32-bit int. The
        // qint64() casts below keep the row data in the column's exact type, which Qt Test insists
        // on.
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<QString>("text");
        QTest::newRow("2m") << qint64(144300000) << "144.300.000";
        QTest::newRow("6m") << qint64(50150000) << "50.150.000";
        QTest::newRow("below 10 MHz") << qint64(7074000) << "7.074.000";
        QTest::newRow("160m, Hz kept") << qint64(1840123) << "1.840.123";
        QTest::newRow("23cm") << qint64(1296200000) << "1296.200.000";
        QTest::newRow("3cm") << qint64(10368100000) << "10368.100.000";
    }
    void frequencyText()
    {
        QFETCH(qint64, hz);
        QFETCH(QString, text);
        // The pair is checked in both directions: 7074000 becomes "7.074.000", and taking the
        // digits of that must give "7074000" again, or a saved contact would hold another
        // frequency than the radio's.
        QCOMPARE(RigFrequencyText(hz), text);
        // Saving turns the field text back into the radio's Hz.
        QCOMPARE(FrequencyDigits(text), QString::number(hz));
    }

    void band_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<QString>("band");
        QTest::newRow("2m low edge") << qint64(144000000) << "2m";
        // Both band edges belong to the band: 148000000 is still 2m, and one hertz more, in the
        // next row, is not.
        QTest::newRow("2m high edge") << qint64(148000000) << "2m";
        QTest::newRow("above 2m") << qint64(148000001) << "";
        QTest::newRow("70cm") << qint64(432200000) << "70cm";
        QTest::newRow("23cm") << qint64(1296200000) << "23cm";
        QTest::newRow("6m") << qint64(50313000) << "6m";
        QTest::newRow("40m") << qint64(7074000) << "40m";
        QTest::newRow("160m") << qint64(1840000) << "160m";
        QTest::newRow("60m") << qint64(5357000) << "60m";
        QTest::newRow("10m") << qint64(28074000) << "10m";
        // A frequency outside the known bands gives an empty string, not the nearest band. Zero is
        // treated the same way.
        QTest::newRow("broadcast FM") << qint64(100000000) << "";
        QTest::newRow("zero") << qint64(0) << "";
    }
    void band()
    {
        QFETCH(qint64, hz);
        QFETCH(QString, band);
        QCOMPARE(BandOfFrequency(hz), band);
    }

    void mode_data()
    {
        // Three columns: the mode Hamlib reports, the mode the form shows at that moment, and the
        // mode the form should take. In the voice, CW and RTTY rows the shown mode differs from
        // the expected one, so handing back the shown mode cannot pass.
        QTest::addColumn<QString>("hamlib");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("form");
        QTest::newRow("USB") << "USB"
                             << "CW"
                             << "SSB";
        QTest::newRow("LSB") << "LSB"
                             << "CW"
                             << "SSB";
        QTest::newRow("CW") << "CW"
                            << "SSB"
                            << "CW";
        QTest::newRow("CW reverse") << "CWR"
                                    << "SSB"
                                    << "CW";
        QTest::newRow("FM") << "FM"
                            << "SSB"
                            << "FM";
        QTest::newRow("AM") << "AM"
                            << "SSB"
                            << "AM";
        QTest::newRow("RTTY") << "RTTY"
                              << "SSB"
                              << "RTTY";
        QTest::newRow("RTTY reverse") << "RTTYR"
                                      << "SSB"
                                      << "RTTY";
        // Hamlib's packet modes do not say which digital mode is in use. A form showing SSB
        // therefore falls to JT65, while one already showing PSK31 or FSK441 keeps it.
        QTest::newRow("data after voice") << "PKTUSB"
                                          << "SSB"
                                          << "JT65";
        QTest::newRow("data keeps the digital mode shown") << "PKTUSB"
                                                           << "PSK31"
                                                           << "PSK31";
        QTest::newRow("data on LSB") << "PKTLSB"
                                     << "FSK441"
                                     << "FSK441";
        // An empty result means "leave the form's mode alone", which is why it is not "SSB", the
        // mode shown here.
        QTest::newRow("unknown mode leaves it") << "WFMST"
                                                << "SSB"
                                                << "";
        QTest::newRow("no mode") << ""
                                 << "SSB"
                                 << "";
    }
    void mode()
    {
        QFETCH(QString, hamlib);
        QFETCH(QString, shown);
        QFETCH(QString, form);
        QCOMPARE(FormModeOfHamlib(hamlib, shown), form);
    }

    void portProblem_data()
    {
        // The port kind travels through the table as an int and is cast back to RigPortKind in
        // portProblem().
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("problem");
        // /dev/null exists on any Unix system, so it can play the device that is present. An empty
        // problem text means the port is accepted.
        QTest::newRow("serial device present") << int(RigPortKind::Serial) << "/dev/null"
                                               << "";
        QTest::newRow("serial device missing") << int(RigPortKind::Serial) << "/dev/ttyUSB97"
                                               << "The serial port /dev/ttyUSB97 does not exist.";
        QTest::newRow("serial empty") << int(RigPortKind::Serial) << ""
                                      << "Give the serial port of the radio, for example /dev/ttyUSB0.";
        QTest::newRow("network") << int(RigPortKind::Network) << "localhost:4532"
                                 << "";
        QTest::newRow("network by address") << int(RigPortKind::Network) << "192.168.1.20:4532"
                                            << "";
        QTest::newRow("network without port")
            << int(RigPortKind::Network) << "localhost"
            << "Give the rigctld address as host:port, for example localhost:4532.";
        // 70000 is a number but above 65535, the highest TCP port, so it gets the same message as
        // a missing port.
        QTest::newRow("network port too high")
            << int(RigPortKind::Network) << "localhost:70000"
            << "Give the rigctld address as host:port, for example localhost:4532.";
        QTest::newRow("no port needed") << int(RigPortKind::None) << ""
                                        << "";
    }
    void portProblem()
    {
        QFETCH(int, kind);
        QFETCH(QString, port);
        QFETCH(QString, problem);
        QCOMPARE(RigPortProblem(RigPortKind(kind), port), problem);
    }

    void settingsRoundTripAndDefaults()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("s.ini")), dir.filePath(QStringLiteral("s.key")));
        // Nothing has been written to the store yet, so this reading shows the defaults.
        const RigSettings first = RigSettings::read(store);
        QVERIFY(!first.enabled);
        QCOMPARE(first.pollMs, 1000); // a second between readings unless chosen

        RigSettings s;
        s.enabled = true;
        s.model = 3073;
        s.port = QStringLiteral("/dev/ttyUSB0");
        s.speed = 19200;
        // Not the default of 1000, so the value read back can only have come from the store.
        s.pollMs = 250;
        s.write(store);
        const RigSettings back = RigSettings::read(store);
        QVERIFY(back.enabled);
        QCOMPARE(back.model, 3073);
        QCOMPARE(back.port, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(back.speed, 19200);
        QCOMPARE(back.pollMs, 250);

        // A broken interval is not a reason to hammer the radio.
        store.write(QStringLiteral("rig_poll_ms"), QStringLiteral("0"));
        QCOMPARE(RigSettings::read(store).pollMs, 1000);
        // Text that is no number ends at the same default of 1000 as the zero above.
        store.write(QStringLiteral("rig_poll_ms"), QStringLiteral("fast"));
        QCOMPARE(RigSettings::read(store).pollMs, 1000);
    }

    void hamlibModelList()
    {
        const RigModel* dummy = RigModels::find(1);
        // find() gives null for an unknown number, so the pointer is checked before it is used.
        QVERIFY(dummy);
        QCOMPARE(dummy->port, RigPortKind::None);
        const RigModel* net = RigModels::find(RigModels::netRigctlModel());
        QVERIFY(net);
        QCOMPARE(net->port, RigPortKind::Network);
        QVERIFY(net->caption().contains(QStringLiteral("NET rigctl")));
        QVERIFY(RigModels::all().size() > 100);
        QVERIFY(!RigModels::find(999999));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file
// and not in a header.
ORVALOG_TEST(TestRigRules)
#include "tst_rig_rules.moc"
