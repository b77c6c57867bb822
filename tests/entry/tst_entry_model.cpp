// The contact in the entry form as a model, without a window: its states and the captions they give
// the two buttons, the defaults of a new contact, its serials, what a save says (saved, refused with
// the program's message, a doubtful locator, a stored contact changed or gone) and what it writes.
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "entry/EntryModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <memory>

namespace {

using Field = EntryModel::Field;
using State = EntryModel::State;
using Kind = EntryModel::SaveResult::Kind;

// Every test takes its time from this fixed moment, so the expected dates and times, such as 14:07
// for a save 120 seconds later, do not depend on the day or the zone of the run.
const QDateTime kNow(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC);

// A logbook, a settings file and a model in a temporary directory of their own. The model is built
// on the store, the settings and the session, so it is declared after them: members are destroyed
// in reverse order, the model first and the directory last, once nothing uses its files.
struct ModelFixture {
    QTemporaryDir dir;
    Session session;
    std::unique_ptr<LogbookStore> store;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<EntryModel> model;

    // The session's path and locator are set before the store and the model are built from it, and
    // the logbook is created before the store is. A failure ends the run through qFatal, since a
    // QVERIFY in a constructor could not stop the test that called it. The closing clear leaves
    // the model idle and stamped with kNow.
    ModelFixture()
    {
        session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        session.MyLocator = QStringLiteral("JN55AA");
        QString error;
        if (!LogbookStore::createLogbook(session.LogbookPath, &error))
            qFatal("cannot create the logbook: %s", qPrintable(error));
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")),
                                                   dir.filePath(QStringLiteral("key")));
        model = std::make_unique<EntryModel>(*store, *settings, session);
        model->clear(kNow);
    }

    /// A new contact with everything a save needs, the locator's distance computed.
    void typeContact(const QString& call = QStringLiteral("QQ1AB"))
    {
        // newQso comes first because it fills in defaults and empties the locator; texts set
        // before it would be lost. The distance is given by hand, since at 0 the save would stop
        // to ask about the locator.
        model->newQso(kNow, false, false);
        model->setText(Field::Call, call);
        model->setText(Field::Locator, QStringLiteral("JN45AB"));
        model->setDistance(167);
    }

    // Saves two minutes after kNow unless told otherwise, so a time stamped by the save (14:07)
    // can be told from one stamped when the contact was opened (14:05). The date counts as not
    // typed and the locator as not confirmed; tests that need either build their own SaveContext.
    EntryModel::SaveResult save(QDateTime at = kNow.addSecs(120), bool timeTyped = false)
    {
        EntryModel::SaveContext c;
        c.utcNow = at;
        c.localToday = at.date();
        c.timeTyped = timeTyped;
        return model->save(c);
    }

    // Sorted by key, so first() is the oldest contact still in the logbook.
    LogbookResult contacts()
    {
        return store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 order by COL_PRIMARY_KEY;"));
    }

    // Puts a contact straight into the store, past the model, so no serial counter is touched and
    // no setting written. It gives the test known values to look for later: serial 7, QSL sent R,
    // QSL received Y.
    qint64 storeOne(const QString& name = QStringLiteral("Mario"))
    {
        if (!store->insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ2CD")},
                                   {QStringLiteral("COL_time_on"), QStringLiteral("2020-12-19 10:00")},
                                   {QStringLiteral("COL_FREQ"), QStringLiteral("144300000")},
                                   {QStringLiteral("COL_band"), QStringLiteral("2m")},
                                   {QStringLiteral("COL_mode"), QStringLiteral("SSB")},
                                   {QStringLiteral("COL_NAME"), name},
                                   {QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("JN45AB")},
                                   {QStringLiteral("COL_stx"), QStringLiteral("7")},
                                   {QStringLiteral("COL_QSL_SENT"), QStringLiteral("R")},
                                   {QStringLiteral("COL_QSL_RCVD"), QStringLiteral("Y")},
                                   {QStringLiteral("COL_QSLRDATE"), QStringLiteral("2020-12-01")}}))
            qFatal("insert refused: %s", qPrintable(store->lastError()));
        // The key is read from the first row, which is the new contact only if the logbook was
        // empty before. A test that calls this after storing another contact would get that one's
        // key.
        return contacts().first().value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong();
    }
};

QString col(const LogbookRow& row, const char* name)
{
    return row.text(QLatin1String(name));
}

} // namespace

