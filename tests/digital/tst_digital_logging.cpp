/*
 * Sends UDP datagrams over the local machine to a running main window and checks what reaches the
 * logbook, the list and the labels. The helpers build two sample contacts, switch logging on
 * through the menu with a queued answer to the prompt, and send from a socket of their own.
 * Delivery needs the event loop, so the tests wait with the QTRY macros on the counters of
 * DigitalLogging before they read the rows. Further tests cover a contact arriving while the form
 * is in use, the saved settings, a multicast group and the parsing of addresses.
 */
#include "WsjtxDatagrams.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "core/LogbookStore.h"
#include "core/SettingsStore.h"
#include "digital/DigitalLogging.h"
#include "ui_FrmMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTest>
#include <QUdpSocket>

using namespace wsjtxdatagrams;

namespace {

// The same text serves as the chosen contest in the settings and as the expected content of
// COL_USER_DEFINED_0.
const QString kIac2018 = QStringLiteral("IAC 144 MHz - 2018 05");

/// A port nobody listens on right now.
quint16 freePort()
{
    // Binding to port 0 lets the system pick a free port. The probe closes when the function
    // returns, which frees the port for the listener; a result of 0 means that no port could be
    // bound.
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return 0;
    return probe.localPort();
}

/// Turns WSJT-X logging on through the Option menu, answering the address prompt.
quint16 switchOn(MainFixture& f)
{
    const quint16 port = freePort();
    // The answer has to be in the queue before the menu entry is triggered, because the prompt is
    // answered during the trigger itself.
    f.fake.prompter.inputAnswers.enqueue(QStringLiteral("127.0.0.1:%1").arg(port));
    f.ui()->mnuWSJT_X_logging->trigger();
    return port;
}

void send(quint16 port, const QByteArray& datagram)
{
    QUdpSocket sender;
    // A failed QCOMPARE leaves just this helper: the test is marked as failed, but the caller runs
    // on to its next line.
    QCOMPARE(sender.writeDatagram(datagram, QHostAddress::LocalHost, port), qint64(datagram.size()));
}

int handled(MainFixture& f)
{
    // A datagram that carries a contact raises one of the three counts, so their sum tells how
    // many have been dealt with. Heartbeats must not enter it: contactsFromWsjtx sends one first
    // and still expects 1 after the first contact.
    DigitalLogging& d = f.main->digital();
    return d.storedCount() + d.repeatedCount() + d.listener().droppedCount();
}

QString col(const LogbookRow& row, const char* name)
{
    return row.text(QLatin1String(name));
}

Logged ft8()
{
    return Logged();
}

Logged msk144WithExchange()
{
    Logged q;
    q.dxCall = QStringLiteral("QQ2CD");
    q.dxGrid = QStringLiteral("JN45AB");
    q.txFrequencyHz = 144360000;
    q.mode = QStringLiteral("MSK144");
    q.reportSent = QStringLiteral("R+05");
    q.reportReceived = QStringLiteral("+03");
    q.name.clear();
    q.comments.clear();
    // The exchange joins report and serial number: 570012 is 57 with 0012, expected as 12 in
    // COL_STX, and 590034 gives 34 in COL_SRX. The whole text is kept as well, in COL_STX_STRING
    // and COL_SRX_STRING.
    q.exchangeSent = QStringLiteral("R 570012 JN44XK");
    q.exchangeReceived = QStringLiteral("590034 JN45AB");
    return q;
}

QString adifOfFt8()
{
    // This has to describe the same contact as ft8(), since the tests expect one row from the two
    // together. Here the frequency is in MHz, 144.174000 for 144174000 Hz. The number in each tag
    // is the length of its value, so it must change with the text.
    return adifOf(
        QStringLiteral("<call:5>QQ1AB <gridsquare:4>JN45 <mode:3>FT8 <rst_sent:3>-12 <rst_rcvd:3>-08 "
                       "<qso_date:8>20201220 <time_on:6>140600 <qso_date_off:8>20201220 "
                       "<time_off:6>140730 <band:2>2m <freq:10>144.174000 <station_callsign:6>QQ0ORV "
                       "<my_gridsquare:6>JN44XK <tx_pwr:3>100 <comment:7>tnx FT8 <name:3>Ugo"));
}

} // namespace

