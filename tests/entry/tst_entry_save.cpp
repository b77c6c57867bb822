/*
 * Runs the entry form of the logbook from an idle window to a stored row and compares what the
 * widgets show, what contacts() reads back and what the settings keep. Tests build a MainFixture,
 * whose callback can seed settings or a contact first, then start a contact, change fields and
 * call saveData. A save checks the fields, may ask or complain through the fake prompter, writes
 * the row, and for a new contact moves the serial counter and the settings. Tests of updates set
 * the draft's mode and record key before saving; one loads the contact from the list instead.
 * Clock, prompter and beeper are fakes, so times, messages and tones are exact.
 */
#include "EntryDriver.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "entry/EntryModel.h"

#include "browse/LogList.h"
#include "core/LogbookStore.h"
#include "core/SettingsStore.h"
#include "geo/LocatorPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace entrydriver;

namespace {

const QString kIac2018 = QStringLiteral("IAC 144 MHz - 2018 05");

// Gives the column as text whatever its type, so numbers and dates are compared below as strings,
// such as "167" or "2020-12-20 14:05:00".
QString col(const LogbookRow& row, const char* name)
{
    return row.text(QLatin1String(name));
}

} // namespace

// Qt Test runs the private slots as tests and uses a slot ending in _data as the table for the
// slot of the same name. Tests share no state: a fixture lives inside one run, so a table with six
// rows builds six forms.
class TestEntrySave : public QObject {
    Q_OBJECT
private slots:
    // Follows one contact through the form's whole cycle: idle, insert, saved, idle again. The
    // texts of the two buttons tell the states apart: "new QSO" with "log view" when idle, "clear"
    // with "save data" while a contact is open.
    void roadOfOneContact()
    {
        MainFixture f;
        // Qt reports hasFocus() only for a widget in the active window, so the window is activated
        // before the focus checks further down.
        activate(f);
        Ui::FrmMain* ui = f.ui();
        QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));
        QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));
        QVERIFY(!ui->Text3->isEnabled());

        newQso(f);
        QCOMPARE(ui->Command3->text(), QStringLiteral("clear"));
        QCOMPARE(ui->Command1->text(), QStringLiteral("save data"));
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        QVERIFY(ui->Text3->isEnabled());
        QVERIFY(ui->Text3->hasFocus());
        // The field with the focus is marked by a pale yellow background.
        QCOMPARE(ui->Text3->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(ui->Text5->text(), QStringLiteral("59"));
        QCOMPARE(ui->Text6->text(), QStringLiteral("59"));
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("2m"));
        QCOMPARE(ui->Text4->text(), QStringLiteral("144.300"));
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("SSB"));
        // The settings hold no last day yet, so the numbering starts at 1.
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 1"));
        QCOMPARE(f.main->draft().qsoSerial, 1);
        QCOMPARE(f.fake.beeper.tones.size(), 1);
        QCOMPARE(f.fake.beeper.tones.at(0).hertz, 750);

        QTest::keyClicks(ui->Text3, QStringLiteral("QQ1AB"));
        // Typed in lower case on purpose: Return must both raise the letters and work out the
        // distance. From the station's own square JN44XK to JN45AB there are about 0.6 degrees of
        // latitude and 1.9 of longitude, roughly 70 km by 151 km, which gives 167 km.
        typeInto(f.main->txtLoc(1), QStringLiteral("jn45ab"));
        QTest::keyClick(f.main->txtLoc(1), Qt::Key_Return);
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN45AB"));
        QCOMPARE(ui->labDistance->text(), QStringLiteral("167 Km"));

        // The form was started at 14:05; the contact is saved at 14:07.
        f.fake.clock.advance(120);
        saveData(f);

        // Checked before the row: if the save was refused, the joined message texts say why, where
        // a missing row would only show a wrong count.
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        const LogbookResult rows = f.contacts();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(col(rows.first(), "COL_CALL"), QStringLiteral("QQ1AB"));
        QCOMPARE(col(rows.first(), "COL_DISTANCE"), QStringLiteral("167"));
        QCOMPARE(col(rows.first(), "COL_time_on"), QStringLiteral("2020-12-20 14:07:00"));
        // The list line ends with the row's primary key. It is read from the row, so the test does
        // not depend on the number the database hands out.
        const QString key = col(rows.first(), "COL_PRIMARY_KEY");
        QCOMPARE(f.listLines(),
                 QStringList({QStringLiteral("2m - SSB - 2020-12-20 14:07 - QQ1AB -  -  | ") + key, QString(),
                              QStringLiteral("### end of query, nr. 1 QSO")}));
        // The day's total is the sum over one contact, so it equals that contact's 167 km. The
        // label writes the day first, unlike the list and the settings.
        QCOMPARE(ui->Label13->text(), QStringLiteral("QRB for this day : 20/12/2020 :  167 km."));
        QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));
        QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QVERIFY(!ui->Text3->isEnabled());
        // One tone came from "new QSO"; the save adds two, 750 Hz and then a 1750 Hz one of 120
        // ms. A refused save adds none, as refusedRowKeepsTheForm checks.
        QCOMPARE(f.fake.beeper.tones.size(), 3);
        QCOMPARE(f.fake.beeper.tones.at(1).hertz, 750);
        QCOMPARE(f.fake.beeper.tones.at(2).hertz, 1750);
        QCOMPARE(f.fake.beeper.tones.at(2).ms, 120);
        // These two settings carry the numbering on: the day of the last contact and its serial.
        // Another contact on 2020-12-20 would read 1 and get 2.
        QCOMPARE(f.settings->read(QStringLiteral("last_day")), QStringLiteral("2020-12-20"));
        QCOMPARE(f.settings->read(QStringLiteral("last_qso_day")), QStringLiteral("1"));
    }

    // Compares a new row with a full list of expected values, so that a value bound to the wrong
    // column shows up. The fields get different texts where possible; a swap of name and QTH, for
    // instance, would fail twice.
    void savedRowColumnByColumn()
    {
        // A new contact with frequency 144.3, band 2m, mode SSB and serial 5.
        MainFixture f([](MainFixture& before) {
            // The stored day is the fake clock's day, so the numbering goes on from the stored
            // serial: 4 + 1 = 5. With an earlier day it would start again at 1, as in
            // serialRuleAcrossDays.
            before.settings->write(QStringLiteral("last_day"), QStringLiteral("2020-12-20"));
            before.settings->write(QStringLiteral("last_qso_day"), QStringLiteral("4"));
        });
        activate(f);
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 5"));
        // setText puts the finished form with its dot straight into the field. Typed keys would
        // show a comma until the field is left, as the table of frequencyTextsToHz records.
        ui->Text4->setText(QStringLiteral("144.3"));
        ui->Text9->setText(QStringLiteral("Luigi"));
        ui->Text7->setText(QStringLiteral("Torino"));
        ui->Text11->setText(QStringLiteral("Italy"));
        ui->Text10->setText(QStringLiteral("tnx"));
        setCombo(ui->Combo3, QStringLiteral("TO - Torino"));
        ui->Text12->setText(QStringLiteral("0"));
        saveData(f);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));

        QCOMPARE(f.contacts().size(), 1);
        const LogbookRow row = f.contacts().first();
        // Some columns are derived from the form: COL_USER_DEFINED_2 is the first four characters
        // of the locator (JN45AB gives JN45), and COL_FREQ is in hertz (144.3 gives 144300000).
        // Start and end time are equal because the clock does not move during this test.
        // COL_USER_DEFINED_0 holds the contest, here none.
        const QList<QPair<const char*, QString>> expected{
            {"COL_TEN_TEN", "0"},
            {"COL_USER_DEFINED_2", "JN45"},
            {"COL_QSL_RCVD_VIA", "B"},
            {"COL_QSL_SENT_VIA", "B"},
            // "00:00:00", the program's "no date", is Jet's zero date in the logbook.
            {"COL_QSLSDATE", "1899-12-30 00:00:00"},
            {"COL_QSLRDATE", "1899-12-30 00:00:00"},
            {"COL_QSO_COMPLETE", "Y"},
            {"COL_MY_GRIDSQUARE", "JN44XK"},
            {"COL_DISTANCE", "167"},
            {"COL_GRIDSQUARE", "JN45AB"},
            {"COL_USER_DEFINED_0", ""},
            {"COL_srx", "0"},
            {"COL_CNTY", "TO - Torino"},
            {"COL_time_on", "2020-12-20 14:05:00"},
            {"COL_time_off", "2020-12-20 14:05:00"},
            {"COL_stx", "5"},
            {"COL_CALL", "QQ1AB"},
            {"COL_FREQ", "144300000"},
            {"COL_mode", "SSB"},
            {"COL_band", "2m"},
            {"COL_rst_sent", "59"},
            {"COL_rst_rcvd", "59"},
            {"COL_QTH", "Torino"},
            {"COL_NAME", "Luigi"},
            {"COL_COMMENT", "tnx"},
            {"COL_COUNTRY", "Italy"},
            {"COL_QSL_SENT", ""},
            {"COL_QSL_RCVD", "N"},
        };
        // QVERIFY2 with a built message names the failing column and its stored value; a plain
        // comparison in a loop would not say which column was wrong.
        for (const auto& [name, value] : expected)
            QVERIFY2(col(row, name) == value,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), col(row, name))));
        QCOMPARE(ui->Text4->text(), QStringLiteral("000.000")); // idle again
        QCOMPARE(f.settings->read(QStringLiteral("last_qso_day")), QStringLiteral("5"));
        QCOMPARE(f.settings->read(QStringLiteral("last_day")), QStringLiteral("2020-12-20"));
        // The setting keeps the frequency as the field showed it, while the row holds hertz.
        QCOMPARE(f.settings->read(QStringLiteral("last_FREQ")), QStringLiteral("144.3"));
        // The counter is already one past the saved serial 5, ready for the next contact.
        QCOMPARE(f.main->draft().nextSerial, 6);
    }

    // A text goes through three stages: while typing, dots appear as commas; on leaving the field
    // they are dots again; in the row it is whole hertz. The number of dots decides the unit. None
    // or one means megahertz, so 144 becomes 144.000 and then 144000000, and 144.3 becomes
    // 144300000. Two dots group the digits of a value in hertz, so 50.150.000 is 50150000.
    void frequencyTextsToHz_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownWhileTyping");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QString>("hz");
        QTest::newRow("144.3") << "144.3"
                               << "144,3"
                               << "144.3"
                               << "144300000";
        QTest::newRow("144") << "144"
                             << "144"
                             << "144.000"
                             << "144000000";
        QTest::newRow("144.300.000") << "144.300.000"
                                     << "144,300,000"
                                     << "144.300.000"
                                     << "144300000";
        QTest::newRow("50.150.000") << "50.150.000"
                                    << "50,150,000"
                                    << "50.150.000"
                                    << "50150000";
    }
    void frequencyTextsToHz()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shownWhileTyping);
        QFETCH(QString, shownAfter);
        QFETCH(QString, hz);
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        // Starting a contact fills in a default frequency, so the field is emptied first;
        // otherwise the typed digits would be mixed with it.
        ui->Text4->clear();
        typeInto(ui->Text4, typed);
        QCOMPARE(ui->Text4->text(), shownWhileTyping);
        // Leaving the field turns the commas back into dots and writes last_FREQ. Both are checked
        // before saveData, which shows that they do not wait for the save.
        leave(ui->Text4, ui->Text5);
        QCOMPARE(ui->Text4->text(), shownAfter);
        QCOMPARE(f.settings->read(QStringLiteral("last_FREQ")), shownAfter);
        saveData(f);
        QCOMPARE(col(f.contacts().first(), "COL_FREQ"), hz);
    }

    // An empty message column means that the contact must be stored; otherwise it is the exact
    // text of the refusal. A received serial of "0" counts as missing, and that matters only in a
    // contest: "Contest Veneto" with 0 is refused, with 12 it is saved. The IAC contest in the
    // last row is saved with 0 all the same. Picking 23cm leaves the frequency empty, so that row
    // is refused for the frequency and not for the band.
    void requiredFieldsAndReceivedSerial_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("contest");
        QTest::addColumn<QString>("srx");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("all there") << "QQ1AB"
                                   << "2m"
                                   << ""
                                   << "0"
                                   << "";
        QTest::newRow("no call") << ""
                                 << "2m"
                                 << ""
                                 << "0"
                                 << "Verify Call, band, Freq and mode: the call is empty";
        QTest::newRow("23cm empties the frequency")
            << "QQ1AB"
            << "23cm"
            << ""
            << "0"
            << "Verify Call, band, Freq and mode: the frequency is empty";
        QTest::newRow("contest without srx") << "QQ1AB"
                                             << "2m"
                                             << "Contest Veneto"
                                             << "0"
                                             << "srx ?";
        QTest::newRow("contest with srx") << "QQ1AB"
                                          << "2m"
                                          << "Contest Veneto"
                                          << "12"
                                          << "";
        QTest::newRow("IAC without srx") << "QQ1AB"
                                         << "2m"
                                         << "IAC 144 MHz - 2020 12"
                                         << "0"
                                         << "";
    }
    void requiredFieldsAndReceivedSerial()
    {
        QFETCH(QString, call);
        QFETCH(QString, band);
        QFETCH(QString, contest);
        QFETCH(QString, srx);
        QFETCH(QString, message);
        MainFixture f;
        Ui::FrmMain* ui = f.ui();
        startContact(f, call, QStringLiteral("JN45AB"));
        const int index = ui->Combo4->findText(band);
        // setCurrentIndex does not send activated(), which Qt keeps for a choice made by the user.
        // The signal is sent by hand so that the form reacts as to a real pick; without it the
        // 23cm row would keep its frequency.
        ui->Combo4->setCurrentIndex(index);
        emit ui->Combo4->activated(index);
        setCombo(ui->Combo5, contest);
        ui->Text12->setText(srx);
        saveData(f);
        if (message.isEmpty()) {
            QCOMPARE(f.fake.prompter.messages.size(), 0);
            QCOMPARE(f.contacts().size(), 1);
            QCOMPARE(col(f.contacts().first(), "COL_USER_DEFINED_0"), contest);
            QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));
        } else {
            // A refusal shows exactly one critical message and leaves the form in insert mode with
            // "save data" still on the button, so the user can correct the field and save again.
            QCOMPARE(f.fake.prompter.messageTexts(), QStringList{message});
            QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
            QCOMPARE(f.contacts().size(), 0);
            QCOMPARE(ui->Command1->text(), QStringLiteral("save data"));
            QCOMPARE(f.main->draft().mode, EditMode::Insert);
        }
    }

    // The serial depends on the day in the date field compared with the last saved day: the same
    // day goes on counting, another day starts at 1. The test walks through a new day, a second
    // contact, midnight, a date typed back, and a cleared entry.
    void serialRuleAcrossDays()
    {
        MainFixture f([](MainFixture& before) {
            // The last contact was on the day before.
            before.settings->write(QStringLiteral("last_day"), QStringLiteral("2020-12-19"));
            // A high number on the earlier day makes the restart visible: 8 would mean that the
            // day was ignored.
            before.settings->write(QStringLiteral("last_qso_day"), QStringLiteral("7"));
        });
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 1"));
        saveData(f);
        startContact(f, QStringLiteral("QQ1AC"), QStringLiteral("JN45AB"));
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 2"));
        saveData(f);
        const LogbookResult rows = f.contacts();
        QCOMPARE(rows.size(), 2);
        // contacts() gives the later contact first, so row 0 holds serial 2.
        QCOMPARE(col(rows[0], "COL_stx"), QStringLiteral("2"));
        QCOMPARE(col(rows[1], "COL_stx"), QStringLiteral("1"));

        // Idle across midnight UTC: "new QSO" takes the clock's new day, whose numbering starts.
        f.fake.clock.set(QDateTime(QDate(2020, 12, 21), QTime(0, 10), Qt::UTC));
        // The date field still held 2020-12-20 from the contacts before; starting a contact
        // replaces both date and time with the clock's.
        newQso(f);
        QCOMPARE(ui->Text1->text(), QStringLiteral("2020-12-21"));
        QCOMPARE(ui->Text2->text(), QStringLiteral("00:10"));
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 1"));
        // A day typed while the contact is entered (logged from paper) continues that day's numbers.
        ui->Text1->setText(QStringLiteral("2020-12-20"));
        // Changing the text is enough to renumber, with no save between. The last contact saved on
        // 2020-12-20 had serial 2, so this one gets 3, on the label and in the draft alike.
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 3"));
        QCOMPARE(f.main->draft().qsoSerial, 3);
        // A double click on the time brings back the clock's date too, and the serial follows it
        // back to 1.
        QTest::mouseDClick(ui->Text2, Qt::LeftButton);
        QCOMPARE(ui->Text1->text(), QStringLiteral("2020-12-21"));
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 1"));
        QTest::mousePress(ui->Command3, Qt::LeftButton); // clear
        QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));
        newQso(f);
        // The cleared contact used up no number: nothing was saved, so the settings still name
        // 2020-12-20 and the new day begins at 1 once more.
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 1"));
    }

    // Days must be compared as dates and not as text: "20/12/2020" and the stored "2020-12-20"
    // differ as strings, and a text comparison would restart at 1 instead of giving 7 + 1 = 8.
    void editedDateTextContinuesTheSerial()
    {
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("last_day"), QStringLiteral("2020-12-20"));
            before.settings->write(QStringLiteral("last_qso_day"), QStringLiteral("7"));
        });
        Ui::FrmMain* ui = f.ui();
        ui->Text1->setText(QStringLiteral("20/12/2020"));
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        // The same day in another form is the same day: its numbering goes on.
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 8"));
        // The day-first date is still a date: the contact is saved on that day.
        saveData(f);
        QCOMPARE(f.fake.prompter.messages.size(), 0);
        QCOMPARE(col(f.contacts().first(), "COL_time_on"), QStringLiteral("2020-12-20 14:05:00"));
        QCOMPARE(col(f.contacts().first(), "COL_stx"), QStringLiteral("8"));
        // The setting is kept in year-first form even though the field was given a day-first date.
        QCOMPARE(f.settings->read(QStringLiteral("last_day")), QStringLiteral("2020-12-20"));
    }

    // The last column is the text the message must contain, so that the user sees which entry
    // could not be read. An empty time has nothing to show, so a pair of quotes stands for it.
    // Both insert and update are covered, one pair of rows each.
    void unreadableDateOrTimeSavesNothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("named");
        QTest::newRow("new, month 13") << "insert"
                                       << "2020-13-01"
                                       << "14:05"
                                       << "2020-13-01";
        QTest::newRow("new, words") << "insert"
                                    << "yesterday"
                                    << "14:05"
                                    << "yesterday";
        QTest::newRow("edit, hour 25") << "update"
                                       << "2020-12-20"
                                       << "25:10"
                                       << "25:10";
        QTest::newRow("edit, empty time") << "update"
                                          << "2020-12-20"
                                          << ""
                                          << "\"\"";
    }
    void unreadableDateOrTimeSavesNothing()
    {
        QFETCH(QString, mode);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, named);
        // Declared ahead of the fixture because the callback fills it in while the stored contact
        // is added; the update rows need it as their record key.
        qint64 key = 0;
        MainFixture f([&key](MainFixture& before) {
            key = before.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")},
                                     {QStringLiteral("COL_time_on"), QStringLiteral("2020-12-19 10:00")}});
        });
        Ui::FrmMain* ui = f.ui();
        // The form gets a different call from the stored QQ1AB, so the row itself will tell
        // whether it was overwritten.
        startContact(f, QStringLiteral("QQ1AC"), QStringLiteral("JN45AB"));
        if (mode == QLatin1String("update")) {
            f.main->draft().mode = EditMode::Update;
            f.main->draft().recordKey = key;
        }
        // Set after startContact, because starting a contact writes the clock's date and time into
        // these fields.
        ui->Text1->setText(date);
        ui->Text2->setText(time);
        saveData(f);
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
        QVERIFY2(f.fake.prompter.messages.first().text.contains(named),
                 qPrintable(f.fake.prompter.messages.first().text));
        const LogbookResult rows = f.contacts();
        // One row rules out an insert, and the call QQ1AB in it rules out an update.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(col(rows.first(), "COL_CALL"), QStringLiteral("QQ1AB"));
        // A setting that was never written reads as an empty string, so this proves that the
        // failed save did not record its day.
        QCOMPARE(f.settings->read(QStringLiteral("last_day")), QString());
        QCOMPARE(ui->Command1->text(), QStringLiteral("save data"));
        QCOMPARE(ui->Text3->text(), QStringLiteral("QQ1AC"));
        // The form keeps the bad text as it was typed, so the user can correct it instead of
        // entering the contact again.
        QCOMPARE(ui->Text1->text(), date);
    }

    // An empty locator does not block a save but calls for a confirmation. "No" stores nothing and
    // leads back to the locator field; "Yes" stores the contact without a square and with distance
    // 0.
    void doubtfulLocator()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("QQ1AB"), QString());
        // The focus is first put on another field, so that finding it on the locator afterwards
        // proves that the refused save moved it there.
        ui->Text10->setFocus();
        saveData(f); // No is the default answer
        QCOMPARE(f.fake.prompter.questions.size(), 1);
        QCOMPARE(f.fake.prompter.questions.first().text, QStringLiteral("locator is correct ?"));
        QCOMPARE(f.fake.prompter.questions.first().title, QStringLiteral("warning on locator"));
        QCOMPARE(f.contacts().size(), 0);
        QCOMPARE(ui->Command1->text(), QStringLiteral("save data"));
        QVERIFY(f.main->txtLoc(1)->hasFocus());

        // The fake prompter takes its answers from this queue; one "yes" is enough for the single
        // question of the next save.
        f.fake.prompter.questionAnswers.enqueue(true);
        saveData(f);
        QCOMPARE(f.contacts().size(), 1);
        const LogbookRow row = f.contacts().first();
        QCOMPARE(col(row, "COL_DISTANCE"), QStringLiteral("0"));
        QCOMPARE(col(row, "COL_GRIDSQUARE"), QString());
        QCOMPARE(col(row, "COL_USER_DEFINED_2"), QString());
    }

    void apostrophesKeptAsTyped()
    {
        // Values reach the logbook bound: an apostrophe is a letter like any other, typed or pasted.
        MainFixture f;
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        ui->Text9->clear();
        // keyClicks sends the letters one by one through the field's key handling, where a filter
        // could drop the apostrophe; the comment field below gets its text with setText, like a
        // paste. Together they cover both ways in.
        QTest::keyClicks(ui->Text9, QStringLiteral("O'Brien"));
        ui->Text7->clear();
        QTest::keyClicks(ui->Text7, QStringLiteral("L'Aquila"));
        ui->Text10->setText(QStringLiteral("tnx Ugo's 73"));
        ui->Text11->clear();
        QTest::keyClicks(ui->Text11, QStringLiteral("Cote d'Ivoire"));
        const int province = ui->Combo3->findText(QStringLiteral("AQ - L'Aquila"));
        // findText gives -1 for a missing entry, and setting that index would empty the combo.
        // Stopping here points at the province list rather than at the save.
        QVERIFY(province >= 0);
        ui->Combo3->setCurrentIndex(province);
        saveData(f);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        QCOMPARE(f.contacts().size(), 1);
        const LogbookRow row = f.contacts().first();
        QCOMPARE(col(row, "COL_NAME"), QStringLiteral("O'Brien"));
        QCOMPARE(col(row, "COL_QTH"), QStringLiteral("L'Aquila"));
        QCOMPARE(col(row, "COL_COMMENT"), QStringLiteral("tnx Ugo's 73"));
        QCOMPARE(col(row, "COL_COUNTRY"), QStringLiteral("Cote d'Ivoire"));
        QCOMPARE(col(row, "COL_CNTY"), QStringLiteral("AQ - L'Aquila"));

        // Loaded again, the form shows them as stored, the province picked in its list.
        f.main->logList().RichiamaLog();
        f.pickLine(0);
        QCOMPARE(ui->Text9->text(), QStringLiteral("O'Brien"));
        QCOMPARE(ui->Text7->text(), QStringLiteral("L'Aquila"));
        QCOMPARE(ui->Combo3->currentIndex(), province);
        saveData(f); // saved again unchanged
        QCOMPARE(col(f.contacts().first(), "COL_QTH"), QStringLiteral("L'Aquila"));
        QCOMPARE(col(f.contacts().first(), "COL_CNTY"), QStringLiteral("AQ - L'Aquila"));
    }

    // A save that fails while writing must leave things as they were: form, mode, settings,
    // counter and tones. The fields are valid here, so the refusal comes from the logbook and not
    // from the field checks.
    void refusedRowKeepsTheForm()
    {
        MainFixture f;
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        // A logbook that is not there (a file, or a database the server does not have).
        f.session.LogbookPath = TestLogbook::path(f.dir, QStringLiteral("gone/logbook.sqlite"));
        saveData(f);
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
        QCOMPARE(ui->Command1->text(), QStringLiteral("save data"));
        QCOMPARE(ui->Text3->text(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        // The serial may move only once the row is stored. If it moved earlier, trying again after
        // the error would skip number 1.
        QCOMPARE(f.settings->read(QStringLiteral("last_qso_day")), QString());
        QCOMPARE(f.main->draft().nextSerial, 1);
        QCOMPARE(f.fake.beeper.tones.size(), 1); // only the one of "new QSO"
    }

    // An update writes the form over the row with the draft's key. It keeps the contact's own
    // serial and end time and takes the edited start time, not the clock's.
    void updateWritesTheShownContact()
    {
        qint64 key = 0;
        MainFixture f([&key](MainFixture& before) {
            key = before.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")},
                                     {QStringLiteral("COL_time_on"), QStringLiteral("2020-12-19 10:00")},
                                     {QStringLiteral("COL_time_off"), QStringLiteral("2020-12-19 10:00")},
                                     {QStringLiteral("COL_QSO_COMPLETE"), QStringLiteral("Y")},
                                     {QStringLiteral("COL_stx"), QStringLiteral("9")}});
        });
        Ui::FrmMain* ui = f.ui();
        // The form as the record display leaves it for the contact.
        f.main->model().setState(EntryModel::State::Edit);
        // The list type is spelled out because the widgets are of different classes, and the
        // compiler cannot find a common pointer type for a bare braced list.
        for (QWidget* w :
             std::initializer_list<QWidget*>{ui->Text3, ui->Text4, ui->Combo4, ui->Combo1, ui->Combo5})
            w->setEnabled(true);
        f.main->draft().mode = EditMode::Update;
        f.main->draft().recordKey = key;
        // The contact's own number and the counter for new contacts are set apart, 9 and 4, so
        // that mixing them up would show in the row or in the counter.
        f.main->draft().qsoSerial = 9;
        f.main->draft().nextSerial = 4;
        ui->Text1->setText(QStringLiteral("2020-12-18"));
        ui->Text2->setText(QStringLiteral("09:30"));
        ui->Text3->setText(QStringLiteral("QQ1AB"));
        ui->Text4->setText(QStringLiteral("432.300.000"));
        setCombo(ui->Combo4, QStringLiteral("70cm"));
        setCombo(ui->Combo1, QStringLiteral("CW"));
        ui->Text5->setText(QStringLiteral("599"));
        ui->Text6->setText(QStringLiteral("579"));
        f.main->txtLoc(1)->setText(QStringLiteral("JN45AB"));
        // Setting the locator's text does not go through the Return key, so the distance is worked
        // out by a direct call; the row is expected to hold its result, 167.
        f.main->locator().CalcolaQRB();
        // Moves the clock to 15:05, so that a save which took the current time for either column
        // would be noticed.
        f.fake.clock.advance(3600);
        saveData(f);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));

        const LogbookResult rows = f.contacts();
        QCOMPARE(rows.size(), 1);
        const LogbookRow& row = rows.first();
        QCOMPARE(col(row, "COL_time_on"), QStringLiteral("2020-12-18 09:30:00")); // the edited time kept
        // The end time comes from the stored row: the edited start is 2020-12-18 09:30, yet this
        // stays at 2020-12-19 10:00.
        QCOMPARE(col(row, "COL_time_off"), QStringLiteral("2020-12-19 10:00:00"));
        QCOMPARE(col(row, "COL_QSO_COMPLETE"), QStringLiteral("Y"));
        QCOMPARE(col(row, "COL_stx"), QStringLiteral("9"));
        QCOMPARE(col(row, "COL_FREQ"), QStringLiteral("432300000"));
        QCOMPARE(col(row, "COL_band"), QStringLiteral("70cm"));
        QCOMPARE(col(row, "COL_mode"), QStringLiteral("CW"));
        QCOMPARE(col(row, "COL_rst_sent"), QStringLiteral("599"));
        QCOMPARE(col(row, "COL_GRIDSQUARE"), QStringLiteral("JN45AB"));
        QCOMPARE(col(row, "COL_DISTANCE"), QStringLiteral("167"));
        // The seeded contact had no value here; the save writes "N" because the received box is
        // not ticked.
        QCOMPARE(col(row, "COL_QSL_RCVD"), QStringLiteral("N"));
        // An update moves neither the settings nor the serial counter.
        QCOMPARE(f.settings->read(QStringLiteral("last_day")), QString());
        QCOMPARE(f.settings->read(QStringLiteral("last_band")), QString());
        QCOMPARE(f.main->draft().nextSerial, 4);
        QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
    }

    // For the sent side the delivery box decides: "Sent" gives Y with today's date, "Queued" gives
    // Q without a date, and an empty box or the loaded date leaves flag and date as they were. For
    // the received side Check3 decides: unticked gives N, ticked gives Y with the loaded date, or
    // today's if that was "00:00:00". An empty wanted date means that no date is stored.
    void qslStatesOnUpdate_data()
    {
        QTest::addColumn<QString>("sentFlag"); // stored and loaded
        QTest::addColumn<QString>("sentDate");
        QTest::addColumn<QString>("box");      // what the delivery box shows at saving
        QTest::addColumn<QString>("rcvdDate"); // loaded received date
        QTest::addColumn<bool>("received");    // Check3
        QTest::addColumn<QString>("wantSentFlag");
        QTest::addColumn<QString>("wantSentDate");
        QTest::addColumn<QString>("wantRcvdFlag");
        QTest::addColumn<QString>("wantRcvdDate");
        // Local date of the fake clock: 2020-12-20.
        QTest::newRow("sent, shown as its date") << "Y"
                                                 << "2020-11-01"
                                                 << "2020-11-01"
                                                 << "00:00:00" << false << "Y"
                                                 << "2020-11-01 00:00:00"
                                                 << "N"
                                                 << "";
        QTest::newRow("requested, empty box") << "R"
                                              << "00:00:00"
                                              << ""
                                              << "00:00:00" << false << "R"
                                              << ""
                                              << "N"
                                              << "";
        QTest::newRow("none, box Sent") << ""
                                        << "00:00:00"
                                        << "Sent"
                                        << "00:00:00" << false << "Y"
                                        << "2020-12-20 00:00:00"
                                        << "N"
                                        << "";
        QTest::newRow("none, box Queued") << ""
                                          << "00:00:00"
                                          << "Queued"
                                          << "00:00:00" << false << "Q"
                                          << ""
                                          << "N"
                                          << "";
        QTest::newRow("confirmed with a date") << ""
                                               << "00:00:00"
                                               << ""
                                               << "2020-10-10" << true << ""
                                               << ""
                                               << "Y"
                                               << "2020-10-10 00:00:00";
        QTest::newRow("confirmed without a date") << ""
                                                  << "00:00:00"
                                                  << ""
                                                  << "00:00:00" << true << ""
                                                  << ""
                                                  << "Y"
                                                  << "2020-12-20 00:00:00";
    }
    void qslStatesOnUpdate()
    {
        QFETCH(QString, sentFlag);
        QFETCH(QString, sentDate);
        QFETCH(QString, box);
        QFETCH(QString, rcvdDate);
        QFETCH(bool, received);
        QFETCH(QString, wantSentFlag);
        QFETCH(QString, wantSentDate);
        QFETCH(QString, wantRcvdFlag);
        QFETCH(QString, wantRcvdDate);
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) {
            key = before.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")},
                                     {QStringLiteral("COL_time_on"), QStringLiteral("2020-12-19 10:00")},
                                     {QStringLiteral("COL_QSL_SENT"), sentFlag},
                                     {QStringLiteral("COL_QSLSDATE"), sentDate},
                                     {QStringLiteral("COL_QSLRDATE"), rcvdDate}});
        });
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        f.main->draft().mode = EditMode::Update;
        f.main->draft().recordKey = key;
        // The contact is not loaded from the list here, so the draft is given the same QSL values
        // as the stored row; the save needs them to tell an unchanged state from a new one.
        f.main->draft().qsl.sentFlag = sentFlag;
        f.main->draft().qsl.sentDate = sentDate;
        f.main->draft().qsl.rcvdDate = rcvdDate;
        // The box is an editable combo: a date such as 2020-11-01 can stand in it as free text,
        // which picking a list entry by index would not allow.
        ui->Combo2->setEditText(box);
        ui->Check3->setChecked(received);
        saveData(f);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        QCOMPARE(f.contacts().size(), 1);
        const LogbookRow row = f.contacts().first();
        QCOMPARE(col(row, "COL_QSL_SENT"), wantSentFlag);
        // "No date" can come back as an empty text or as the zero date, so an empty wanted value
        // accepts both: "" and "1899-12-30 00:00:00" pass, "2020-12-20 00:00:00" does not. Any
        // other wanted value must match exactly.
        const auto noDateOr = [](const QString& stored, const QString& want) {
            return want.isEmpty() ? (stored.isEmpty() || stored.startsWith(QStringLiteral("1899-12-30")))
                                  : stored == want;
        };
        QVERIFY2(noDateOr(col(row, "COL_QSLSDATE"), wantSentDate), qPrintable(col(row, "COL_QSLSDATE")));
        QCOMPARE(col(row, "COL_QSL_RCVD"), wantRcvdFlag);
        QVERIFY2(noDateOr(col(row, "COL_QSLRDATE"), wantRcvdDate), qPrintable(col(row, "COL_QSLRDATE")));
    }
};
// The class has Q_OBJECT inside a .cpp file, so the moc output must be included after it; without
// that include the class would have no meta-object code and the program would not link.
ORVALOG_TEST(TestEntrySave)

#include "tst_entry_save.moc"
