/*
 * Runs the main window against datagrams sent over real UDP sockets and checks what reaches the
 * logbook, the list and the label. Most tests build a MainFixture, switch logging on through the
 * menu, send datagrams and poll counters of DigitalLogging, since receiving and storing go on
 * while the event loop turns. A contact passes from the listener to the spool on disk, then to the
 * logbook, and counts as stored or repeated. LogbookAway blocks that last step, so that tests can
 * look at the spool, the waiting note and a restart. Queue prompt answers before triggering the
 * menu entry, because the prompt takes them during the trigger.
 */
#include "WsjtxDatagrams.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "support/TestLogbook.h"

#include "core/LogbookStore.h"
#include "core/SettingsStore.h"
#include "digital/ContactSpool.h"
#include "digital/DigitalLogging.h"
#include "digital/WsjtxContact.h"
#include "ui_FrmMain.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace wsjtxdatagrams;

namespace {

// Serves both as the remembered CONTEST_ID and as the text typed in the contest box. The band is
// part of the name, and the contest tests depend on that.
const QString kIac2018 = QStringLiteral("IAC 144 MHz - 2018 05");

/// A port nobody listens on right now.
quint16 freePort()
{
    // Binding to port 0 lets the system pick a free port. The probe closes on return, so the
    // number is free but not reserved. 0 means that even the probe could not bind.
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return 0;
    return probe.localPort();
}

/// Turns WSJT-X logging on through the Option menu, answering the address prompt.
quint16 switchOn(MainFixture& f)
{
    // The port is returned because the test must send to the same one that the prompt was given.
    const quint16 port = freePort();
    f.fake.prompter.inputAnswers.enqueue(QStringLiteral("127.0.0.1:%1").arg(port));
    f.ui()->mnuWSJT_X_logging->trigger();
    return port;
}

void send(quint16 port, const QByteArray& datagram)
{
    QUdpSocket sender;
    QCOMPARE(sender.writeDatagram(datagram, QHostAddress::LocalHost, port), qint64(datagram.size()));
}

// Adds up the three ways a contact datagram can end: stored, recognised as a repeat, or dropped as
// unreadable. Heartbeats must not raise the sum, and datagrams from a foreign sender are counted
// apart in ignoredCount().
int handled(MainFixture& f)
{
    DigitalLogging& d = f.main->digital();
    return d.storedCount() + d.repeatedCount() + d.listener().droppedCount();
}

QString col(const LogbookRow& row, const char* name)
{
    return row.text(QLatin1String(name));
}

// The defaults of Logged are the reference contact: QQ1AB in JN45 on 144174000 Hz, from 14:06:00
// to 14:07:30. Changing them breaks adifOfFt8() and the expected rows below.
Logged ft8()
{
    return Logged();
}

// A contact with contest exchanges, from which the serial numbers are expected as numbers too: "R
// 570012 JN44XK" gives 12 sent and "590034 JN45AB" gives 34 received. Its times are those of
// ft8(), so the two contacts differ by call, band frequency and mode but not by time.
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
    q.exchangeSent = QStringLiteral("R 570012 JN44XK");
    q.exchangeReceived = QStringLiteral("590034 JN45AB");
    return q;
}

// The same contact as ft8() in ADIF, so that both message types can be held against one expected
// row. The number in each tag is the length of its value, as in <call:5>QQ1AB, and has to change
// with the value. The frequency is in MHz here, 144.174000 for 144174000 Hz.
QString adifOfFt8()
{
    return adifOf(
        QStringLiteral("<call:5>QQ1AB <gridsquare:4>JN45 <mode:3>FT8 <rst_sent:3>-12 <rst_rcvd:3>-08 "
                       "<qso_date:8>20201220 <time_on:6>140600 <qso_date_off:8>20201220 "
                       "<time_off:6>140730 <band:2>2m <freq:10>144.174000 <station_callsign:6>QQ0ORV "
                       "<my_gridsquare:6>JN44XK <tx_pwr:3>100 <comment:7>tnx FT8 <name:3>Ugo"));
}

