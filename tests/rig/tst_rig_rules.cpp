/*
 * Checks the rules that stand between a radio and the contact form, with no radio connected. The
 * first class passes plain values through them: frequencies to field text and bands, the radio's
 * mode to the form's mode, port texts to error messages, settings through a store and back. The
 * second class drives a RigWatch, where begin() and end() enclose one request and an attached pair
 * of callbacks supplies the byte count and carries out the cut. Those callbacks work on two
 * counters of the test object, which are set back to zero before each test.
 */
#include "support/TestMain.h"

#include "core/AmateurBands.h"
#include "core/SettingsStore.h"
#include "entry/FrequencyText.h"
#include "rig/RigModels.h"
#include "rig/RigRules.h"
#include "rig/RigWatch.h"

#include <QTemporaryDir>
#include <QTest>

class TestRigRules : public QObject {
    Q_OBJECT
private slots:
    // Hz are written as MHz, kHz and Hz with dots between. Only the last two groups have a fixed
    // three digits; the MHz part is neither padded nor split, so 7074000 gives 7.074.000 and
    // 1296200000 gives 1296.200.000.
    void frequencyText_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<QString>("text");
        // The cast is needed: Qt Test checks the type of each streamed value against its column,
        // and a plain literal of this size is an int.
        QTest::newRow("2m") << qint64(144300000) << "144.300.000";
        QTest::newRow("6m") << qint64(50150000) << "50.150.000";
        QTest::newRow("below 10 MHz") << qint64(7074000) << "7.074.000";
        QTest::newRow("160m, Hz kept") << qint64(1840123) << "1.840.123";
        QTest::newRow("23cm") << qint64(1296200000) << "1296.200.000";
        // This value is beyond what 32 bits can hold (4294967295 at most), so it also shows that
        // the frequency stays 64 bits wide all the way.
        QTest::newRow("3cm") << qint64(10368100000) << "10368.100.000";
    }
    void frequencyText()
    {
        QFETCH(qint64, hz);
        QFETCH(QString, text);
        QCOMPARE(RigFrequencyText(hz), text);
        // Saving turns the field text back into the radio's Hz.
        QCOMPARE(FrequencyDigits(text), QString::number(hz));
    }

    void band_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<QString>("band");
        // Both edges of every band of the table, and a step outside each.
        struct Edge {
            const char* band;
            qint64 low;
            qint64 high;
        };
        // The limits are written out here in Hz and not taken from the program's table, so a
        // changed edge there makes a row fail. Both limits belong to the band.
        const Edge edges[] = {
            {"2190m", 135700, 137800},
            {"630m", 472000, 479000},
            {"560m", 501000, 504000},
            {"160m", 1800000, 2000000},
            {"80m", 3500000, 4000000},
            {"60m", 5060000, 5450000},
            {"40m", 7000000, 7300000},
            {"30m", 10100000, 10150000},
            {"20m", 14000000, 14350000},
            {"17m", 18068000, 18168000},
            {"15m", 21000000, 21450000},
            {"12m", 24890000, 24990000},
            {"10m", 28000000, 29700000},
            {"8m", 40000000, 45000000},
            {"6m", 50000000, 54000000},
            {"5m", 54000001, 69900000},
            {"4m", 70000000, 71000000},
            {"2m", 144000000, 148000000},
            {"1.25m", 222000000, 225000000},
            {"70cm", 420000000, 450000000},
            {"33cm", 902000000, 928000000},
            {"23cm", 1240000000, 1300000000},
            {"13cm", 2300000000, 2450000000},
            {"9cm", 3300000000, 3500000000},
            {"6cm", 5650000000, 5925000000},
            {"3cm", 10000000000, 10500000000},
            {"1.25cm", 24000000000, 24250000000},
            {"6mm", 47000000000, 47200000000},
            {"4mm", 75500000000, 81000000000},
            {"2.5mm", 119980000000, 123000000000},
            {"2mm", 134000000000, 149000000000},
            {"1mm", 241000000000, 250000000000},
            {"submm", 300000000000, 7500000000000},
        };
        // Gives each band up to four rows: its two edges, which must name the band, and 1 Hz
        // beyond each, which must give an empty name.
        for (const Edge& e : edges) {
            QTest::addRow("%s low edge", e.band) << e.low << e.band;
            QTest::addRow("%s high edge", e.band) << e.high << e.band;
            // 6 m ends at 54000000, and 54000001 is already the low edge of 5 m, so the step above
            // 6 m would give "5m" and not an empty name. The step below 5 m is left out for the
            // same reason.
            if (QByteArray(e.band) != "6m") // 5 m starts 1 Hz above 6 m
                QTest::addRow("%s above", e.band) << e.high + 1 << "";
            if (QByteArray(e.band) != "5m")
                QTest::addRow("%s below", e.band) << e.low - 1 << "";
        }
        QTest::newRow("4m, 70.2 MHz") << qint64(70200000) << "4m";
        QTest::newRow("13cm, 2320.2 MHz") << qint64(2320200000) << "13cm";
        QTest::newRow("9cm, 3400.1 MHz") << qint64(3400100000) << "9cm";
        QTest::newRow("6cm, 5760.1 MHz") << qint64(5760100000) << "6cm";
        QTest::newRow("3cm, 10368.1 MHz") << qint64(10368100000) << "3cm";
        QTest::newRow("1.25cm, 24048.2 MHz") << qint64(24048200000) << "1.25cm";
        // 100 MHz lies in the gap between 4 m, which ends at 71 MHz, and 2 m, which starts at 144
        // MHz; the answer is empty, not the nearest band.
        QTest::newRow("broadcast FM") << qint64(100000000) << "";
        QTest::newRow("zero") << qint64(0) << "";
        // The size alone would fall in 2 m, so this row fails if the sign is ever dropped.
        QTest::newRow("negative") << qint64(-144000000) << "";
    }
    void band()
    {
        QFETCH(qint64, hz);
        QFETCH(QString, band);
        QCOMPARE(BandOfFrequency(hz), band);
        // The band box lists every band a frequency may fall in, in the table's spelling.
        if (!band.isEmpty()) {
            // Ties three things together: the name found by frequency must be in the list of
            // names, must be found in capitals too ("2M"), and must come back in the table's own
            // spelling ("2m"). The check for a null result comes before the line that reads the
            // name.
            QVERIFY(AmateurBandNames().contains(band));
            QVERIFY(FindAmateurBand(band.toUpper()));
            QCOMPARE(QString::fromLatin1(FindAmateurBand(band.toUpper())->name), band);
        }
    }

    // For voice, CW and RTTY the radio's mode alone decides. A data mode does not say which
    // digital mode is in use, so the form's present mode is kept if it is digital, else the last
    // digital one is taken, else JT65.
    void mode_data()
    {
        QTest::addColumn<QString>("hamlib");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("lastDigital");
        QTest::addColumn<QString>("form");
        QTest::newRow("USB") << "USB"
                             << "CW"
                             << ""
                             << "SSB";
        QTest::newRow("LSB") << "LSB"
                             << "CW"
                             << ""
                             << "SSB";
        QTest::newRow("CW") << "CW"
                            << "SSB"
                            << ""
                            << "CW";
        // The reverse variants CWR and RTTYR give the same form mode as CW and RTTY.
        QTest::newRow("CW reverse") << "CWR"
                                    << "SSB"
                                    << ""
                                    << "CW";
        QTest::newRow("FM") << "FM"
                            << "SSB"
                            << ""
                            << "FM";
        QTest::newRow("AM") << "AM"
                            << "SSB"
                            << ""
                            << "AM";
        QTest::newRow("RTTY") << "RTTY"
                              << "SSB"
                              << ""
                              << "RTTY";
        QTest::newRow("RTTY reverse") << "RTTYR"
                                      << "SSB"
                                      << ""
                                      << "RTTY";
        // A digital mode on the form does not hold against voice: with USB on the radio, FT8 gives
        // way to SSB.
        QTest::newRow("USB leaves a digital mode") << "USB"
                                                   << "FT8"
                                                   << "FT8"
                                                   << "SSB";
        // SSB on the form is not digital and no earlier digital mode is known, so the last resort,
        // JT65, applies.
        QTest::newRow("data after voice, nothing run yet") << "PKTUSB"
                                                           << "SSB"
                                                           << ""
                                                           << "JT65";
        QTest::newRow("data after voice brings FT8 back") << "PKTUSB"
                                                          << "SSB"
                                                          << "FT8"
                                                          << "FT8";
        QTest::newRow("data keeps FT8") << "PKTUSB"
                                        << "FT8"
                                        << ""
                                        << "FT8";
        // The mode on the form comes before the remembered one: FT4 stays although FT8 was the
        // last digital mode.
        QTest::newRow("data keeps FT4") << "PKTUSB"
                                        << "FT4"
                                        << "FT8"
                                        << "FT4";
        QTest::newRow("data keeps MSK144") << "PKTUSB"
                                           << "MSK144"
                                           << ""
                                           << "MSK144";
        QTest::newRow("data keeps Q65") << "PKTUSB"
                                        << "Q65"
                                        << ""
                                        << "Q65";
        QTest::newRow("data keeps PSK31") << "PKTUSB"
                                          << "PSK31"
                                          << ""
                                          << "PSK31";
        // The data modes on LSB, FM and AM follow the same order of choice as the one on USB.
        QTest::newRow("data on LSB") << "PKTLSB"
                                     << "FSK441"
                                     << ""
                                     << "FSK441";
        QTest::newRow("data on FM") << "PKTFM"
                                    << "Q65"
                                    << ""
                                    << "Q65";
        QTest::newRow("data on AM") << "PKTAM"
                                    << "SSB"
                                    << "MSK144"
                                    << "MSK144";
        // An empty result means that the form's mode is to be left alone; a mode name that is not
        // known and a missing one both give it.
        QTest::newRow("unknown mode leaves it") << "WFMST"
                                                << "SSB"
                                                << ""
                                                << "";
        QTest::newRow("no mode") << ""
                                 << "SSB"
                                 << ""
                                 << "";
    }
    void mode()
    {
        QFETCH(QString, hamlib);
        QFETCH(QString, shown);
        QFETCH(QString, lastDigital);
        QFETCH(QString, form);
        QCOMPARE(FormModeOfHamlib(hamlib, shown, lastDigital), form);
    }

    // An empty text means that the port will do; otherwise it is the full message for the user.
    // The kind travels as an int and is turned back into a RigPortKind in portProblem().
    void portProblem_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("problem");
        // /dev/null is not a serial port but exists on any Unix system, so this row shows that the
        // check is about existence and opens no radio.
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
        // A colon and a number are not enough: 70000 is above 65535, the highest TCP port, and
        // gets the same message as a port left out.
        QTest::newRow("network port too high")
            << int(RigPortKind::Network) << "localhost:70000"
            << "Give the rigctld address as host:port, for example localhost:4532.";
        // For a model that uses no port an empty text is right, while the same empty text is an
        // error for a serial one.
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
        // Both files lie in the new temporary directory, so the store starts without any settings
        // and the first read shows the defaults.
        SettingsStore store(dir.filePath(QStringLiteral("s.ini")), dir.filePath(QStringLiteral("s.key")));
        const RigSettings first = RigSettings::read(store);
        QVERIFY(!first.enabled);
        QCOMPARE(first.pollMs, 1000); // a second between readings unless chosen

        RigSettings s;
        s.enabled = true;
        s.model = 3073;
        s.port = QStringLiteral("/dev/ttyUSB0");
        s.speed = 19200;
        // 250 differs from the default of 1000, so an interval that was lost on the way would show
        // when it is read back.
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
        // An interval of 0 is replaced by the default, not raised to some smallest value. Text
        // that is no number, tried next, ends the same way.
        QCOMPARE(RigSettings::read(store).pollMs, 1000);
        store.write(QStringLiteral("rig_poll_ms"), QStringLiteral("fast"));
        QCOMPARE(RigSettings::read(store).pollMs, 1000);
    }

    void hamlibModelList()
    {
        const RigModel* dummy = RigModels::find(1);
        QVERIFY(dummy);
        QCOMPARE(dummy->port, RigPortKind::None);
        const RigModel* net = RigModels::find(RigModels::netRigctlModel());
        QVERIFY(net);
        QCOMPARE(net->port, RigPortKind::Network);
        QVERIFY(net->caption().contains(QStringLiteral("NET rigctl")));
        // The number of models is checked only from below, so the list may grow without touching
        // this test.
        QVERIFY(RigModels::all().size() > 100);
        // A model number that is not in the list gives a null pointer, so callers have to test the
        // result before using it.
        QVERIFY(!RigModels::find(999999));
    }
};