class TestDigitalLogging : public QObject {
    Q_OBJECT
private slots:
    void contactsFromWsjtx_data()
    {
        QTest::addColumn<QList<QByteArray>>("datagrams");
        QTest::addColumn<QString>("contest"); // the contest last chosen
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<QStringList>("expected"); // column=value of the newest row
        QTest::addColumn<QString>("label13");

        // Both message types must lead to this same row. The contact ends at 14:07:30 but is
        // stored as 14:07:00, as the seconds are cut. The locator goes into two columns, and
        // without a contest COL_USER_DEFINED_0 is empty and COL_TEN_TEN is 0.
        const QStringList ft8Row{"COL_CALL=QQ1AB",
                                 "COL_TIME_ON=2020-12-20 14:06:00",
                                 "COL_TIME_OFF=2020-12-20 14:07:00",
                                 "COL_FREQ=144174000",
                                 "COL_BAND=2m",
                                 "COL_MODE=FT8",
                                 "COL_RST_SENT=-12",
                                 "COL_RST_RCVD=-08",
                                 "COL_GRIDSQUARE=JN45",
                                 "COL_USER_DEFINED_2=JN45",
                                 "COL_MY_GRIDSQUARE=JN44XK",
                                 "COL_NAME=Ugo",
                                 "COL_COMMENT=tnx FT8",
                                 "COL_DISTANCE=140",
                                 "COL_USER_DEFINED_0=",
                                 "COL_TEN_TEN=0",
                                 "COL_QSO_COMPLETE=Y",
                                 "COL_QSL_RCVD=N",
                                 "COL_STATION_CALLSIGN=QQ0ORV"};
        const QString ft8Qrb = QStringLiteral("QRB for this day : 20/12/2020 :  140 km.");
        QTest::newRow("FT8 contact") << QList<QByteArray>{qsoLogged(ft8())} << QString() << 1 << 0 << ft8Row
                                     << ft8Qrb;
        QTest::newRow("ADIF only") << QList<QByteArray>{loggedAdif(adifOfFt8())} << QString() << 1 << 0
                                   << ft8Row << ft8Qrb;
        // The second datagram has to be recognised as the same contact: it adds no row and is not
        // counted as dropped.
        QTest::newRow("a resend") << QList<QByteArray>{qsoLogged(ft8()), qsoLogged(ft8())} << QString() << 1
                                  << 0 << ft8Row << ft8Qrb;
        // One contact announced in both formats still gives one row, so the comparison has to work
        // on the contact and not on the bytes.
        QTest::newRow("both message types") << QList<QByteArray>{qsoLogged(ft8()), loggedAdif(adifOfFt8())}
                                            << QString() << 1 << 0 << ft8Row << ft8Qrb;
        QTest::newRow("MSK144 with exchange")
            << QList<QByteArray>{qsoLogged(msk144WithExchange())} << QString() << 1 << 0
            << QStringList{"COL_CALL=QQ2CD",
                           "COL_FREQ=144360000",
                           "COL_MODE=MSK144",
                           "COL_RST_SENT=R+05",
                           "COL_RST_RCVD=+03",
                           "COL_GRIDSQUARE=JN45AB",
                           "COL_DISTANCE=167",
                           "COL_STX_STRING=R 570012 JN44XK",
                           "COL_SRX_STRING=590034 JN45AB",
                           "COL_STX=12",
                           "COL_SRX=34"}
            << QStringLiteral("QRB for this day : 20/12/2020 :  167 km.");
        // The cut falls on a field border: 22 bytes of header, 13 for the end time, 9 for the
        // call, 8 for the locator and 8 for the frequency make 60. What is there reads well, but
        // the mode and all after it are missing, so nothing may be stored.
        QTest::newRow("a truncated datagram") << QList<QByteArray>{qsoLogged(ft8()).left(60)} << QString()
                                              << 0 << 1 << QStringList() << QString();
        // With a contest chosen the label shows points instead of distance: 167 km plus the 250 in
        // COL_TEN_TEN make 417.
        QTest::newRow("a contest chosen")
            << QList<QByteArray>{qsoLogged(msk144WithExchange())} << kIac2018 << 1 << 0
            << QStringList{"COL_CALL=QQ2CD", "COL_USER_DEFINED_0=" + kIac2018, "COL_TEN_TEN=250",
                           "COL_DISTANCE=167"}
            << QStringLiteral("Score for this contest :  417 km.");
    }