/// The logbook cannot take rows until release(): on SQLite another connection holds its write lock
/// (as an import's transaction does), on the server the logbook's address points at a closed port
/// (as a server that is away).
class LogbookAway {
public:
    // Blocks the logbook from construction on. The QVERIFY and QCOMPARE checks only leave the
    // constructor when they fail, so the test itself runs on.
    explicit LogbookAway(MainFixture& f) : m_f(f), m_path(f.session.LogbookPath)
    {
        if (TestLogbook::onServer()) {
            // Listening and closing again yields a port where a connection is refused at once,
            // instead of one that might answer or hang.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 closed = probe.serverPort();
            probe.close();
            f.session.LogbookPath = QStringLiteral("mysql://127.0.0.1:%1/orvalog").arg(closed);
            // The session's path was changed behind the window's back; this call makes the digital
            // logging take it over. release() does the same after putting the old path back.
            f.main->digital().updateChoices();
            return;
        }
        // A second connection to the same file, independent of the one the program uses.
        QCOMPARE(sqlite3_open(QFile::encodeName(m_path).constData(), &m_db), SQLITE_OK);
        // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write and
        // block nobody. Other connections can still read, which lets the program look at the
        // logbook but not add to it.
        QCOMPARE(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Leaving the scope brings the logbook back even when a check fails and returns early.
    ~LogbookAway() { release(); }
    void release()
    {
        // On SQLite the path never changed, so this assignment matters only for the server case.
        m_f.session.LogbookPath = m_path;
        // The window may be gone already: spoolSurvivesARestart() destroys it while the logbook is
        // still away.
        if (m_f.main)
            m_f.main->digital().updateChoices();
        // Null on the server and after a first release(), so calling this twice does no harm. The
        // rollback gives up the write lock without having changed the logbook.
        if (m_db) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }

private:
    // Held by reference, so the fixture has to outlive this object.
    MainFixture& m_f;
    // The logbook's path as it was before the constructor changed it.
    QString m_path;
    // The connection that holds the write lock; null when the server's address was redirected
    // instead.
    sqlite3* m_db = nullptr;
};

// Opens the spool file anew for each count, so the number shows what is on the disk and not what
// the window holds in memory. It needs a living window for the path.
qint64 spooled(MainFixture& f)
{
    ContactSpool spool(f.main->digital().spoolPath());
    return spool.count();
}

/// Sends `datagrams` to the port from the address `from`, in bursts of `burst` every 10 ms, from a
/// thread of its own (as WSJT-X does, another program). Counts the bursts in `bursts`.
void flood(quint16 port, const QList<QByteArray>& datagrams, const char* from, int burst,
           std::atomic<int>* bursts, std::atomic<bool>* done)
{
    // Plain sockets need no Qt event loop, so this runs equally well on a thread of its own and
    // directly on the test's thread.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // The braces zero the structure, so the source port is 0 and the system picks one. Only the
    // source address matters to the listener.
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // The port goes into the structure in network byte order.
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    for (qsizetype i = 0; i < datagrams.size(); ++i) {
        ::sendto(fd, datagrams[i].constData(), size_t(datagrams[i].size()), 0,
                 reinterpret_cast<sockaddr*>(&to), sizeof to);
        // Only full bursts are counted and followed by a pause. With 2200 datagrams and a burst of
        // 10 that makes 220 bursts, and at least 2.2 seconds in all.
        if ((i + 1) % burst == 0) {
            ++*bursts;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ::close(fd);
    *done = true;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data supplies the rows for its
// namesake. Each window test builds its own fixture, so no contacts or settings carry over. Since
// the class with Q_OBJECT stands in a .cpp file, its moc output has to be included at the end.
class TestDigitalLogging : public QObject {
    Q_OBJECT
private slots:
    // Rows for contactsFromWsjtx(). The column names must match the QFETCH names there, and "rows"
    // is the number of contacts in the logbook after all the datagrams, not the number sent.
    void contactsFromWsjtx_data()
    {
        QTest::addColumn<QList<QByteArray>>("datagrams");
        QTest::addColumn<QString>("contest"); // the contest last chosen
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<QStringList>("expected"); // column=value of the newest row
        QTest::addColumn<QString>("label13");

        // The row expected from either message type. The contact ends at 14:07:30 but the row says
        // 14:07:00, as seconds are not kept. An entry with nothing after the equals sign asks for
        // an empty column.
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
        // Two equal datagrams, one row: the second must end as a repeat, which handled() counts
        // and the dropped count does not.
        QTest::newRow("a resend") << QList<QByteArray>{qsoLogged(ft8()), qsoLogged(ft8())} << QString() << 1
                                  << 0 << ft8Row << ft8Qrb;
        // One contact announced in both forms must be recognised as the same, although the one
        // carries binary fields and the other ADIF text.
        QTest::newRow("both message types") << QList<QByteArray>{qsoLogged(ft8()), loggedAdif(adifOfFt8())}
                                            << QString() << 1 << 0 << ft8Row << ft8Qrb;
        // The six-character locator JN45AB gives 167 km, where the four-character JN45 of the
        // other contact gives 140.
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
        // The first 60 bytes hold the header (22), the end time (13), the call (9), the locator
        // (8) and the frequency (8). The datagram thus breaks off right before the mode, between
        // two fields, and must be dropped whole instead of stored with what was read.
        QTest::newRow("a truncated datagram") << QList<QByteArray>{qsoLogged(ft8()).left(60)} << QString()
                                              << 0 << 1 << QStringList() << QString();
        // A contest remembered from earlier is no choice for a contact made with the form idle.
        QTest::newRow("a contest chosen earlier")
            << QList<QByteArray>{qsoLogged(msk144WithExchange())} << kIac2018 << 1 << 0
            << QStringList{"COL_CALL=QQ2CD", "COL_USER_DEFINED_0=", "COL_TEN_TEN=0", "COL_DISTANCE=167"}
            << QStringLiteral("QRB for this day : 20/12/2020 :  167 km.");
    }

    // Sends a row's datagrams one after the other and compares the logbook, the list and the label
    // with what the row expects.
    void contactsFromWsjtx()
    {
        QFETCH(QList<QByteArray>, datagrams);
        QFETCH(QString, contest);
        QFETCH(int, rows);
        QFETCH(int, dropped);
        QFETCH(QStringList, expected);
        QFETCH(QString, label13);
        // The contest goes into the settings through the fixture's callback, so that the window
        // finds it as a choice from an earlier run.
        MainFixture f(
            [&](MainFixture& before) { before.settings->write(QStringLiteral("CONTEST_ID"), contest); });
        const quint16 port = switchOn(f);
        QVERIFY(f.ui()->mnuWSJT_X_logging->isChecked());
        QVERIFY(f.main->digital().listener().isListening());

        // WSJT-X's other messages come all the time and change nothing.
        send(port, heartbeat());
        // Each datagram is waited for before the next is sent. A resend therefore meets a contact
        // already dealt with, and the newest row is known.
        for (int i = 0; i < datagrams.size(); ++i) {
            send(port, datagrams[i]);
            QTRY_COMPARE_WITH_TIMEOUT(handled(f), i + 1, 20000);
        }
        QCOMPARE(f.main->digital().listener().droppedCount(), dropped);

        const LogbookResult all = f.contacts();
        QCOMPARE(all.size(), rows);
        // Storing a contact must not open a message box; the texts of any that came up are shown
        // on failure.
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        // Without a row there is nothing to compare, so the expected columns and the label of such
        // a data row are not looked at.
        if (rows == 0) {
            QCOMPARE(f.listLines().size(), 0);
            return;
        }
        for (const QString& e : expected) {
            // Splits at the first equals sign only: "COL_CALL=QQ1AB" gives the column COL_CALL and
            // the value QQ1AB, and any further equals sign stays in the value.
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

    // The contest in the box is stored if its name carries the contact's band or no band at all.
    // With another band in the name, the contest stays empty and the bonus is 0, as for 50313000
    // Hz in a 144 MHz contest.
    void contestInTheBoxWhileTyping_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<quint64>("hertz");
        QTest::addColumn<QString>("contest"); // the contest stored
        QTest::addColumn<QString>("bonus");
        QTest::newRow("2 m in a 2 m contest") << kIac2018 << quint64(144360000) << kIac2018 << "250";
        QTest::newRow("6 m in a 2 m contest") << kIac2018 << quint64(50313000) << ""
                                              << "0";
        QTest::newRow("70 cm in a 2 m contest") << kIac2018 << quint64(432174000) << ""
                                                << "0";
        // 10368100000 Hz is above 4294967295, so this row also fails if the frequency passes
        // through 32 bits anywhere.
        QTest::newRow("3 cm in a 2 m contest") << kIac2018 << quint64(10368100000) << ""
                                               << "0";
        QTest::newRow("3 cm in a 10 GHz contest")
            << "Contest 10 GHz" << quint64(10368100000) << "Contest 10 GHz"
            << "0";
        QTest::newRow("a contest without band")
            << "Contest Marconi" << quint64(432174000) << "Contest Marconi"
            << "0";
    }
    // Sends one contact while the form is being typed in and one while it is idle: the box counts
    // for the first only.
    void contestInTheBoxWhileTyping()
    {
        QFETCH(QString, box);
        QFETCH(quint64, hertz);
        QFETCH(QString, contest);
        QFETCH(QString, bonus);
        MainFixture f;
        const quint16 port = switchOn(f);
        Ui::FrmMain* ui = f.ui();
        // Leaves the idle state. Without this click the contest in the box would not be applied to
        // the contact.
        QTest::mouseClick(ui->Command3, Qt::LeftButton); // new QSO
        ui->Combo5->setEditText(box);
        Logged q = msk144WithExchange();
        q.txFrequencyHz = hertz;
        send(port, qsoLogged(q));
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 1, 20000);
        const LogbookRow row = f.contacts().first();
        QCOMPARE(col(row, "COL_USER_DEFINED_0"), contest);
        QCOMPARE(col(row, "COL_TEN_TEN"), bonus);

        // Hours later, the form idle: the contest stays out, whatever the box showed before.
        QTest::mouseClick(ui->Command3, Qt::LeftButton); // clear
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        // Set again after the clear, so that the empty contest checked below comes from the idle
        // form and not from an empty box.
        ui->Combo5->setEditText(box);
        q.dxCall = QStringLiteral("QQ3EF");
        // Another call and times three hours later, 17:06 instead of 14:06, keep this contact from
        // being taken for a repeat of the first.
        q.timeOn = q.timeOn.addSecs(3 * 3600);
        q.timeOff = q.timeOff.addSecs(3 * 3600);
        send(port, qsoLogged(q));
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 2, 20000);
        QCOMPARE(col(f.contacts().first(), "COL_CALL"), QStringLiteral("QQ3EF"));
        QCOMPARE(col(f.contacts().first(), "COL_USER_DEFINED_0"), QString());
    }

    // Sends 2200 datagrams from another thread and checks two things: the event loop keeps turning
    // meanwhile, and each contact ends up in the logbook exactly once.
    void floodIsStoredOnceAndTheWindowRuns()
    {
        MainFixture f;
        const quint16 port = switchOn(f);
        // Thousands of contacts, and a resend of every tenth among them.
        constexpr int kContacts = 2000;
        QList<QByteArray> datagrams;
        for (int i = 0; i < kContacts; ++i) {
            // All contacts share the same times, frequency and mode; only the calls differ, from
            // QQ0X to QQ1999X. The call alone must keep them apart.
            Logged q;
            q.dxCall = QStringLiteral("QQ%1X").arg(i);
            datagrams << qsoLogged(q);
            // True for 9, 19, 29 and so on, which makes 200 resends, each directly behind its
            // original.
            if (i % 10 == 9)
                datagrams << datagrams.last();
        }
        // The window's loop turns while the flood lasts: its timer ticks about as often as the sender's
        // bursts come (a tenth of that is asked), where one insert per datagram on its thread held it
        // for seconds (one tick in 200 bursts).
        int ticks = 0;
        QTimer tick;
        // A coarse timer may shift its ticks to save wakeups; the count below needs them near 10
        // ms.
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, &tick, [&ticks] { ++ticks; });
        std::atomic<int> bursts{0};
        std::atomic<bool> done{false};
        tick.start();
        // The thread gets its own copy of the list but only pointers to the two atomics, so it
        // must be joined before they go out of scope.
        std::thread sender(flood, port, datagrams, "127.0.0.1", 10, &bursts, &done);
        // Waiting this way keeps handling events, which lets the timer tick and the listener read
        // during the flood.
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 60000);
        tick.stop();
        // Joined before the next check, because a failing check leaves the function, and
        // destroying a thread that is still joinable ends the program.
        sender.join();
        // With 220 bursts at least 22 ticks are needed.
        QVERIFY2(ticks * 10 >= bursts.load(),
                 qPrintable(QStringLiteral("%1 ticks, %2 bursts").arg(ticks).arg(bursts)));

        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), kContacts, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().repeatedCount(), kContacts / 10, 20000);
        // Comparing both counts with 2000 shows that none is missing and none is there twice; the
        // counters of the window alone would not prove it.
        const LogbookResult counted = f.store->query(
            QStringLiteral("SELECT count(*), count(distinct COL_CALL) FROM TABLE_HRD_CONTACTS_V01"));
        QCOMPARE(counted.first().text(0), QString::number(kContacts));
        QCOMPARE(counted.first().text(1), QString::number(kContacts));
        QCOMPARE(f.main->digital().listener().droppedCount(), 0);
        // A contact leaves the spool only after it is stored, so the spool may empty a little
        // later than the counters settle.
        QTRY_COMPARE_WITH_TIMEOUT(spooled(f), qint64(0), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(f.listLines().size() > 0, 20000);
    }

    // Follows one contact and its resend through the time the logbook cannot be written and on to
    // the moment it can.
    void contactWaitsWhileTheLogbookIsAway()
    {
        MainFixture f;
        const quint16 port = switchOn(f);
        QLabel* label = f.ui()->Label13;
        // The waiting note is appended to whatever the label shows, so the earlier text is needed
        // to build the expected one.
        const QString before = label->text();
        {
            LogbookAway away(f);
            send(port, qsoLogged(ft8()));
            // On the disk before anything else; the window says it waits, and why.
            QTRY_COMPARE_WITH_TIMEOUT(spooled(f), qint64(1), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(label->text(), before + QStringLiteral("  \u00b7 1 WSJT-X waiting"),
                                      20000);
            // Only the start is compared, as the reason that follows differs between SQLite and
            // the server.
            QVERIFY2(label->toolTip().startsWith(QLatin1String("1 WSJT-X contact waits for the logbook: ")),
                     qPrintable(label->toolTip()));
            QCOMPARE(f.main->digital().storedCount(), 0);
            // No message box meanwhile: the window goes on as before.
            QVERIFY(f.fake.prompter.messages.isEmpty());
            // Both copies go to the spool: whether a contact is a repeat is decided when it is
            // stored, not when it arrives.
            send(port, qsoLogged(ft8())); // a resend while it waits
            QTRY_COMPARE_WITH_TIMEOUT(spooled(f), qint64(2), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(label->text(), before + QStringLiteral("  \u00b7 2 WSJT-X waiting"),
                                      20000);
        }
        // The logbook is back: stored once, out of the spool, the note gone.
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 1, 20000);
        // Of the two spooled copies one was stored and the other recognised as its repeat.
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().repeatedCount(), 1, 20000);
        QCOMPARE(f.contacts().size(), 1);
        QCOMPARE(col(f.contacts().first(), "COL_CALL"), QStringLiteral("QQ1AB"));
        QCOMPARE(spooled(f), qint64(0));
        QTRY_VERIFY_WITH_TIMEOUT(!label->text().contains(QLatin1String("WSJT-X")), 20000);
        QCOMPARE(label->toolTip(), QString());
        // Once stored, the contact updates the label as if there had been no wait.
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("QRB for this day : 20/12/2020 :  140 km."),
                                  20000);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
    }