// Every slot builds a fresh ModelFixture, so no logbook, setting or serial carries over from one
// test or data row to the next, and the tests can run in any order.
class TestEntryModel : public QObject {
    Q_OBJECT
private slots:
    // Walks one model through Idle, New and Edit and checks at each stop that captions, button
    // meaning and edit mode agree. State and edit mode are separate values: the state drives the
    // buttons, the draft's mode tells an insert from an update.
    void statesGiveTheButtonsTheirCaptions()
    {
        ModelFixture f;
        EntryModel& m = *f.model;
        // Attached after the fixture's own clear, so only signals from the calls below are
        // counted.
        QSignalSpy states(&m, &EntryModel::stateChanged);
        QCOMPARE(m.state(), State::Idle);
        QCOMPARE(m.leftCaption(), QStringLiteral("new QSO"));
        QCOMPARE(m.rightCaption(), QStringLiteral("log view"));
        QVERIFY(m.leftStartsContact());
        QVERIFY(!m.rightSaves());

        m.newQso(kNow, false, false);
        QCOMPARE(m.state(), State::New);
        QCOMPARE(m.draft().mode, EditMode::Insert);
        QCOMPARE(m.leftCaption(), QStringLiteral("clear"));
        QCOMPARE(m.rightCaption(), QStringLiteral("save data"));
        QCOMPARE(states.size(), 1);

        // The province count in the list: the right button brings the contacts back, the left
        // one still drops the contact.
        m.offerLogView();
        // Offering the log view takes the save away from the right button while the contact stays
        // open, so a caller must ask rightSaves() and not conclude it from the state alone.
        QVERIFY(!m.rightSaves());
        QCOMPARE(m.rightCaption(), QStringLiteral("log view"));
        QCOMPARE(m.leftCaption(), QStringLiteral("clear"));

        m.clear(kNow);
        QCOMPARE(m.state(), State::Idle);
        QCOMPARE(m.draft().mode, EditMode::Idle);
        QCOMPARE(m.rightCaption(), QStringLiteral("log view"));

        const qint64 key = f.storeOne();
        QVERIFY(m.load(key));
        QCOMPARE(m.state(), State::Edit);
        QCOMPARE(m.draft().mode, EditMode::Update);
        QCOMPARE(m.rightCaption(), QStringLiteral("save data"));

        // Reset while the list still shows the picked line: the buttons keep the stored contact,
        // the edit mode does not.
        m.clear(kNow, true);
        QCOMPARE(m.state(), State::Edit);
        QCOMPARE(m.draft().mode, EditMode::Idle);
        QCOMPARE(m.leftCaption(), QStringLiteral("clear"));
        // Without the second argument the same call lets go of the stored contact as well and
        // returns to Idle.
        m.clear(kNow);
        QCOMPARE(m.state(), State::Idle);
    }

