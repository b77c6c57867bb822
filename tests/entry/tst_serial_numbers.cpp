// The serial number a new contact gets, from the contacts stored in the logbook (on the test's
// engine) and the daily counter the settings remember; no window.
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "core/LogbookStore.h"
#include "core/Session.h"
#include "entry/SerialNumbers.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Checks the serial that SerialNumbers proposes for the next contact against real logbooks built
// for the purpose. Each data row lists contacts to store, the contest and day asked for, and the
// day and serial the settings remember. SerialLogbook writes those contacts into a fresh database
// in a temporary folder, and the test queries its store, so rows cannot influence one another. A
// second test asks for the highest stored serial directly, at the edges of a year and with no
// contest or no valid day.
const QString kIaru = QStringLiteral("Contest IARU reg. 1 144 MHz");
const QString kVeneto = QStringLiteral("Contest Veneto");

/// Stored contacts as "time|contest|stx" texts.
using Stored = QStringList;

// Members are destroyed in reverse order: the store goes before the session it was built from, and
// the folder is removed last.
struct SerialLogbook {
    QTemporaryDir dir;
    Session session;
    std::unique_ptr<LogbookStore> store;
    explicit SerialLogbook(const Stored& contacts)
    {
        session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        QString error;
        // qFatal ends the program here; a QVERIFY would only return from the constructor and let
        // the test go on with a null store.
        if (!LogbookStore::createLogbook(session.LogbookPath, &error))
            qFatal("cannot create the logbook: %s", qPrintable(error));
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
        int n = 0;
        for (const QString& c : contacts) {
            // Empty parts are kept, so "2026-06-06 23:58||41" still gives three fields with an
            // empty contest. A text with fewer than two bars would break the at() calls below.
            const QStringList f = c.split(QLatin1Char('|'));
            if (!store->insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ%1AB").arg(++n)},
                                       {QStringLiteral("COL_time_on"), f.at(0)},
                                       {QStringLiteral("COL_USER_DEFINED_0"), f.at(1)},
                                       {QStringLiteral("COL_stx"), f.at(2)}}))
                qFatal("insert refused: %s", qPrintable(store->lastError()));
        }
    }
};

} // namespace