    // Ends the window with two contacts in the spool, adds one of them to the logbook by hand and
    // starts a new window, which has to sort out what is still to be stored.
    void spoolSurvivesARestart()
    {
        MainFixture f;
        const quint16 port = switchOn(f);
        {
            LogbookAway away(f);
            send(port, qsoLogged(ft8()));
            send(port, qsoLogged(msk144WithExchange()));
            // Both must be on the disk before the window is destroyed, since its memory goes with
            // it.
            QTRY_COMPARE_WITH_TIMEOUT(spooled(f), qint64(2), 20000);
            // The program ends while the logbook is away.
            f.main.reset();
        }
        // The window is gone and cannot be asked for its spool path, so it is derived from the
        // settings file. The object stays open and later watches the new window empty the spool.
        ContactSpool left(ContactSpool::pathBeside(f.settings->keyFileName()));
        QCOMPARE(left.count(), qint64(2));
        QCOMPARE(f.contacts().size(), 0);
        // One of them was committed as the program ended, before it left the spool.
        const Wsjtx::Message first = Wsjtx::decode(qsoLogged(ft8()));
        // Built with the conversion functions the program offers for a logged contact, so that the
        // new window can recognise the spooled copy as already stored.
        f.addContact(WsjtxContacts::rowValues(*WsjtxContacts::fromQsoLogged(*first.qsoLogged),
                                              f.session.MyLocator, QString(), QStringLiteral("0")));

        // The next start stores the other, listening or not, and neither twice.
        f.settings->write(QStringLiteral("wsjtx_logging"), QStringLiteral("0"));
        // The new window shares the settings, session and store of the old one, as after a real
        // restart. Its counters start at zero.
        f.main = std::make_unique<FrmMain>(f.fake.platform, *f.settings, f.session, *f.store);
        f.main->show();
        QTRY_COMPARE_WITH_TIMEOUT(left.count(), qint64(0), 20000);
        QCOMPARE(f.contacts().size(), 2);
        // Newest first: QQ2CD was stored after the QQ1AB added by hand.
        QCOMPARE(col(f.contacts()[0], "COL_CALL") + col(f.contacts()[1], "COL_CALL"),
                 QStringLiteral("QQ2CDQQ1AB"));
        // QQ2CD is the one stored and QQ1AB the one repeated.
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 1, 20000);
        QCOMPARE(f.main->digital().repeatedCount(), 1);
        // Emptying the spool does not depend on listening, which is off by the setting written
        // above.
        QVERIFY(!f.main->digital().listener().isListening());
    }

    void storedWhenTheSpoolCannotBeWritten()
    {
        // A spool that cannot be made (a folder in its place): the contact goes on from memory.
        QString spool;
        // The folder has to stand at the spool's path before the window starts, hence the
        // callback. The path is kept for the check at the end.
        MainFixture f([&spool](MainFixture& before) {
            spool = ContactSpool::pathBeside(before.settings->keyFileName());
            QVERIFY(QDir().mkpath(spool));
        });
        const quint16 port = switchOn(f);
        send(port, qsoLogged(ft8()));
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 1, 20000);
        QCOMPARE(f.contacts().size(), 1);
        // Asks the window and not spooled(), because this contact never was in a spool file.
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().waitingCount(), qint64(0), 20000);
        // The folder is still there: the program did not remove what stood in the way.
        QVERIFY(QFileInfo(spool).isDir());
    }

    // Checks the sender's address in both directions: first with the loopback allowed by default,
    // then with another address set in its place.
    void otherSendersAreIgnored()
    {
        MainFixture f;
        const quint16 port = switchOn(f);
        std::atomic<int> bursts{0};
        std::atomic<bool> done{false};
        // Another address of this computer is not WSJT-X's loopback.
        flood(port, {qsoLogged(ft8())}, "127.0.0.2", 1, &bursts, &done);
        // Here flood() ran on the test's own thread. The datagram waits in the socket's buffer
        // until this line lets the event loop read it.
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().listener().ignoredCount(), 1, 20000);
        send(port, qsoLogged(msk144WithExchange())); // from 127.0.0.1, after it: read
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 1, 20000);
        QCOMPARE(f.contacts().size(), 1);
        QCOMPARE(col(f.contacts().first(), "COL_CALL"), QStringLiteral("QQ2CD"));

        // The sender allowed in the settings is read; the loopback then is not.
        f.settings->write(QStringLiteral("wsjtx_sender"), QStringLiteral("127.0.0.2"));
        f.ui()->mnuWSJT_X_logging->trigger(); // off
        // The same port is given again, so that the rest of the test can go on sending to it.
        f.fake.prompter.inputAnswers.enqueue(QStringLiteral("127.0.0.1:%1").arg(port));
        f.ui()->mnuWSJT_X_logging->trigger(); // on again
        QVERIFY(f.main->digital().listener().isListening());
        send(port, qsoLogged(msk144WithExchange()));
        // The count goes from 1 to 2, so switching off and on does not reset it. Had the datagram
        // been read, it would have counted as a repeat of the contact stored above.
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().listener().ignoredCount(), 2, 20000);
        flood(port, {qsoLogged(ft8())}, "127.0.0.2", 1, &bursts, &done);
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 2, 20000);
        QCOMPARE(f.contacts().size(), 2);
        QCOMPARE(col(f.contacts().first(), "COL_CALL"), QStringLiteral("QQ1AB"));
    }

    void groupAloneIsHeard()
    {
        // With a multicast group set, the socket hears that group on the loopback: not datagrams sent
        // to the port at another address (the whole network's, before).
        MainFixture f;
        const quint16 port = freePort();
        f.fake.prompter.inputAnswers.enqueue(QStringLiteral("224.0.0.1:%1").arg(port));
        f.ui()->mnuWSJT_X_logging->trigger();
        // An entry left unchecked means that the group could not be joined. That is taken as a
        // property of the computer, and the test is skipped.
        if (!f.ui()->mnuWSJT_X_logging->isChecked())
            QSKIP("no interface here takes multicast");
        send(port, qsoLogged(msk144WithExchange())); // to 127.0.0.1, not to the group
        QUdpSocket sender;
        QVERIFY(sender.bind(QHostAddress::LocalHost, 0));
        // Without this option the system need not hand the group's datagrams back to sockets on
        // the same computer.
        sender.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
        // Sends through the loopback interface, where the listener hears the group, and not
        // through the one the routing table would choose.
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
            if (i.flags() & QNetworkInterface::IsLoopBack)
                sender.setMulticastInterface(i);
        const QByteArray d = qsoLogged(ft8());
        if (sender.writeDatagram(d, QHostAddress(QStringLiteral("224.0.0.1")), port) != d.size())
            QSKIP("no route for multicast here");
        // Had the first been heard, it would have been stored first, or with the second.
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 1, 20000);
        QCOMPARE(f.contacts().size(), 1);
        QCOMPARE(col(f.contacts().first(), "COL_CALL"), QStringLiteral("QQ1AB"));
    }

    // Stores a contact while the operator is typing another one and checks that the form keeps its
    // state and the list waits for the form to become idle.
    void formBeingTypedIsLeftAlone()
    {
        MainFixture f;
        const quint16 port = switchOn(f);
        Ui::FrmMain* ui = f.ui();
        QTest::mouseClick(ui->Command3, Qt::LeftButton); // new QSO
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        ui->Text3->setText(QStringLiteral("QQ9ZZ"));
        f.main->txtLoc(1)->setText(QStringLiteral("JN45AB"));
        // Remembered to show that storing a contact leaves the serial number on display alone.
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
        // Gives a delayed refresh of the list time to appear; the check right after storing could
        // pass too early.
        QTest::qWait(700);
        QCOMPARE(f.listLines().size(), 0);

        // Dropping the typed contact makes the form idle: the list then shows the stored one.
        QTest::mouseClick(ui->Command3, Qt::LeftButton); // clear
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QTRY_VERIFY_WITH_TIMEOUT(f.listLines().size() > 0, 20000);
        QVERIFY2(
            f.listLines().first().startsWith(QStringLiteral("2m - FT8 - 2020-12-20 14:06 - QQ1AB - Ugo")),
            qPrintable(f.listLines().first()));
        QCOMPARE(ui->Label13->text(), QStringLiteral("QRB for this day : 20/12/2020 :  140 km."));
    }

    // Covers the opposite order to the test above: the typed contact is saved, not cleared, after
    // another one came in.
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
        // Answers the question about the missing locator with yes; it must be queued before the
        // click on save.
        f.fake.prompter.questionAnswers.enqueue(true); // no locator: saved all the same
        QTest::mouseClick(ui->Command1, Qt::LeftButton);
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QCOMPARE(f.contacts().size(), 2);
        // Two contacts take four lines in the list.
        QTRY_COMPARE_WITH_TIMEOUT(f.listLines().size(), 4, 20000);
    }

    // Walks the menu entry through cancel, a wrong address, a port in use, success and switching
    // off, checking the entry, the messages and the settings at each stage.
    void switchingOnAndOff()
    {
        MainFixture f;
        QAction* entry = f.ui()->mnuWSJT_X_logging;
        QVERIFY(!entry->isChecked());
        QVERIFY(!f.main->digital().listener().isListening());

        // Cancel at the prompt: nothing changes.
        entry->trigger();
        QCOMPARE(f.fake.prompter.inputProposals, QStringList{"127.0.0.1:2237"});
        QVERIFY(!entry->isChecked());
        // Empty, not "0": a cancel writes nothing.
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_logging")), QString());

        // Not an address: said, and off.
        f.fake.prompter.inputAnswers.enqueue(QStringLiteral("localhost"));
        entry->trigger();
        QVERIFY(!entry->isChecked());
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);

        // A port another program holds: the system's words, and off.
        QUdpSocket holder;
        // Stays bound to the end of the test, so the port is certainly taken when the program
        // tries it.
        QVERIFY(holder.bind(QHostAddress::LocalHost, 0));
        f.fake.prompter.inputAnswers.enqueue(QStringLiteral("127.0.0.1:%1").arg(holder.localPort()));
        entry->trigger();
        QVERIFY(!entry->isChecked());
        QCOMPARE(f.fake.prompter.messages.size(), 2);
        QVERIFY2(f.fake.prompter.messages.last().text.contains(QString::number(holder.localPort())),
                 qPrintable(f.fake.prompter.messages.last().text));
        // Unlike the cancel, the failed attempts leave a "0" behind, so the next start will not
        // listen.
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_logging")), QStringLiteral("0"));

        const quint16 port = switchOn(f);
        QVERIFY(entry->isChecked());
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_logging")), QStringLiteral("1"));
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_address")), QStringLiteral("127.0.0.1"));
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_port")), QString::number(port));
        QCOMPARE(f.main->digital().listener().port(), port);

        entry->trigger(); // off
        QVERIFY(!entry->isChecked());
        QVERIFY(!f.main->digital().listener().isListening());
        QCOMPARE(f.settings->read(QStringLiteral("wsjtx_logging")), QStringLiteral("0"));
    }

    // A port damaged by hand in the settings file: the prompt proposes WSJT-X's own again.
    void damagedPortProposesTheDefault()
    {
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("wsjtx_address"), QStringLiteral("127.0.0.1"));
            before.settings->write(QStringLiteral("wsjtx_port"), QStringLiteral("22x7"));
        });
        // With no answer queued the prompt is cancelled; only its proposal matters here. The
        // damaged "22x7" must not show up in it or cause a message.
        f.ui()->mnuWSJT_X_logging->trigger();
        QCOMPARE(f.fake.prompter.inputProposals, QStringList{"127.0.0.1:2237"});
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }

    // With address, port and the "1" in the settings, the window listens from its start, without a
    // click in the menu.
    void listeningResumesAtTheNextStart()
    {
        const quint16 port = freePort();
        MainFixture f([port](MainFixture& before) {
            before.settings->write(QStringLiteral("wsjtx_logging"), QStringLiteral("1"));
            before.settings->write(QStringLiteral("wsjtx_address"), QStringLiteral("127.0.0.1"));
            before.settings->write(QStringLiteral("wsjtx_port"), QString::number(port));
        });
        QVERIFY(f.ui()->mnuWSJT_X_logging->isChecked());
        // Resuming must not ask for the address again.
        QVERIFY(f.fake.prompter.inputPrompts.isEmpty());
        send(port, qsoLogged(ft8()));
        QTRY_COMPARE_WITH_TIMEOUT(f.contacts().size(), 1, 20000);
    }

    // Checks that a contact sent to a multicast group arrives, where groupAloneIsHeard() checks
    // that others do not.
    void multicastGroup()
    {
        MainFixture f;
        const quint16 port = freePort();
        f.fake.prompter.inputAnswers.enqueue(QStringLiteral("224.0.0.1:%1").arg(port));
        f.ui()->mnuWSJT_X_logging->trigger();
        if (!f.ui()->mnuWSJT_X_logging->isChecked())
            QSKIP("no interface here takes multicast");
        QUdpSocket sender;
        // Bound to any address, unlike in groupAloneIsHeard(), so the source address follows from
        // the interface chosen below.
        QVERIFY(sender.bind(QHostAddress::AnyIPv4, 0));
        sender.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
            if (i.flags() & QNetworkInterface::IsLoopBack)
                sender.setMulticastInterface(i);
        const QByteArray d = qsoLogged(ft8());
        if (sender.writeDatagram(d, QHostAddress(QStringLiteral("224.0.0.1")), port) != d.size())
            QSKIP("no route for multicast here");
        QTRY_COMPARE_WITH_TIMEOUT(f.main->digital().storedCount(), 1, 20000);
    }

    // Rows with false leave address and port unused. An address must be numeric, so "localhost" is
    // refused, and a port must lie between 1 and 65535, which refuses 0 and 70000.
    void endpoints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::newRow("loopback") << "127.0.0.1:2237" << true << "127.0.0.1" << 2237;
        QTest::newRow("blanks") << " 224.0.0.1:2238 " << true << "224.0.0.1" << 2238;
        // The brackets separate the colons of the address from the one before the port.
        QTest::newRow("IPv6") << "[::1]:2237" << true << "::1" << 2237;
        QTest::newRow("no port") << "127.0.0.1" << false << "" << 0;
        QTest::newRow("port 0") << "127.0.0.1:0" << false << "" << 0;
        QTest::newRow("port too high") << "127.0.0.1:70000" << false << "" << 0;
        QTest::newRow("a name") << "localhost:2237" << false << "" << 0;
    }
    // Calls parseEndpoint() directly, with no window. The results are compared only on success, so
    // nothing is asked of them after a refusal.
    void endpoints()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, address);
        QFETCH(int, port);
        QHostAddress a;
        quint16 p = 0;
        QCOMPARE(DigitalLogging::parseEndpoint(text, a, p), ok);
        if (ok) {
            QCOMPARE(a.toString(), address);
            QCOMPARE(int(p), port);
        }
    }
};

ORVALOG_TEST(TestDigitalLogging)

#include "tst_digital_logging.moc"
