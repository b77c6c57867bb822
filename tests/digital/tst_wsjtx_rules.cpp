/*
 * Covers the rules that decide what happens to a WSJT-X contact around the logbook, without
 * opening a logbook or a socket. Table-driven tests pin which contest a contact belongs to, whose
 * datagrams are taken and what the note about waiting contacts says. The spool tests then write a
 * contact to an SQLite file, read it back through a second connection and take it through being
 * refused, retried and removed. That last sequence shares one spool and depends on its order.
 */
#include "support/TestMain.h"

#include "core/ContestBand.h"
#include "digital/ContactSpool.h"
#include "digital/DigitalLogging.h"
#include "digital/WsjtxContact.h"
#include "digital/WsjtxListener.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <QTest>
#include <clocale>

class TestWsjtxRules : public QObject {
    Q_OBJECT
private slots:
    void bandOfAContest_data()
    {
        // The band comes from a number with MHz or GHz behind it, in any case and with or without
        // a space, and is looked up among the amateur bands.
        QTest::addColumn<QString>("contest");
        QTest::addColumn<QString>("band");
        QTest::newRow("IAC 2 m") << "IAC 144 MHz - 2026 12"
                                 << "2m";
        QTest::newRow("IAC 6 m") << "IAC 50 MHz - 2026 12"
                                 << "6m";
        QTest::newRow("IAC 70 cm") << "IAC 432 MHz - 2026 12"
                                   << "70cm";
        // The number next to the unit counts: the 1 of "reg. 1" must not be joined to 144 or taken
        // in its place.
        QTest::newRow("IARU 2 m") << "Contest IARU reg. 1 144 MHz"
                                  << "2m";
        QTest::newRow("23 cm") << "Field Day 1296 MHz"
                               << "23cm";
        // A decimal comma is read as a point, so 1,3 GHz is 1300 MHz, which is still within 23 cm.
        QTest::newRow("GHz with a comma") << "Microonde 1,3 GHz"
                                          << "23cm";
        QTest::newRow("3 cm") << "Contest 10 GHz"
                              << "3cm";
        QTest::newRow("lower case unit") << "test 144mhz"
                                         << "2m";
        QTest::newRow("no frequency") << "Contest Marconi"
                                      << "";
        // Without a unit neither 2018 nor 05 is taken as a frequency.
        QTest::newRow("a year is no frequency") << "IAC 2018 05"
                                                << "";
        QTest::newRow("outside the bands") << "Contest 100 MHz"
                                           << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void bandOfAContest()
    {
        QFETCH(QString, contest);
        QFETCH(QString, band);
        QCOMPARE(BandOfContest(contest), band);
    }

    void contestOfADigitalContact_data()
    {
        // The contest in the box goes to the contact only if the user is typing a new one and the
        // band agrees. A contest that names no band fits a contact on any band, but a contest that
        // names one does not fit a contact whose band is unknown.
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("contest");
        const QString iac2m = QStringLiteral("IAC 144 MHz - 2018 05");
        QTest::newRow("typing, same band") << iac2m << true << "2m" << iac2m;
        QTest::newRow("band in another case") << iac2m << true << "2M" << iac2m;
        QTest::newRow("typing, 70 cm") << iac2m << true << "70cm"
                                       << "";
        QTest::newRow("typing, 6 m") << iac2m << true << "6m"
                                     << "";
        QTest::newRow("typing, 3 cm") << iac2m << true << "3cm"
                                      << "";
        QTest::newRow("typing, no band") << iac2m << true << ""
                                         << "";
        // The same contest and band as in the first row, so the typing flag alone decides here.
        QTest::newRow("the box shows a stored contact's") << iac2m << false << "2m"
                                                          << "";
        QTest::newRow("empty box") << "" << true << "2m"
                                   << "";
        // Blanks count as an empty box.
        QTest::newRow("blank box") << "  " << true << "2m"
                                   << "";
        QTest::newRow("a name without band, any band") << "Contest Marconi" << true << "3cm"
                                                       << "Contest Marconi";
    }
    void contestOfADigitalContact()
    {
        QFETCH(QString, box);
        QFETCH(bool, typing);
        QFETCH(QString, band);
        QFETCH(QString, contest);
        QCOMPARE(WsjtxContacts::contestFor(box, typing, band), contest);
    }

    void allowedSenders_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("allowed"); // "" for the default
        QTest::addColumn<bool>("taken");
        QTest::newRow("loopback") << "127.0.0.1"
                                  << "" << true;
        QTest::newRow("IPv6 loopback") << "::1"
                                       << "" << true;
        // A socket that serves both IPv4 and IPv6 reports an IPv4 sender in this mapped form, so
        // it has to match the plain address.
        QTest::newRow("IPv4 in IPv6 form") << "::ffff:127.0.0.1"
                                           << "" << true;
        QTest::newRow("another loopback address") << "127.0.0.2"
                                                  << "" << false;
        QTest::newRow("another host") << "192.168.1.20"
                                      << "" << false;
        QTest::newRow("the host set") << "192.168.1.20"
                                      << "192.168.1.20" << true;
        QTest::newRow("the host set, IPv6 form") << "::ffff:192.168.1.20"
                                                 << "192.168.1.20" << true;
        // A host that is set replaces the default and does not add to it, so loopback is then
        // turned away.
        QTest::newRow("loopback when a host is set") << "127.0.0.1"
                                                     << "192.168.1.20" << false;
    }
    void allowedSenders()
    {
        QFETCH(QString, sender);
        QFETCH(QString, allowed);
        QFETCH(bool, taken);
        // An empty text in the table becomes a null QHostAddress, which is how senderAllowed() is
        // asked for its default.
        QCOMPARE(WsjtxListener::senderAllowed(QHostAddress(sender),
                                              allowed.isEmpty() ? QHostAddress() : QHostAddress(allowed)),
                 taken);
    }