    void contactsFromWsjtx()
    {
        QFETCH(QList<QByteArray>, datagrams);
        QFETCH(QString, contest);
        QFETCH(int, rows);
        QFETCH(int, dropped);
        QFETCH(QStringList, expected);
        QFETCH(QString, label13);
        // The contest is written to the settings by the callback, before the main window exists,
        // so that the window starts with it already chosen.
        MainFixture f(
            [&](MainFixture& before) { before.settings->write(QStringLiteral("CONTEST_ID"), contest); });
        const quint16 port = switchOn(f);
        QVERIFY(f.ui()->mnuWSJT_X_logging->isChecked());
        QVERIFY(f.main->digital().listener().isListening());

        // WSJT-X's other messages come all the time and change nothing.
        send(port, heartbeat());
        for (int i = 0; i < datagrams.size(); ++i) {
            send(port, datagrams[i]);
            // Waiting after each datagram keeps their order certain and lets the event loop run,
            // without which the listener would receive nothing. The 20 seconds are an upper limit;
            // the wait ends as soon as the count is right.
            QTRY_COMPARE_WITH_TIMEOUT(handled(f), i + 1, 20000);
        }
        QCOMPARE(f.main->digital().listener().droppedCount(), dropped);

        const LogbookResult all = f.contacts();
        QCOMPARE(all.size(), rows);
        // A contact that arrives by itself must not open a message box; if one appears, its text
        // becomes the failure message.
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        // Nothing was stored, so there is no first row for the checks below to read.
        if (rows == 0) {
            QCOMPARE(f.listLines().size(), 0);
            return;
        }
        for (const QString& e : expected) {
            // Just the first equals sign separates column and value, so a value may contain
            // further ones. "COL_USER_DEFINED_0=" asks for an empty column.
            const QString column = e.section(QLatin1Char('='), 0, 0);
            QCOMPARE(all.first().text(column), e.section(QLatin1Char('='), 1));
        }
        // The list shows the newest contacts and the label the day's QRB or the contest's score.
        QVERIFY(f.ui()->List1->isVisible());
        QVERIFY(!f.listLines().isEmpty());
        QVERIFY2(f.listLines().first().contains(col(all.first(), "COL_CALL")),
                 qPrintable(f.listLines().first()));
        QCOMPARE(f.ui()->Label13->text(), label13);
    }

    void formBeingTypedIsLeftAlone()
    {
        MainFixture f;
        const quint16 port = switchOn(f);
        Ui::FrmMain* ui = f.ui();
        QTest::mouseClick(ui->Command3, Qt::LeftButton); // new QSO
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        ui->Text3->setText(QStringLiteral("QQ9ZZ"));
        f.main->txtLoc(1)->setText(QStringLiteral("JN45AB"));
        // The serial is remembered as shown, because storing another contact must not move the
        // number on the form.
        const QString serial = ui->Label2->text();

        send(port, qsoLogged(ft8()));
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 1, 20000);
        QCOMPARE(f.contacts().size(), 1);
        QCOMPARE(col(f.contacts().first(), "COL_CALL"), QStringLiteral("QQ1AB"));
        // Nothing of the form moved: the state, the typed texts, the serial, the (empty) list.
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        QCOMPARE(ui->Text3->text(), QStringLiteral("QQ9ZZ"));
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN45AB"));
        QCOMPARE(ui->Label2->text(), serial);
        QCOMPARE(ui->Command1->text(), QStringLiteral("save data"));
        QCOMPARE(f.listLines().size(), 0);
        // A late refresh would slip past the check just made, so the event loop gets 700 ms more
        // before the list is looked at again.
        QTest::qWait(700);
        QCOMPARE(f.listLines().size(), 0);