    void newQsoFillsTheDefaults_data()
    {
        QTest::addColumn<QStringList>("settings"); // key=value
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("contest");
        // With empty settings the built-in values apply: 2m, 144.300 and SSB, with the report 59
        // that follows from SSB.
        QTest::newRow("nothing remembered") << QStringList() << "2m"
                                            << "144.300"
                                            << "SSB"
                                            << "59"
                                            << "";
        QTest::newRow("the last contact's")
            << QStringList{"last_band=70cm", "last_FREQ=432.200", "last_mode=CW", "CONTEST_ID=Contest Veneto"}
            << "70cm"
            << "432.200"
            << "CW"
            << "599"
            << "Contest Veneto";
        // Each remembered value stands alone: only the mode is set here, so band and frequency
        // still come from the built-in values, and the report is empty because FT8 proposes none.
        QTest::newRow("digital mode") << QStringList{"last_mode=FT8"} << "2m"
                                      << "144.300"
                                      << "FT8"
                                      << ""
                                      << "";
    }
    void newQsoFillsTheDefaults()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, band);
        QFETCH(QString, frequency);
        QFETCH(QString, mode);
        QFETCH(QString, report);
        QFETCH(QString, contest);
        ModelFixture f;
        // Splits at the first equals sign only, so a value may contain further ones. The settings
        // are written after the model was built, which means newQso has to read them when it is
        // called and not keep what it saw at the start.
        for (const QString& s : settings)
            f.settings->write(s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
        EntryModel& m = *f.model;
        // A locator left over from before, so that the empty one expected below shows newQso
        // removed it.
        m.setText(Field::Locator, QStringLiteral("JN45AB"));
        // One minute after the fixture's clear, so the 14:06 expected below can only come from
        // this call and not from the 14:05 already in the field.
        m.newQso(kNow.addSecs(60), false, false);
        QCOMPARE(m.text(Field::Band), band);
        QCOMPARE(m.text(Field::Frequency), frequency);
        QCOMPARE(m.text(Field::Mode), mode);
        QCOMPARE(m.text(Field::ReportSent), report);
        QCOMPARE(m.text(Field::ReportRcvd), report);
        QCOMPARE(m.text(Field::Contest), contest);
        QCOMPARE(m.text(Field::OwnLocator), QStringLiteral("JN55AA"));
        QCOMPARE(m.text(Field::Locator), QString());
        QCOMPARE(m.text(Field::Date), QStringLiteral("2020-12-20"));
        QCOMPARE(m.text(Field::Time), QStringLiteral("14:06"));
        QCOMPARE(m.draft().qsl.sentFlag, QString());
        // An unset QSL date is held as "00:00:00" and not as an empty text; code that tests for a
        // missing date has to allow for it.
        QCOMPARE(m.draft().qsl.sentDate, QStringLiteral("00:00:00"));
        QCOMPARE(m.draft().qsl.rcvdDate, QStringLiteral("00:00:00"));
    }

    void newQsoKeepsATypedDateAndTime()
    {
        ModelFixture f;
        EntryModel& m = *f.model;
        m.setText(Field::Date, QStringLiteral("2020-12-01"));
        m.setText(Field::Time, QStringLiteral("09:30"));
        // The two flags say that the date and the time were typed, in that order. With both set
        // newQso leaves the fields alone; with false it stamps them from the moment passed in.
        m.newQso(kNow, true, true);
        QCOMPARE(m.text(Field::Date), QStringLiteral("2020-12-01"));
        QCOMPARE(m.text(Field::Time), QStringLiteral("09:30"));
        // A clear takes no account of typed values: date and time go back to the clock.
        m.clear(kNow);
        QCOMPARE(m.text(Field::Date), QStringLiteral("2020-12-20"));
        QCOMPARE(m.text(Field::Time), QStringLiteral("14:05"));
    }

    // Fills the texts, the QSL tick, the looked-up call, the service locator and the distance,
    // then expects one clear to reset them all. A value it missed would pass from one station's
    // contact into the next.
    void clearEmptiesTheContact()
    {
        ModelFixture f;
        EntryModel& m = *f.model;
        f.typeContact();
        for (Field field : {Field::Name, Field::Qth, Field::Country, Field::Province, Field::Comment,
                            Field::QslBox, Field::ReceivedSerial})
            m.setText(field, QStringLiteral("12"));
        m.setQslReceived(true);
        m.setLastLookedUpCall(QStringLiteral("QQ1AB"));
        m.setServiceLocator(QStringLiteral("JN45AB"));
        m.clear(kNow);
        for (Field field :
             {Field::Call, Field::Locator, Field::Name, Field::Qth, Field::Country, Field::Province,
              Field::Comment, Field::QslBox, Field::Contest, Field::ReportSent, Field::ReportRcvd})
            QCOMPARE(m.text(field), QString());
        // Not every field resets to empty: the received serial goes to "0", the frequency to
        // "000.000", and band and mode to the words "band" and "mode".
        QCOMPARE(m.text(Field::ReceivedSerial), QStringLiteral("0"));
        QCOMPARE(m.text(Field::Frequency), QStringLiteral("000.000"));
        QCOMPARE(m.text(Field::Band), QStringLiteral("band"));
        QCOMPARE(m.text(Field::Mode), QStringLiteral("mode"));
        // text() returns the placeholder the form shows, while band() and mode() return an empty
        // text for it. Code that needs the real value should use these, or it would take the word
        // "band" for a band.
        QCOMPARE(m.band(), QString());
        QCOMPARE(m.mode(), QString());
        QVERIFY(!m.qslReceived());
        QCOMPARE(m.lastLookedUpCall(), QString());
        QCOMPARE(m.serviceLocator(), QString());
        QCOMPARE(m.distance(), 0.0);
    }

    // Setting a text equal to the present one emits nothing, so a listener that writes the same
    // text back does not set off another round of signals. The signal carries the field first and
    // its new text second.
    void textChangesAreSignalledOnce()
    {
        ModelFixture f;
        QSignalSpy changed(f.model.get(), &EntryModel::textChanged);
        f.model->setText(Field::Name, QStringLiteral("Mario"));
        f.model->setText(Field::Name, QStringLiteral("Mario"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<Field>(), Field::Name);
        QCOMPARE(changed.at(0).at(1).toString(), QStringLiteral("Mario"));
    }

    // The next serial is the stored one plus one when the stored day is the contact's day,
    // otherwise 1. So 12 from 2020-12-19 gives 1 on 2020-12-20, while 1 from the same day gives 2.
    void serialOfTheDay_data()
    {
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<QString>("lastSerial");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("serial");
        QTest::newRow("first of the day") << "2020-12-19"
                                          << "12"
                                          << "2020-12-20" << 1;
        QTest::newRow("second of the day") << "2020-12-20"
                                           << "1"
                                           << "2020-12-20" << 2;
        // Days are compared as dates and not as texts: "20/12/2020" equals the stored
        // "2020-12-20", so 4 becomes 5 and the count does not start again at 1.
        QTest::newRow("the day typed day first") << "2020-12-20"
                                                 << "4"
                                                 << "20/12/2020" << 5;
        QTest::newRow("never saved") << ""
                                     << ""
                                     << "2020-12-20" << 1;
        // As earlier versions read them: the serial's leading number, the day in the date field's forms.
        QTest::newRow("a serial with a tail") << "2020-12-20"
                                              << "12x"
                                              << "2020-12-20" << 13;
        QTest::newRow("the day stored day first") << "20/12/2020"
                                                  << "4"
                                                  << "2020-12-20" << 5;
    }
    void serialOfTheDay()
    {
        QFETCH(QString, lastDay);
        QFETCH(QString, lastSerial);
        QFETCH(QString, date);
        QFETCH(int, serial);
        ModelFixture f;
        f.settings->write(QStringLiteral("last_day"), lastDay);
        // Despite its name this key holds the last serial used, not a day; the day it belongs to
        // is in last_day.
        f.settings->write(QStringLiteral("last_qso_day"), lastSerial);
        f.model->setText(Field::Date, date);
        QSignalSpy serials(f.model.get(), &EntryModel::serialChanged);
        // The date is flagged as typed, so newQso keeps the text set above. Stamped from the clock
        // it would always read 2020-12-20, and the day-first row would test nothing.
        f.model->newQso(kNow, true, false);
        QCOMPARE(f.model->draft().nextSerial, serial);
        QCOMPARE(f.model->draft().qsoSerial, serial);
        QCOMPARE(f.model->serialCaption(), QStringLiteral("stx nr. %1").arg(serial));
        QCOMPARE(serials.size(), 1);
    }

    // What the next contact starts from is stored as earlier versions stored it, whatever the
    // desktop's language.
    void savingRemembersAsStored()
    {
        // setlocale returns a pointer to storage that a later call may overwrite, so the name is
        // copied into a QByteArray before the locale is changed.
        const QByteArray before = setlocale(LC_ALL, nullptr);
        const QLocale locale;
        // Changes the C library's locale, and the next line Qt's default one. Italian writes a
        // decimal comma, so a value formatted by locale on its way to the file would show up as a
        // different line. Where this locale is not installed, setlocale changes nothing and only
        // Qt's side is Italian.
        setlocale(LC_ALL, "it_IT.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        ModelFixture f;
        f.typeContact();
        f.model->setText(Field::Frequency, QStringLiteral("144.305.500"));
        f.model->setText(Field::Band, QStringLiteral("2m"));
        f.model->setText(Field::Mode, QStringLiteral("CW"));
        // The outcome is kept in a variable and checked later: a failing QVERIFY returns at once,
        // which here would leave the Italian locale set for the tests that follow.
        const bool saved = f.save().saved();
        QFile file(f.settings->fileName());
        const bool read = file.open(QIODevice::ReadOnly);
        // Reads the raw bytes and not SettingsStore, since reading through the same class could
        // hide a changed format by converting it back.
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Both locales are put back before the first check that can leave the function.
        setlocale(LC_ALL, before.constData());
        QLocale::setDefault(locale);
        QVERIFY(saved);
        QVERIFY(read);
        // Whole lines are compared, in any order, and QVERIFY2 names the one that is missing.
        for (const char* line : {"last_day=2020-12-20", "last_qso_day=1", "last_band=2m",
                                 "last_FREQ=144.305.500", "last_mode=CW"})
            QVERIFY2(lines.contains(QByteArray(line)), line);
    }

    // The save writes the serial just used (1) to the settings and moves nextSerial to 2; the next
    // contact of the same day then reads the 1 back and takes 2.
    void savingMovesTheSerialOn()
    {
        ModelFixture f;
        f.typeContact();
        QCOMPARE(f.model->draft().qsoSerial, 1);
        QVERIFY(f.save().saved());
        QCOMPARE(f.model->draft().nextSerial, 2);
        QCOMPARE(f.settings->read(QStringLiteral("last_qso_day")), QStringLiteral("1"));
        QCOMPARE(f.settings->read(QStringLiteral("last_day")), QStringLiteral("2020-12-20"));
        f.model->clear(kNow);
        f.typeContact(QStringLiteral("QQ3EF"));
        QCOMPARE(f.model->draft().qsoSerial, 2);
        // A contest's serial is its own, from the logbook.
        f.model->setText(Field::Contest, QStringLiteral("Contest Veneto"));
        // The saved contact belongs to no contest, so the logbook holds none for this one and its
        // count starts at 1, although the day's count has reached 2.
        QCOMPARE(f.model->proposeSerial(), 1);
    }

    // In a new contact renumber moves both the contact's serial and the day's counter to 40, and
    // the save carries on from there with 41. In a loaded contact it changes the contact alone, so
    // correcting an old serial to 12 does not make the next contact repeat numbers already given.
    void renumberingGivesTheContactItsSerial()
    {
        ModelFixture f;
        f.typeContact();
        f.model->renumber(40);
        QCOMPARE(f.model->draft().qsoSerial, 40);
        QCOMPARE(f.model->draft().nextSerial, 40);
        QCOMPARE(f.model->shownSerial(), QStringLiteral("stx nr. 40"));
        QVERIFY(f.save().saved());
        QCOMPARE(col(f.contacts().first(), "COL_stx"), QStringLiteral("40"));
        QCOMPARE(f.model->draft().nextSerial, 41);
        // A stored contact renumbered keeps the day's counter where it is.
        f.model->load(f.contacts().first().value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong());
        f.model->renumber(12);
        QCOMPARE(f.model->draft().qsoSerial, 12);
        QCOMPARE(f.model->draft().nextSerial, 41);
    }

    // Each row spoils one field of a contact that would otherwise be saved. "field" is the one
    // changed, "at" the one the refusal points to, where the operator has to go.
    void refusals_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Field>("at");
        QTest::newRow("no call") << Field::Call << ""
                                 << "Verify Call, band, Freq and mode: the call is empty" << Field::Call;
        // The placeholder counts as empty: the message says so and does not complain of an unknown
        // band.
        QTest::newRow("band placeholder")
            << Field::Band << "band"
            << "Verify Call, band, Freq and mode: the band is empty" << Field::Band;
        QTest::newRow("no frequency")
            << Field::Frequency << ""
            << "Verify Call, band, Freq and mode: the frequency is empty" << Field::Frequency;
        QTest::newRow("mode placeholder")
            << Field::Mode << "mode"
            << "Verify Call, band, Freq and mode: the mode is empty" << Field::Mode;
        // Here the two fields differ: filling in the contest makes the received serial necessary,
        // so the refusal points to the serial and not to the contest.
        QTest::newRow("contest without srx") << Field::Contest << "Contest Veneto"
                                             << "srx ?" << Field::ReceivedSerial;
        QTest::newRow("date not a date")
            << Field::Date << "2020-13-45"
            << "The date \"2020-13-45\" is not a date (YYYY-MM-DD): nothing saved." << Field::Date;
    }
    void refusals()
    {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(Field, at);
        ModelFixture f;
        f.typeContact();
        f.model->setText(field, text);
        // A typed date stays as it is (a clock-stamped one would be replaced).
        EntryModel::SaveContext c;
        c.utcNow = kNow;
        c.localToday = kNow.date();
        c.dateTyped = true;
        const EntryModel::SaveResult r = f.model->save(c);
        QCOMPARE(r.kind, Kind::Refused);
        QCOMPARE(r.message, message);
        QCOMPARE(r.field, at);
        // A refusal stores nothing and leaves the contact open as New, so the operator can correct
        // the field and save again.
        QCOMPARE(f.contacts().size(), 0);
        QCOMPARE(f.model->state(), State::New);
    }

    // The exception to the "srx ?" refusal above: with this contest name the save goes through
    // without a received serial.
    void anIacContestNeedsNoReceivedSerial()
    {
        ModelFixture f;
        f.typeContact();
        f.model->setText(Field::Contest, QStringLiteral("IAC 144 MHz - 2020 12"));
        QVERIFY(f.save().saved());
    }

    // save() passes the time as not typed, yet 25:99 is checked and refused. In a loaded contact
    // the clock does not replace the time, so what the field holds is what would be stored.
    void anEditedContactsTimeMustBeATime()
    {
        ModelFixture f;
        f.model->load(f.storeOne());
        // Loaded contacts are given a distance here so that the locator question cannot come up
        // and the time is the only thing wrong.
        f.model->setDistance(167);
        f.model->setText(Field::Time, QStringLiteral("25:99"));
        const EntryModel::SaveResult r = f.save();
        QCOMPARE(r.kind, Kind::Refused);
        QCOMPARE(r.message, QStringLiteral("The time \"25:99\" is not a time (hh:mm): nothing saved."));
        QCOMPARE(r.field, Field::Time);
    }

    // A locator raises the question if it has fewer than six characters or no distance was
    // computed for it. JN45 is doubtful even with 167, and JN45AB is doubtful at 0.
    void aDoubtfulLocatorIsConfirmedFirst_data()
    {
        QTest::addColumn<QString>("locator");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("doubtful");
        QTest::newRow("six characters, distance") << "JN45AB" << 167.0 << false;
        QTest::newRow("no distance") << "JN45AB" << 0.0 << true;
        QTest::newRow("four characters") << "JN45" << 167.0 << true;
        QTest::newRow("none") << "" << 0.0 << true;
    }
    // The doubt is a question, not a refusal: the first save stores nothing, and the same save
    // with locatorConfirmed set goes through, even with an empty locator.
    void aDoubtfulLocatorIsConfirmedFirst()
    {
        QFETCH(QString, locator);
        QFETCH(double, distance);
        QFETCH(bool, doubtful);
        ModelFixture f;
        f.typeContact();
        f.model->setText(Field::Locator, locator);
        f.model->setDistance(distance);
        EntryModel::SaveContext c;
        c.utcNow = kNow;
        c.localToday = kNow.date();
        EntryModel::SaveResult r = f.model->save(c);
        if (doubtful) {
            QCOMPARE(r.kind, Kind::LocatorDoubt);
            QCOMPARE(r.message, QStringLiteral("locator is correct ?"));
            QCOMPARE(r.field, Field::Locator);
            QCOMPARE(f.contacts().size(), 0);
            c.locatorConfirmed = true;
            r = f.model->save(c);
        }
        QVERIFY(r.saved());
        QCOMPARE(col(f.contacts().first(), "COL_GRIDSQUARE"), locator);
        // The distance is stored without decimals, so 167.0 becomes "167" and a missing one "0".
        QCOMPARE(col(f.contacts().first(), "COL_DISTANCE"), QString::number(distance, 'f', 0));
    }

    void aNewContactIsWrittenWhole()
    {
        ModelFixture f;
        f.typeContact();
        // Typed with a decimal comma: the save turns it into 144.3 in the form and the settings,
        // and into 144300000 hertz in the logbook.
        f.model->setText(Field::Frequency, QStringLiteral("144,3"));
        // The apostrophe must arrive as it was typed; in a statement pieced together from raw text
        // it would end the string early.
        f.model->setText(Field::Comment, QStringLiteral("L'Aquila"));
        f.model->setText(Field::QslBox, QStringLiteral("Queued"));
        const EntryModel::SaveResult r = f.save(kNow.addSecs(120));
        QVERIFY(r.saved());
        QCOMPARE(r.message, QString());
        // The texts the save normalised are the form's now.
        QCOMPARE(f.model->text(Field::Frequency), QStringLiteral("144.3"));
        QCOMPARE(f.model->text(Field::Time), QStringLiteral("14:07"));
        const LogbookRow row = f.contacts().first();
        QCOMPARE(col(row, "COL_CALL"), QStringLiteral("QQ1AB"));
        QCOMPARE(col(row, "COL_FREQ"), QStringLiteral("144300000"));
        QCOMPARE(col(row, "COL_stx"), QStringLiteral("1"));
        QCOMPARE(col(row, "COL_time_on"), QStringLiteral("2020-12-20 14:07:00"));
        // The form has a single time, so the end of the contact is stored equal to its start.
        QCOMPARE(col(row, "COL_time_off"), col(row, "COL_time_on"));
        QCOMPARE(col(row, "COL_QSO_COMPLETE"), QStringLiteral("Y"));
        // The word in the box is stored as its one-letter code, Queued as Q. The received flag was
        // never ticked and is written as N, not left empty.
        QCOMPARE(col(row, "COL_QSL_SENT"), QStringLiteral("Q"));
        QCOMPARE(col(row, "COL_QSL_RCVD"), QStringLiteral("N"));
        QCOMPARE(col(row, "COL_COMMENT"), QStringLiteral("L'Aquila"));
        QCOMPARE(col(row, "COL_MY_GRIDSQUARE"), QStringLiteral("JN55AA"));
        // This column takes the first four characters of the other station's locator: JN45 from
        // JN45AB.
        QCOMPARE(col(row, "COL_USER_DEFINED_2"), QStringLiteral("JN45"));
        QCOMPARE(f.settings->read(QStringLiteral("last_FREQ")), QStringLiteral("144.3"));
        QCOMPARE(f.settings->read(QStringLiteral("last_band")), QStringLiteral("2m"));
        QCOMPARE(f.settings->read(QStringLiteral("last_mode")), QStringLiteral("SSB"));
    }

    // With the time flagged as typed the save keeps it in place of the clock's 14:07, and also
    // brings 0958 into the form 09:58, in the logbook and in the field.
    void aTypedTimeIsKept()
    {
        ModelFixture f;
        f.typeContact();
        f.model->setText(Field::Time, QStringLiteral("0958"));
        QVERIFY(f.save(kNow.addSecs(120), true).saved());
        QCOMPARE(col(f.contacts().first(), "COL_time_on"), QStringLiteral("2020-12-20 09:58:00"));
        QCOMPARE(f.model->text(Field::Time), QStringLiteral("09:58"));
    }

    // Loading turns the stored columns into the form's texts: 144300000 hertz becomes 144.300.000,
    // and the single time column is split into date and time. Serial and QSL details go into the
    // draft, from where the next save writes them back.
    void loadShowsTheStoredContact()
    {
        ModelFixture f;
        const qint64 key = f.storeOne();
        QVERIFY(f.model->load(key));
        EntryModel& m = *f.model;
        QCOMPARE(m.text(Field::Call), QStringLiteral("QQ2CD"));
        QCOMPARE(m.text(Field::Date), QStringLiteral("2020-12-19"));
        QCOMPARE(m.text(Field::Time), QStringLiteral("10:00"));
        QCOMPARE(m.text(Field::Frequency), QStringLiteral("144.300.000"));
        QCOMPARE(m.text(Field::Name), QStringLiteral("Mario"));
        QCOMPARE(m.draft().recordKey, key);
        QCOMPARE(m.draft().qsoSerial, 7);
        QCOMPARE(m.draft().qsl.sentFlag, QStringLiteral("R"));
        QCOMPARE(m.draft().qsl.rcvdDate, QStringLiteral("2020-12-01"));
        QVERIFY(m.qslReceived());
        // Saved untouched, the QSL state goes back as it was loaded.
        m.setDistance(167);
        QVERIFY(f.save().saved());
        const LogbookRow row = f.contacts().first();
        QCOMPARE(col(row, "COL_QSL_SENT"), QStringLiteral("R"));
        QCOMPARE(col(row, "COL_QSL_RCVD"), QStringLiteral("Y"));
        // Only the first ten characters are compared, because a time may follow the date in the
        // column.
        QCOMPARE(col(row, "COL_QSLRDATE").left(10), QStringLiteral("2020-12-01"));
        QCOMPARE(col(row, "COL_stx"), QStringLiteral("7"));
        // An update moves no serial counter.
        QCOMPARE(f.settings->read(QStringLiteral("last_qso_day")), QString());

        // A contact gone since the list was filled: Edit, with the reset values.
        m.clear(kNow);
        // No contact has this key, so load returns false, yet the state still becomes Edit. A
        // caller has to look at the result; the state alone does not tell that the contact was
        // found.
        QVERIFY(!m.load(key + 100));
        QCOMPARE(m.state(), State::Edit);
        QCOMPARE(m.text(Field::Call), QString());
        QCOMPARE(m.draft().qsoSerial, 0);
    }

    // A loaded contact is compared again with the logbook at the moment of saving. If it changed
    // in between, the save writes nothing and lists the differences; acceptStoredChanges makes the
    // present stored values the new base, and only then can a save go through.
    void aChangeMadeMeanwhileIsAConflict()
    {
        ModelFixture f;
        const qint64 key = f.storeOne();
        f.model->load(key);
        f.model->setDistance(167);
        f.model->setText(Field::Comment, QStringLiteral("mine"));
        // Written through the store behind the model's back, as another window or program would do
        // it.
        QVERIFY(f.store->updateContact({{QStringLiteral("COL_NAME"), QStringLiteral("Luigi")}}, key));

        EntryModel::SaveResult r = f.save();
        QCOMPARE(r.kind, Kind::Conflict);
        QCOMPARE(r.changes, QStringList{QStringLiteral("name: Mario -> Luigi")});
        QVERIFY(r.message.contains(QStringLiteral("since it was shown here")));
        // The conflict stopped the whole write: the comment typed here has not reached the logbook
        // either.
        QCOMPARE(col(f.contacts().first(), "COL_COMMENT"), QString());

        // Overwrite: changed once more while the question was open, it is asked about again.
        f.model->acceptStoredChanges();
        QVERIFY(f.store->updateContact({{QStringLiteral("COL_NAME"), QStringLiteral("Anna")}}, key));
        r = f.save();
        QCOMPARE(r.kind, Kind::Conflict);
        // The difference is counted from the values accepted last, Luigi, and not from the Mario
        // first loaded, so the operator sees only what is new since the last question.
        QCOMPARE(r.changes, QStringList{QStringLiteral("name: Luigi -> Anna")});
        QVERIFY(r.message.contains(QStringLiteral("again while the question was open")));

        f.model->acceptStoredChanges();
        QVERIFY(f.save().saved());
        QCOMPARE(col(f.contacts().first(), "COL_COMMENT"), QStringLiteral("mine"));
        // Overwriting means the form wins in full: the name goes back to Mario although the
        // operator changed only the comment, and Anna is lost.
        QCOMPARE(col(f.contacts().first(), "COL_NAME"), QStringLiteral("Mario"));
    }

    // When the row has been deleted the save does not insert it unasked: it returns Gone and turns
    // the contact into a New one marked as restored. Only a second save, the operator's answer,
    // stores it.
    void aContactGoneMeanwhileBecomesANewOne()
    {
        ModelFixture f;
        const qint64 key = f.storeOne();
        f.model->load(key);
        f.model->setDistance(167);
        QVERIFY(f.store->execute(
            QStringLiteral("delete FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY=?;"), {key}));
        const EntryModel::SaveResult r = f.save();
        QCOMPARE(r.kind, Kind::Gone);
        QVERIFY(r.message.startsWith(QStringLiteral("The contact with QQ2CD is no longer in the logbook")));
        QCOMPARE(f.model->state(), State::New);
        QVERIFY(f.model->restored());
        // Stored afresh as it was: its own time and serial, no counter moved.
        QVERIFY(f.save().saved());
        const LogbookRow row = f.contacts().first();
        // The restored mark shows here: an ordinary new contact would have been stamped 14:07 of
        // kNow's day and given the day's next serial.
        QCOMPARE(col(row, "COL_time_on"), QStringLiteral("2020-12-19 10:00:00"));
        QCOMPARE(col(row, "COL_stx"), QStringLiteral("7"));
        QCOMPARE(f.settings->read(QStringLiteral("last_qso_day")), QString());
    }

    // reset goes less far than clear: it empties call and locator and stamps the time anew (14:05
    // plus 600 seconds is 14:15), but keeps the contest, the name and the distance.
    // clearOtherStation then removes the name and the distance and still leaves the contest.
    void resetKeepsTheContestAndTheOtherStation()
    {
        ModelFixture f;
        EntryModel& m = *f.model;
        f.typeContact();
        m.setText(Field::Contest, QStringLiteral("Contest Veneto"));
        m.setText(Field::Name, QStringLiteral("Mario"));
        m.reset(kNow.addSecs(600));
        QCOMPARE(m.state(), State::Idle);
        QCOMPARE(m.text(Field::Call), QString());
        QCOMPARE(m.text(Field::Locator), QString());
        QCOMPARE(m.text(Field::Time), QStringLiteral("14:15"));
        QCOMPARE(m.text(Field::Contest), QStringLiteral("Contest Veneto"));
        QCOMPARE(m.text(Field::Name), QStringLiteral("Mario"));
        // The distance outlives the locator it was computed from until clearOtherStation is
        // called. A new contact that relied on reset alone could pass the locator check with the
        // old figure.
        QCOMPARE(m.distance(), 167.0);
        m.clearOtherStation();
        QCOMPARE(m.text(Field::Name), QString());
        QCOMPARE(m.distance(), 0.0);
        QCOMPARE(m.text(Field::Contest), QStringLiteral("Contest Veneto"));
    }

    // The settings hold 6 for kNow's own day, so the contact shows 7. Serial and banner signals
    // follow the text shown, so proposing the same serial or setting the same banner again stays
    // silent.
    void theShownSerialAndTheBanner()
    {
        ModelFixture f;
        EntryModel& m = *f.model;
        QSignalSpy shown(&m, &EntryModel::shownSerialChanged);
        f.settings->write(QStringLiteral("last_day"), QStringLiteral("2020-12-20"));
        f.settings->write(QStringLiteral("last_qso_day"), QStringLiteral("6"));
        m.newQso(kNow, false, false);
        QCOMPARE(m.shownSerial(), QStringLiteral("stx nr. 7"));
        QCOMPARE(shown.size(), 1);
        // A new contact afresh (its call dropped) proposes its serial again: the same, said once.
        m.fillDefaults();
        QCOMPARE(m.shownSerial(), QStringLiteral("stx nr. 7"));
        QCOMPARE(shown.size(), 1);
        QSignalSpy banner(&m, &EntryModel::bannerChanged);
        m.setBanner(QStringLiteral("JN45 - bonus  250"));
        m.setBanner(QStringLiteral("JN45 - bonus  250"));
        QCOMPARE(banner.size(), 1);
    }

    // The first offer emits stateChanged although the state itself stays New, because the captions
    // hang on that signal; a repeated offer changes nothing and is silent.
    void anyStateChangeEndsTheLogViewOffer()
    {
        ModelFixture f;
        EntryModel& m = *f.model;
        m.newQso(kNow, false, false);
        QSignalSpy states(&m, &EntryModel::stateChanged);
        m.offerLogView();
        QCOMPARE(states.size(), 1); // the captions are shown again
        m.offerLogView();
        QCOMPARE(states.size(), 1);
        // The state is New already, and the offer must end all the same. A setState that returned
        // early on an equal state would leave the right button unable to save.
        m.setState(State::New);
        QVERIFY(m.rightSaves());
    }

    // contactDay, contactBand and contactContest give the form's texts in a form fit for
    // comparison: spaces at the ends are cut, and the band placeholder becomes empty. A raw " 2m "
    // would match no stored "2m", and a duplicate would go unnoticed.
    void theDuplicateRuleSeesTheFormsDayBandAndContest()
    {
        ModelFixture f;
        EntryModel& m = *f.model;
        m.setText(Field::Date, QStringLiteral("2020-12-19"));
        m.setText(Field::Band, QStringLiteral(" 2m "));
        m.setText(Field::Contest, QStringLiteral(" Contest Veneto "));
        // The argument is only the day to fall back on: the field's own date wins while it holds
        // one, and 2021-01-01 is returned once the field is empty.
        QCOMPARE(m.contactDay(QDate(2021, 1, 1)), QDate(2020, 12, 19));
        QCOMPARE(m.contactBand(), QStringLiteral("2m"));
        QCOMPARE(m.contactContest(), QStringLiteral("Contest Veneto"));
        m.setText(Field::Date, QString());
        m.setText(Field::Band, QStringLiteral("band"));
        QCOMPARE(m.contactDay(QDate(2021, 1, 1)), QDate(2021, 1, 1));
        QCOMPARE(m.contactBand(), QString());
    }
};

ORVALOG_TEST(TestEntryModel)

#include "tst_entry_model.moc"