    void waitingNote_data()
    {
        QTest::addColumn<qint64>("waiting");
        QTest::addColumn<qint64>("refused");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("note");
        // Nothing waiting gives an empty note. Otherwise noun and verb follow the number, the
        // refused are named only if there are some, and a problem comes last, after a colon.
        QTest::newRow("none") << qint64(0) << qint64(0) << ""
                              << "";
        QTest::newRow("one") << qint64(1) << qint64(0) << "database is locked"
                             << "1 WSJT-X contact waits for the logbook: database is locked";
        QTest::newRow("some refused") << qint64(3) << qint64(1) << ""
                                      << "3 WSJT-X contacts wait for the logbook, 1 refused by it";
    }
    void waitingNote()
    {
        QFETCH(qint64, waiting);
        QFETCH(qint64, refused);
        QFETCH(QString, problem);
        QFETCH(QString, note);
        QCOMPARE(DigitalLogging::waitingNote(waiting, refused, problem), note);
    }

    void spoolKeepsEveryField()
    {
        SpooledContact e;
        WsjtxContact& c = e.contact;
        c.call = QStringLiteral("QQ1AB/P");
        // The contact starts before midnight and ends in the next year, and the 250 ms show
        // whether fractions of a second survive.
        c.timeOn = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30, 250), Qt::UTC);
        c.timeOff = QDateTime(QDate(2027, 1, 1), QTime(0, 1), Qt::UTC);
        c.frequencyHz = 10368100000ULL;
        c.band = QStringLiteral("3cm");
        c.mode = QStringLiteral("Q65");
        c.submode = QStringLiteral("Q65");
        c.rstSent = QStringLiteral("-12");
        c.rstRcvd = QStringLiteral("-08");
        c.locator = QStringLiteral("JN45AB");
        // Quotes, a line break, an apostrophe and an accented letter would each come back altered
        // if the JSON or the SQL did not carry them properly.
        c.name = QStringLiteral("Jürgen \"JJ\"");
        c.comment = QStringLiteral("tnx\nline two");
        c.qth = QStringLiteral("L'Aquila");
        c.country = QStringLiteral("Italy");
        c.myLocator = QStringLiteral("JN44XK");
        c.exchangeSent = QStringLiteral("570012 JN44XK");
        c.exchangeReceived = QStringLiteral("590034 JN45AB");
        c.operatorCall = QStringLiteral("QQ0OPR");
        c.myCall = QStringLiteral("QQ0ORV");
        c.txPower = QStringLiteral("10 W");
        e.contest = QStringLiteral("Contest 10 GHz");
        e.ownLocator = QStringLiteral("JN44XK");

        // Written under an Italian desktop's locale, read back the same.
        const QByteArray numeric = setlocale(LC_ALL, nullptr);
        const QLocale locale;
        setlocale(LC_ALL, "it_IT.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        // QVERIFY and QCOMPARE leave the function when they fail. The guard restores both locales
        // on those paths too, so the tests that follow do not run in Italian.
        const auto restore = qScopeGuard([&] {
            setlocale(LC_ALL, numeric.constData());
            QLocale::setDefault(locale);
        });
        // Declared before the spools, so it is destroyed after them and the directory goes only
        // once the connections are closed.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("spool.sqlite"));
        {
            ContactSpool spool(path);
            // The list is a copy of the entry, and add() writes the new row's id into it, as the
            // check below shows.
            QList<SpooledContact> entries{e};
            QVERIFY2(spool.add(entries), qPrintable(spool.error()));
            QVERIFY(entries.first().id > 0);
        }
        // Read back by another connection, as the next start does.
        ContactSpool again(path);
        QList<SpooledContact> back;
        QVERIFY2(again.waiting(10, &back), qPrintable(again.error()));
        QCOMPARE(back.size(), 1);
        // The encoded forms stand for a comparison field by field.
        QCOMPARE(ContactSpool::encode(back.first()), ContactSpool::encode(e));
        QCOMPARE(back.first().contact.timeOn, c.timeOn);
        QCOMPARE(back.first().contact.frequencyHz, c.frequencyHz);
        QCOMPARE(again.count(), 1);

        // A refused entry stays, out of the rounds, until it is tried again.
        QVERIFY(again.markRefused(back.first().id, QStringLiteral("no")));
        // The call replaces what the list held: the entry read before must be gone from it, as
        // refused entries are not handed out.
        QVERIFY(again.waiting(10, &back));
        QVERIFY(back.isEmpty());
        // count() includes the refused entries, count(true) gives only them, so one refused
        // contact is 1 in both.
        QCOMPARE(again.count(), 1);
        QCOMPARE(again.count(true), 1);
        QVERIFY(again.retryRefused());
        QVERIFY(again.waiting(10, &back));
        QCOMPARE(back.size(), 1);
        // The id comes from the list just filled again, so this has to follow the retry and the
        // second reading.
        QVERIFY(again.remove({back.first().id}));
        QCOMPARE(again.count(), 0);
        // Neither the group nor other users may read the file, as it holds the contacts of the
        // log.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void unreadableSpoolEntriesAreKeptAside()
    {
        SpooledContact e;
        QVERIFY(!ContactSpool::decode("not json", &e));
        // Valid JSON is not enough: a call must be there and the start time must be readable, or
        // decode() returns false.
        QVERIFY(!ContactSpool::decode("{\"call\":\"\"}", &e));
        QVERIFY(!ContactSpool::decode("{\"call\":\"QQ1AB\",\"timeOn\":\"yesterday\"}", &e));
        // Call and start time suffice. With no end time given, the contact ends when it started.
        QVERIFY(ContactSpool::decode("{\"call\":\"QQ1AB\",\"timeOn\":\"2026-12-31T10:00:00.000Z\"}", &e));
        QCOMPARE(e.contact.timeOff, e.contact.timeOn);
    }
};

ORVALOG_TEST(TestWsjtxRules)

#include "tst_wsjtx_rules.moc"