/// The watch over the radio's requests, with a port of the test's own: bytes it says it received, cuts
/// it counts.
class TestRigWatch : public QObject {
    Q_OBJECT
    qint64 m_received = 0;
    int m_cuts = 0;
    // Attaches a port made of two callbacks: the first is called to cut the port, the second
    // returns the total received so far. Both capture the test object, so a later change of
    // m_received is seen without attaching again.
    void attach(RigWatch& w)
    {
        w.attach([this] { ++m_cuts; }, [this] { return m_received; });
    }

private slots:
    // Qt Test calls this before every test slot. The slots share one object, so without it the
    // counts of one would run into the next.
    void init()
    {
        m_received = 0;
        m_cuts = 0;
    }

    void bytesAreCountedPerRequest()
    {
        RigWatch w;
        QCOMPARE(w.busyBytes(), 0);
        w.begin(); // opening: the port is attached inside the request
        attach(w);
        m_received = 3000;
        QCOMPARE(w.busyBytes(), 3000);
        // After end() the watch is idle: bytes and time both read 0, although the port's own total
        // stays at 3000.
        w.end();
        QCOMPARE(w.busyBytes(), 0);
        QCOMPARE(w.busyMs(), 0);

        w.begin(); // a reading: counted from what the port held when it began
        m_received = 3012;
        // The port's total keeps growing from request to request, so begin() has to note where it
        // stands: 3012 now less 3000 at the start gives 12.
        QCOMPARE(w.busyBytes(), 12);
        w.end();

        w.detach();
        w.begin();
        m_received = 90000;
        QCOMPARE(w.busyBytes(), 0); // no port: nothing to count, nothing to cut
        // With no port attached a cut does nothing and leaves no mark, so takeCut() does not
        // report a cut that never took place.
        w.cut();
        QCOMPARE(m_cuts, 0);
        QVERIFY(!w.takeCut());
        w.end();
    }