        // Dropping the typed contact makes the form idle: the list then shows the stored one.
        QTest::mouseClick(ui->Command3, Qt::LeftButton); // clear
        // The same button that began the contact now drops it. The list is filled some time after
        // the form turns idle, hence the wait on the next line.
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QTRY_VERIFY_WITH_TIMEOUT(f.listLines().size() > 0, 20000);
        QVERIFY2(
            f.listLines().first().startsWith(QStringLiteral("2m - FT8 - 2020-12-20 14:06 - QQ1AB - Ugo")),
            qPrintable(f.listLines().first()));
        QCOMPARE(ui->Label13->text(), QStringLiteral("QRB for this day : 20/12/2020 :  140 km."));
    }

    void contactSavedFromTheFormMeanwhileIsKept()
    {
        // The operator saves his own contact while WSJT-X's waits: both are in the logbook.
        MainFixture f;
        const quint16 port = switchOn(f);
        Ui::FrmMain* ui = f.ui();
        QTest::mouseClick(ui->Command3, Qt::LeftButton);
        ui->Text3->setText(QStringLiteral("QQ9ZZ"));
        send(port, qsoLogged(ft8()));
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 1, 20000);
        // The contact has a call but no locator, which raises a question on saving. The "yes" must
        // be queued before the click that leads to it.
        f.fake.prompter.questionAnswers.enqueue(true); // no locator: saved all the same
        QTest::mouseClick(ui->Command1, Qt::LeftButton);
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        // Both contacts have to be there: saving the form must neither replace nor lose the one
        // stored while it was open.
        QCOMPARE(f.contacts().size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(f.listLines().size(), 4, 20000);
    }

    void switchingOnAndOff()
    {
        MainFixture f;
        QAction* entry = f.ui()->mnuWSJT_X_logging;
        QVERIFY(!entry->isChecked());
        QVERIFY(!f.main->digital().listener().isListening());

        // Cancel at the prompt: nothing changes.
        entry->trigger();
        // With no answer queued the fake prompter acts as if the user had cancelled. The address
        // proposed is the default one, and the setting stays unwritten rather than becoming "0".
        QCOMPARE(f.fake.prompter.inputProposals, QStringList{"127.0.0.1:2237"});
        QVERIFY(!entry->isChecked());
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_logging")), QString());

        // Not an address: said, and off.
        f.fake.prompter.inputAnswers.enqueue(QStringLiteral("localhost"));
        entry->trigger();
        QVERIFY(!entry->isChecked());
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);

        // A port another program holds: the system's words, and off.
        QUdpSocket holder;
        // The socket lives to the end of the test and keeps its port taken, so the listener's own
        // bind has to fail. The later switchOn gets a different port for the same reason.
        QVERIFY(holder.bind(QHostAddress::LocalHost, 0));
        f.fake.prompter.inputAnswers.enqueue(QStringLiteral("127.0.0.1:%1").arg(holder.localPort()));
        entry->trigger();
        QVERIFY(!entry->isChecked());
        QCOMPARE(f.fake.prompter.messages.size(), 2);
        QVERIFY2(f.fake.prompter.messages.last().text.contains(QString::number(holder.localPort())),
                 qPrintable(f.fake.prompter.messages.last().text));
        // Unlike a cancelled prompt, a failed attempt leaves logging recorded as off.
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_logging")), QStringLiteral("0"));

        const quint16 port = switchOn(f);
        QVERIFY(entry->isChecked());
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_logging")), QStringLiteral("1"));
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_address")), QStringLiteral("127.0.0.1"));
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_port")), QString::number(port));
        QCOMPARE(f.main->digital().listener().port(), port);

        entry->trigger(); // off
        QVERIFY(!entry->isChecked());
        // The tick in the menu and the socket are checked separately, since clearing one does not
        // prove that the other has closed.
        QVERIFY(!f.main->digital().listener().isListening());
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_logging")), QStringLiteral("0"));
    }

    void listeningResumesAtTheNextStart()
    {
        const quint16 port = freePort();
        // The settings are put in place before the window is built, as if an earlier run had left
        // logging on.
        MainFixture f([port](MainFixture& before) {
            before.settings->write(QStringLiteral("wsjtx_logging"), QStringLiteral("1"));
            before.settings->write(QStringLiteral("wsjtx_address"), QStringLiteral("127.0.0.1"));
            before.settings->write(QStringLiteral("wsjtx_port"), QString::number(port));
        });
        QVERIFY(f.ui()->mnuWSJT_X_logging->isChecked());
        // The saved address is enough: the start must not ask for it again.
        QVERIFY(f.fake.prompter.inputPrompts.isEmpty());
        send(port, qsoLogged(ft8()));
        QTRY_COMPARE_WITH_TIMEOUT(f.contacts().size(), 1, 20000);
    }

    void multicastGroup()
    {
        MainFixture f;
        const quint16 port = freePort();
        f.fake.prompter.inputAnswers.enqueue(QStringLiteral("224.0.0.1:%1").arg(port));
        f.ui()->mnuWSJT_X_logging->trigger();
        // Whether a group can be joined depends on the machine's network, so a refusal here skips
        // the test instead of failing it.
        if (!f.ui()->mnuWSJT_X_logging->isChecked())
            QSKIP("no interface here takes multicast");
        QUdpSocket sender;
        // The socket must be bound before the multicast interface can be set, and to IPv4, because
        // the group is an IPv4 one.
        QVERIFY(sender.bind(QHostAddress::AnyIPv4, 0));
        // Sender and listener share one machine, and without this option the system would not hand
        // the datagram back to it.
        sender.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
            if (i.flags() & QNetworkInterface::IsLoopBack)
                sender.setMulticastInterface(i);
        const QByteArray d = qsoLogged(ft8());
        if (sender.writeDatagram(d, QHostAddress(QStringLiteral("224.0.0.1")), port) != d.size())
            QSKIP("no route for multicast here");
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 1, 20000);
    }

    void endpoints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::newRow("loopback") << "127.0.0.1:2237" << true << "127.0.0.1" << 2237;
        // Blanks around the text are ignored, as they easily come along when an address is pasted.
        QTest::newRow("blanks") << " 224.0.0.1:2238 " << true << "224.0.0.1" << 2238;
        // An IPv6 address contains colons itself, so the brackets show where it ends and the port
        // begins.
        QTest::newRow("IPv6") << "[::1]:2237" << true << "::1" << 2237;
        QTest::newRow("no port") << "127.0.0.1" << false << "" << 0;
        QTest::newRow("port 0") << "127.0.0.1:0" << false << "" << 0;
        // The highest port is 65535. Cut down to 16 bits, 70000 would turn into 4464, a valid but
        // wrong port, so the range has to be checked before the conversion.
        QTest::newRow("port too high") << "127.0.0.1:70000" << false << "" << 0;
        // Numeric addresses alone are taken; a host name is refused even with a good port.
        QTest::newRow("a name") << "localhost:2237" << false << "" << 0;
    }
    void endpoints()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, address);
        QFETCH(int, port);
        QHostAddress a;
        quint16 p = 0;
        QCOMPARE(DigitalLogging::parseEndpoint(text, a, p), ok);
        // After a refusal just the return value counts; the contents of a and p are not looked at.
        if (ok) {
            QCOMPARE(a.toString(), address);
            QCOMPARE(int(p), port);
        }
    }
};

ORVALOG_TEST(TestDigitalLogging)

#include "tst_digital_logging.moc"