class TestSerialNumbers : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with nextFromTheLogbook by the _data suffix and runs that test once per
    // row. Values in a row must follow the order and types of the columns.
    void nextFromTheLogbook_data()
    {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QString>("contest");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<QString>("lastSerial");
        QTest::addColumn<int>("next");
        const QDate sunday(2026, 6, 7);
        // The highest serial is 18, so a contest that goes on gets 19, even where the settings
        // remember only 1.
        const Stored weekend{"2026-06-06 14:00|" + kIaru + "|1", "2026-06-06 23:58|" + kIaru + "|17",
                             "2026-06-07 00:02|" + kIaru + "|18"};

        // A contest across 00:00 UTC goes on counting, whatever day the date field shows.
        QTest::newRow("contest across midnight") << weekend << kIaru << sunday << "2026-06-07"
                                                 << "1" << 19;
        QTest::newRow("contest, the day before in the field") << weekend << kIaru << QDate(2026, 6, 6) << ""
                                                              << "" << 19;
        QTest::newRow("contest, settings remembering nothing") << weekend << kIaru << sunday << ""
                                                               << "" << 19;
        // The contest's name is compared as the logbook compares it, without regard to case.
        QTest::newRow("contest name in another case") << weekend << kIaru.toUpper() << sunday << ""
                                                      << "" << 19;
        // Another contest never carries the first one's serial.
        QTest::newRow("second contest starts at 1") << weekend << kVeneto << sunday << "2026-06-07"
                                                    << "18" << 1;
        // Veneto's own 4 leads to 5; the 18 of the other contest and of the settings is ignored.
        // The copy keeps weekend unchanged for the later rows.
        QTest::newRow("two contests, each its own")
            << (Stored(weekend) << "2026-06-07 08:00|" + kVeneto + "|4") << kVeneto << sunday << "2026-06-07"
            << "18" << 5;
        // The same name a year before is another contest.
        QTest::newRow("contest of last year")
            << Stored{"2025-06-07 10:00|" + kIaru + "|250"} << kIaru << sunday << ""
            << "" << 1;
        // Last year's 250 must not win over this year's 18, or the answer would be 251.
        QTest::newRow("contest of last year beside this year's")
            << (Stored(weekend) << "2025-06-07 10:00|" + kIaru + "|250") << kIaru << sunday << ""
            << "" << 19;
        // Contacts without a serial (entered elsewhere) count nothing.
        QTest::newRow("contact without a serial")
            << Stored{"2026-06-07 10:00|" + kIaru + "|", "2026-06-07 10:01|" + kIaru + "|3"} << kIaru
            << sunday << ""
            << "" << 4;

        // Without a contest the serial runs per UTC day.
        QTest::newRow("day: first after midnight")
            << Stored{"2026-06-06 23:58||41"} << QString() << sunday << "2026-06-06"
            << "41" << 1;
        QTest::newRow("day: continues the settings")
            << Stored{"2026-06-07 00:01||1"} << QString() << sunday << "2026-06-07"
            << "1" << 2;
        // The settings could not be written: the logbook knows the day's serials all the same.
        QTest::newRow("day: settings lost, logbook knows")
            << Stored{"2026-06-07 00:01||1", "2026-06-07 00:05||2", "2026-06-07 00:09||3"} << QString()
            << sunday << "2026-06-06"
            << "41" << 4;
        // The logbook's 18 beats the settings' 2 although no contest is asked for.
        QTest::newRow("day: the day's contest contacts count too")
            << weekend << QString() << sunday << "2026-06-07"
            << "2" << 19;
        // With an empty logbook only the settings count: 07/06/2026 has to be read as 7 June for
        // their 6 to lead to 7.
        QTest::newRow("day: another form of the same day") << Stored{} << QString() << sunday << "07/06/2026"
                                                           << "6" << 7;
    }
    void nextFromTheLogbook()
    {
        QFETCH(Stored, stored);
        QFETCH(QString, contest);
        QFETCH(QDate, day);
        QFETCH(QString, lastDay);
        QFETCH(QString, lastSerial);
        SerialLogbook l(stored);
        // QTEST takes the expected value from the column named "next".
        QTEST(SerialNumbers::next(*l.store, contest, day, lastDay, lastSerial), "next");
    }

    void highestStoredOfAContest()
    {
        // The first and last minutes of 2026 and the first of 2027 pin down where the contest's
        // year begins and ends.
        SerialLogbook l({"2026-01-01 00:00|" + kIaru + "|5", "2026-12-31 23:59|" + kIaru + "|9",
                         "2027-01-01 00:00|" + kIaru + "|30", "2026-06-07 10:00|" + kVeneto + "|70"});
        QCOMPARE(SerialNumbers::highestStored(*l.store, kIaru, QDate(2026, 6, 7)), std::optional<int>(9));
        QCOMPARE(SerialNumbers::highestStored(*l.store, kIaru, QDate(2027, 1, 1)), std::optional<int>(30));
        QCOMPARE(SerialNumbers::highestStored(*l.store, QStringLiteral("Contest Lario"), QDate(2026, 6, 7)),
                 std::optional<int>(0));
        // An empty contest name takes the day's contacts of whatever contest, here Veneto's 70.
        QCOMPARE(SerialNumbers::highestStored(*l.store, QString(), QDate(2026, 6, 7)),
                 std::optional<int>(70));
        // An invalid day gives no value at all, which differs from the 0 of a contest with no
        // contacts.
        QCOMPARE(SerialNumbers::highestStored(*l.store, kIaru, QDate()), std::optional<int>());
    }
};
ORVALOG_TEST(TestSerialNumbers)

#include "tst_serial_numbers.moc"