    void cutIsReportedOnce()
    {
        RigWatch w;
        attach(w);
        w.begin();
        w.cut();
        QCOMPARE(m_cuts, 1);
        // takeCut() clears the mark as it reads it, so one cut is reported to one caller and the
        // second question gets false.
        QVERIFY(w.takeCut());
        QVERIFY(!w.takeCut());
        w.end();
    }

    // Unlike cut(), which acts on the port attached at the moment, cutForGood() leaves a lasting
    // state: it has nothing to cut at first, then each attach() calls the cut at once. detach()
    // does not lift it, so the count goes from 0 to 1 to 2.
    void cutForGoodCutsEveryLaterPort()
    {
        RigWatch w;
        w.cutForGood(); // nothing attached yet
        QCOMPARE(m_cuts, 0);
        attach(w); // a port opened after the program's end began is cut as it comes
        QCOMPARE(m_cuts, 1);
        w.detach();
        attach(w);
        QCOMPARE(m_cuts, 2);
    }

    void portWithoutCountIsNotCapped()
    {
        RigWatch w;
        w.begin();
        // A count of -1 says that the port cannot tell how much it received. The watch then
        // reports 0 bytes, so a limit on bytes is never reached by such a port.
        w.attach([this] { ++m_cuts; }, [] { return qint64(-1); }); // a serial port
        QCOMPARE(w.busyBytes(), 0);
        w.end();
    }
};

ORVALOG_TEST(TestRigRules)
ORVALOG_TEST(TestRigWatch)
#include "tst_rig_rules.moc"
