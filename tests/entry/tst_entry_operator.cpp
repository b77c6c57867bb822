// The entry form as an operator meets it in the first hour: editing stored contacts of any band,
// logging from paper, the keyboard alone, and contacts changed or deleted by another position.
#include "EntryDriver.h"
#include "support/TestMain.h"

#include "browse/LogList.h"
#include "core/LogbookStore.h"
#include "core/SettingsStore.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace entrydriver;

namespace {

// Reads one row by its bound key. `stored` runs it anew on each call, so a check sees what the
// database holds and not what the form still shows.
const QString kByKey = QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?");

// A complete 2 m SSB contact that the tests use as it is or vary through `with` and `without`. It
// is dated 2020-12-19, one day before the day the fake clock gives to new contacts, so a check on
// the date can tell a kept date from a fresh stamp.
QList<ColumnValue> storedContact()
{
    return {{"COL_CALL", "QQ1AB"},
            {"COL_time_on", "2020-12-19 14:05"},
            {"COL_time_off", "2020-12-19 14:05"},
            {"COL_FREQ", "144300000"},
            {"COL_band", "2m"},
            {"COL_mode", "SSB"},
            {"COL_rst_sent", "59"},
            {"COL_rst_rcvd", "57"},
            {"COL_stx", "12"},
            {"COL_NAME", "Mario"},
            {"COL_QTH", "Torino"},
            {"COL_COMMENT", "tnx"},
            {"COL_GRIDSQUARE", "JN35SB"},
            {"COL_MY_GRIDSQUARE", "JN44XK"},
            {"COL_DISTANCE", "0"},
            {"COL_QSL_RCVD", "N"}};
}

// Takes the list by value, so the caller's list stays as it was and calls can be nested. The name
// is matched without regard to case, as SQL column names are: `COL_BAND` replaces the entry
// `COL_band` instead of adding a second value for the same column.
QList<ColumnValue> with(QList<ColumnValue> values, const QString& column, const QVariant& value)
{
    for (auto& v : values)
        if (v.first.compare(column, Qt::CaseInsensitive) == 0) {
            v.second = value;
            return values;
        }
    // A column that the list lacks is added at the end, so the result holds the wanted value
    // either way.
    values.append({column, value});
    return values;
}

// Drops the column from the list altogether, which is not the same as giving it an empty value:
// the contact is then added with no value named for that column.
QList<ColumnValue> without(QList<ColumnValue> values, const QString& column)
{
    values.removeIf([&](const ColumnValue& v) { return v.first.compare(column, Qt::CaseInsensitive) == 0; });
    return values;
}

/// The log view, then a click on the line of `key`.
void pick(MainFixture& f, qint64 key)
{
    f.main->logList().RichiamaLog();
    const QStringList lines = f.listLines();
    // Stays -1 when no line belongs to the key. The separator is part of the match, so key 1 does
    // not find a line ending in " | 11".
    int row = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].endsWith(QStringLiteral(" | ") + QString::number(key)))
            row = i;
    // A failed check in a helper returns from the helper alone; the calling test goes on, already
    // marked as failed. Look at the first failure reported, as later ones may merely follow from
    // it.
    QVERIFY(row >= 0);
    f.pickLine(row);
    // The saves that follow a pick are meant to update the stored row, so the draft has to be in
    // Update mode before the test touches the form.
    QCOMPARE(f.main->draft().mode, EditMode::Update);
}

// Gives the column's text as stored now. A missing row yields "(gone)", which keeps a deleted
// contact apart from one whose column is empty.
QString stored(MainFixture& f, qint64 key, const char* column)
{
    const LogbookResult r = f.store->query(kByKey, {key});
    return r.isEmpty() ? QStringLiteral("(gone)") : r.first().text(QLatin1String(column));
}

/// A Tab from whatever has the focus, as the keyboard gives it.
void tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // There is no focus widget while no window of the application is active, which is why the
    // tests call `activate` before they use the keyboard.
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key_Tab, modifiers);
}

// Collects from all messages recorded since the fixture was built. Nothing here clears the record,
// so a test that saves twice still counts the refusal of the first save.
QStringList criticalTexts(const MainFixture& f)
{
    QStringList texts;
    for (const ShownMessage& m : f.fake.prompter.messages)
        if (m.icon == Prompter::Icon::Critical)
            texts << m.text;
    return texts;
}

} // namespace

// Each test builds its own fixture, so no contact, setting or clock change passes from one to the
// next. Dialogs are scripted: a test queues its replies in `questionAnswers` before the save that
// may ask, and a question that finds no reply queued counts as a No. The `_data` slots supply the
// rows for the test of the same name.
class TestEntryOperator : public QObject {
    Q_OBJECT
private slots:
    // A stored contact of any band shows its frequency, and saving it unchanged writes it back.
    void editedContactKeepsItsFrequency_data()
    {
        QTest::addColumn<QString>("band");
        // The stored form is plain hertz; the form shows the same number with dots between the
        // thousands, so 1850000 appears as 1.850.000.
        QTest::addColumn<QString>("hz");
        QTest::addColumn<QString>("shown");
        QTest::newRow("160 m") << "160m"
                               << "1850000"
                               << "1.850.000";
        QTest::newRow("40 m") << "40m"
                              << "7050000"
                              << "7.050.000";
        QTest::newRow("20 m") << "20m"
                              << "14200000"
                              << "14.200.000";
        QTest::newRow("2 m") << "2m"
                             << "144300000"
                             << "144.300.000";
    }
    void editedContactKeepsItsFrequency()
    {
        QFETCH(QString, band);
        QFETCH(QString, hz);
        QFETCH(QString, shown);
        qint64 key = 0;
        // The lambda fills `key` during the fixture's construction, so the variable has to be
        // declared first and captured by reference. The inner `with` sets the band and the outer
        // one the frequency; all other values stay those of the 2 m contact.
        MainFixture f([&](MainFixture& before) {
            key = before.addContact(with(with(storedContact(), "COL_band", band), "COL_FREQ", hz));
        });
        activate(f);
        pick(f, key);
        Ui::FrmMain* ui = f.ui();
        QCOMPARE(ui->Text4->text(), shown);
        QCOMPARE(ui->Combo4->currentText(), band);
        // Tabbing through the frequency, band and mode fields changes none of them.
        ui->Text4->setFocus(Qt::TabFocusReason);
        // Focus is set on each box directly and then left with a Tab, so the check does not depend
        // on which field follows the frequency in the Tab order.
        for (QWidget* w : {static_cast<QWidget*>(ui->Combo4), static_cast<QWidget*>(ui->Combo1)}) {
            w->setFocus(Qt::TabFocusReason);
            tab();
        }
        QCOMPARE(ui->Text4->text(), shown);
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("SSB"));

        f.fake.prompter.questionAnswers << true; // in case the locator is doubted
        saveData(f);
        // Checked before the mode so that, if the save is refused, the test log shows the text of
        // the refusal and not just a wrong mode.
        QVERIFY2(criticalTexts(f).isEmpty(), qPrintable(criticalTexts(f).join('|')));
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        // The dots of the display must be gone again: 7.050.000 on the form goes back to the row
        // as 7050000.
        QCOMPARE(stored(f, key, "COL_FREQ"), hz);
        QCOMPARE(stored(f, key, "COL_band"), band);
    }

    // The idle form's "band" and "mode" words are shown for a contact stored without them; they are
    // never saved as its band or mode.
    void placeholderIsNeverAValue_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("named"); // the field the refusal names
        QTest::newRow("no band") << "COL_band"
                                 << "band";
        QTest::newRow("no mode") << "COL_mode"
                                 << "mode";
        // An empty `missing` removes both columns. The refusal then names the band, which fixes
        // the order of the checks: band before mode.
        QTest::newRow("neither") << ""
                                 << "band";
    }
    void placeholderIsNeverAValue()
    {
        QFETCH(QString, missing);
        QFETCH(QString, named);
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) {
            QList<ColumnValue> contact = storedContact();
            if (missing.isEmpty())
                contact = without(without(contact, QStringLiteral("COL_band")), QStringLiteral("COL_mode"));
            else
                contact = without(contact, missing);
            key = before.addContact(contact);
        });
        activate(f);
        pick(f, key);
        Ui::FrmMain* ui = f.ui();
        // Replies for questions that either of the two saves may ask. The test does not demand
        // that any is asked.
        f.fake.prompter.questionAnswers << true << true;
        saveData(f);
        // The whole list is compared, so the refused save must show exactly one critical message,
        // with exactly this text.
        QCOMPARE(criticalTexts(f),
                 QStringList{QStringLiteral("Verify Call, band, Freq and mode: the %1 is empty").arg(named)});
        // The refused save must leave the draft in Update mode, so that the second save below
        // writes to the same row.
        QCOMPARE(f.main->draft().mode, EditMode::Update);
        // What the column holds instead, empty or null, is left open; the check rules out just the
        // placeholder word.
        QVERIFY(stored(f, key, "COL_band") != QLatin1String("band"));
        QVERIFY(stored(f, key, "COL_mode") != QLatin1String("mode"));

        // Once the operator chooses them, the contact is saved with real values.
        setCombo(ui->Combo4, QStringLiteral("2m"));
        setCombo(ui->Combo1, QStringLiteral("CW"));
        saveData(f);
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QCOMPARE(stored(f, key, "COL_band"), QStringLiteral("2m"));
        QCOMPARE(stored(f, key, "COL_mode"), QStringLiteral("CW"));
    }

    // A new contact is stamped with the clock's time when saved, unless the operator gave it a time.
    void timeOfANewContact_data()
    {
        QTest::addColumn<QString>("typed"); // "" : the time field left as the program filled it
        QTest::addColumn<bool>("doubleClickAfter");
        QTest::addColumn<QString>("timeOn");
        // The clock stands at 14:05 when the contact is started and is moved four minutes before
        // the save, hence 14:09. A result of 14:05 would mean that the time was fixed at the
        // start.
        QTest::newRow("live contact, stamped when saved") << "" << false << "2020-12-20 14:09:00";
        // Just the time is typed. The date still comes from the form, so the contact lands on the
        // clock's day, 2020-12-20.
        QTest::newRow("typed from paper") << "09:58" << false << "2020-12-20 09:58:00";
        QTest::newRow("typed without the colon") << "0958" << false << "2020-12-20 09:58:00";
        QTest::newRow("double click gives the clock back") << "09:58" << true << "2020-12-20 14:09:00";
    }
    void timeOfANewContact()
    {
        QFETCH(QString, typed);
        QFETCH(bool, doubleClickAfter);
        QFETCH(QString, timeOn);
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        if (!typed.isEmpty()) {
            ui->Text2->setFocus(Qt::TabFocusReason);
            // Selecting all makes the typed digits replace the time the program put there. Key
            // clicks also make the line edit emit `textEdited`, which `setText` does not, so the
            // field sees a real edit by the operator.
            ui->Text2->selectAll();
            QTest::keyClicks(ui->Text2, typed);
        }
        // The step is given in seconds: 4 * 60 moves 14:05 to 14:09. It has to come after the
        // typing and before the save, or the stamped and the typed time could not be told apart
        // from the starting time.
        f.fake.clock.advance(4 * 60);
        // The double click comes after the clock has moved, so 14:09 is expected whether the time
        // is taken at the click or at the save.
        if (doubleClickAfter)
            QTest::mouseDClick(ui->Text2, Qt::LeftButton);
        saveData(f);
        // Covers messages of every kind, not just critical ones: an accepted time is saved without
        // a word.
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        const LogbookResult rows = f.contacts();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text(QStringLiteral("COL_time_on")), timeOn);
        // Neither time is entered separately, so the end of the contact has to equal its start,
        // for a typed time as well as for a stamped one.
        QCOMPARE(rows.first().text(QStringLiteral("COL_time_off")), timeOn);
    }

    // Both the hour 25 and the minute 70 are out of range. The save must be refused with a single
    // message that quotes the text as typed, while the draft stays open with its call, so the
    // operator corrects the time and loses nothing.
    void typedTimeThatIsNoTimeSavesNothing()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        ui->Text2->setFocus(Qt::TabFocusReason);
        ui->Text2->selectAll();
        QTest::keyClicks(ui->Text2, QStringLiteral("25:70"));
        saveData(f);
        QCOMPARE(criticalTexts(f).size(), 1);
        QVERIFY(criticalTexts(f).first().contains(QStringLiteral("25:70")));
        QCOMPARE(f.contacts().size(), 0);
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        QCOMPARE(ui->Text3->text(), QStringLiteral("QQ1AB"));
    }

    // The date field is read in the forms of the operator's locale.
    void dateInTheLocalesForm()
    {
        const QLocale saved;
        // Set before the fixture is built, so the form is created and filled under the German
        // locale as well as read under it.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        // Day, month and a two-digit year in the German order; the year has to be read as 2020.
        // The time is not touched and comes from the clock, 14:05.
        ui->Text1->setText(QStringLiteral("19.12.20"));
        saveData(f);
        // Restored before the checks, because a failed check returns from the test at once and
        // would leave the German locale set for the tests that run after it.
        QLocale::setDefault(saved);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        QCOMPARE(f.contacts().size(), 1);
        QCOMPARE(f.contacts().first().text(QStringLiteral("COL_time_on")),
                 QStringLiteral("2020-12-19 14:05:00"));
    }

    // Only a choice of a band sets the band's frequency and mode; passing through the box, or
    // opening its list and closing it, leaves them.
    void bandBoxPassedThrough()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        ui->Text4->setFocus(Qt::TabFocusReason);
        ui->Text4->selectAll();
        // Typed without the last group of digits on purpose. If the band's own frequency were set,
        // the text would change to the full form with three groups, so even a reset to the same
        // band would show.
        QTest::keyClicks(ui->Text4, QStringLiteral("144.250"));
        // FM is chosen because picking a band sets another mode, as the SSB at the end of this
        // test shows; an unwanted reset would therefore be noticed.
        setCombo(ui->Combo1, QStringLiteral("FM"));
        tab(); // into the band box
        ui->Combo4->setFocus(Qt::TabFocusReason);
        tab();
        QCOMPARE(ui->Text4->text(), QStringLiteral("144.250"));
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("FM"));

        ui->Combo4->setFocus(Qt::TabFocusReason);
        ui->Combo4->showPopup();
        // The list may take a moment to appear and to close, so both states are waited for, up to
        // five seconds each, before the test goes on.
        QTRY_VERIFY_WITH_TIMEOUT(ui->Combo4->view()->isVisible(), 5000);
        // Sent to the list's view and not to the box, since the open list is what receives the
        // keyboard.
        QTest::keyClick(ui->Combo4->view(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!ui->Combo4->view()->isVisible(), 5000);
        // Moving on to another field checks that leaving the box after a cancelled list does not
        // count as a choice either.
        ui->Text5->setFocus(Qt::TabFocusReason);
        QCOMPARE(ui->Text4->text(), QStringLiteral("144.250"));
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("FM"));
        // The Down key below steps from this entry to the next, so 70cm is the expected result
        // only if the box stands at 2m here.
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("2m"));

        // A choice made with the keyboard is a choice.
        ui->Combo4->setFocus(Qt::TabFocusReason);
        // On a closed box the Down key selects the next entry and reports it as the user's choice,
        // without the list being opened. Both the typed 144.250 and the FM must now give way to
        // the new band's values.
        QTest::keyClick(ui->Combo4, Qt::Key_Down);
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("70cm"));
        QCOMPARE(ui->Text4->text(), QStringLiteral("432.300.000"));
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("SSB"));
    }

    // The buttons work from the keyboard: Space or Return on the focused button, and shortcuts
    // from any field.
    void buttonsFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        // Qt reports the Enter key of the numeric keypad as a key of its own, so it needs its own
        // row beside Return.
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void buttonsFromTheKeyboard()
    {
        QFETCH(int, key);
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        ui->Command3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui->Command3, Qt::Key(key));
        // One button has two roles: "new QSO" while the form is idle and "clear" while a draft is
        // open. The caption is checked with the mode because the two have to change together.
        QCOMPARE(ui->Command3->text(), QStringLiteral("clear"));
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        // The call field must take the focus by itself, as the operator goes on typing the call
        // without touching the mouse.
        QVERIFY(ui->Text3->hasFocus());
        QTest::keyClicks(ui->Text3, QStringLiteral("QQ1AB"));
        typeInto(f.main->txtLoc(1), QStringLiteral("JN45AB"));
        QTest::keyClick(f.main->txtLoc(1), Qt::Key_Return);

        ui->Command1->setFocus(Qt::TabFocusReason);
        // With a draft open this button saves; in the idle form the same button reads "log view".
        // The caption checks below confirm that both buttons have returned to their idle roles.
        QTest::keyClick(ui->Command1, Qt::Key(key));
        QCOMPARE(f.contacts().size(), 1);
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));
        QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));
    }

    void shortcutsSaveAndClear()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        // Escape in the idle form starts nothing.
        QTest::keyClick(ui->Text5, Qt::Key_Escape);
        QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));
        QCOMPARE(f.main->draft().mode, EditMode::Idle);

        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        ui->Text10->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(ui->Text10, QStringLiteral("tnx"));
        // Sent while the comment field still has the focus, so the save must take the text just
        // typed there without the field being left first.
        QTest::keyClick(ui->Text10, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f.contacts().size(), 1);
        QCOMPARE(f.contacts().first().text(QStringLiteral("COL_COMMENT")), QStringLiteral("tnx"));
        QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));

        startContact(f, QStringLiteral("QQ2CD"), QStringLiteral("JN45AB"));
        QCOMPARE(ui->Command3->text(), QStringLiteral("clear"));
        // Discards the second contact: the call is emptied, the form goes idle, and the count
        // stays at the one contact saved before.
        QTest::keyClick(ui->Text3, Qt::Key_Escape);
        QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QCOMPARE(ui->Text3->text(), QString());
        QCOMPARE(f.contacts().size(), 1);
        // Captions stay the program's.
        QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));
    }

    // A refused save names the first empty field and puts the focus there, so the operator types
    // it at once; the save then goes through.
    void refusedSaveGoesToTheMissingField_data()
    {
        QTest::addColumn<QString>("empty"); // the field left empty (Text12: a contest's srx left 0)
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("typed"); // what the operator then types there
        QTest::newRow("call") << "Text3"
                              << "Verify Call, band, Freq and mode: the call is empty"
                              << "QQ1AB";
        QTest::newRow("band") << "Combo4"
                              << "Verify Call, band, Freq and mode: the band is empty"
                              << "2m";
        QTest::newRow("frequency") << "Text4"
                                   << "Verify Call, band, Freq and mode: the frequency is empty"
                                   << "144.300";
        QTest::newRow("mode") << "Combo1"
                              << "Verify Call, band, Freq and mode: the mode is empty"
                              << "CW";
        QTest::newRow("received serial") << "Text12"
                                         << "srx ?"
                                         << "15";
    }
    void refusedSaveGoesToTheMissingField()
    {
        QFETCH(QString, empty);
        QFETCH(QString, message);
        QFETCH(QString, typed);
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        // The call row starts with no call at all. The other rows start with a call and a locator,
        // and the tested field is emptied further down, so that one field alone is at fault.
        startContact(f, empty == QLatin1String("Text3") ? QString() : QStringLiteral("QQ1AB"),
                     QStringLiteral("JN45AB"));
        if (empty == QLatin1String("Text12")) {
            setCombo(ui->Combo5, QStringLiteral("Contest Veneto"));
            // A combo box emits `activated` for a choice by the user, not for an index set from
            // code, so the signal is given by hand to make the form treat the contest as chosen.
            emit ui->Combo5->activated(ui->Combo5->currentIndex());
        }
        QWidget* field = f.main->findChild<QWidget*>(empty);
        QVERIFY(field);
        // The received serial is left as the form filled it, because its row tests the value 0 and
        // not an empty field.
        if (auto* edit = qobject_cast<QLineEdit*>(field); edit && empty != QLatin1String("Text12"))
            edit->clear();
        if (auto* box = qobject_cast<QComboBox*>(field)) {
            // Index -1 drops the selected entry; the second call also empties the text of an
            // editable box, which could otherwise still hold a value.
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
        // The focus is first put on a field that is not under test, so finding it on the empty
        // field afterwards can be due only to the refused save.
        ui->Text10->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui->Text10, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{message});
        QCOMPARE(f.contacts().size(), 0);
        QVERIFY2(field->hasFocus(),
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                        : QStringLiteral("nothing")));

        // Typed where the focus is, and saved.
        QWidget* typingIn = QApplication::focusWidget();
        // Replaces what is left in the field: the serial 0 becomes 15 and not 015.
        if (auto* edit = qobject_cast<QLineEdit*>(typingIn))
            edit->selectAll();
        QTest::keyClicks(typingIn, typed);
        if (typingIn == ui->Text3) {
            // The call's lookup finds no earlier contact and clears the locator: typed again.
            QTest::keyClick(ui->Text3, Qt::Key_Return);
            typeInto(f.main->txtLoc(1), QStringLiteral("JN45AB"));
            typingIn = f.main->txtLoc(1);
        }
        QTest::keyClick(typingIn, Qt::Key_Return, Qt::ControlModifier);
        // `value(0)` gives a default question when the list is empty, where `at` or `first` would
        // need an element, so the text for the failure report can be built in either case.
        QVERIFY2(f.fake.prompter.questions.isEmpty(), qPrintable(f.fake.prompter.questions.value(0).text));
        // Still the one message of the refused save; the second save must add none.
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.contacts().size(), 1);
    }

    // Ctrl+Return straight from the locator being typed saves as a click on "save data" does: the
    // distance of the locator is computed first, and a good locator asks nothing.
    void shortcutFromTheLocatorField()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        startContact(f, QStringLiteral("DL1ABC"), QString());
        // The locator is typed and never left, neither by Tab nor by a click elsewhere. Anything
        // the form does on leaving the field must therefore have happened as part of the shortcut.
        f.main->txtLoc(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.main->txtLoc(1), QStringLiteral("JO31AB"));
        QTest::keyClick(f.main->txtLoc(1), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY2(f.fake.prompter.questions.isEmpty(), qPrintable(f.fake.prompter.questions.value(0).text));
        QCOMPARE(f.contacts().size(), 1);
        QCOMPARE(f.contacts().first().text(QStringLiteral("COL_GRIDSQUARE")), QStringLiteral("JO31AB"));
        // Checks just that a distance was worked out; 0 would mean that the contact was stored
        // before the locator was evaluated.
        QVERIFY(f.contacts().first().value(QStringLiteral("COL_DISTANCE")).toDouble() > 0);
        QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));
    }

    // Tab leaves the received serial field; the field is out of the Tab chain while hidden.
    void tabThroughReceivedSerial()
    {
        // The contest is written to the settings before the form is in use, so the received serial
        // field is already visible when the new contact starts.
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("CONTEST_ID"), QStringLiteral("Contest Lario"));
        });
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        QVERIFY(ui->Text12->isVisible());
        ui->Text12->setFocus(Qt::TabFocusReason);
        ui->Text12->selectAll();
        QTest::keyClicks(ui->Text12, QStringLiteral("21"));
        tab();
        QVERIFY(!ui->Text12->hasFocus());
        QCOMPARE(ui->Text12->text(), QStringLiteral("21"));
        // One Shift+Tab must undo one Tab, so the field has to be the direct neighbour of the one
        // that Tab reached.
        tab(Qt::ShiftModifier);
        QVERIFY(ui->Text12->hasFocus());
    }

    void hiddenReceivedSerialOutOfTheTabChain()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        QVERIFY(ui->Text12->isHidden()); // no contest
        ui->Text3->setFocus(Qt::TabFocusReason);
        // Checked after every step and not just at the end, because a stop on the hidden field
        // would be gone again with the next Tab.
        for (int i = 0; i < 60; ++i) {
            tab();
            QVERIFY(!ui->Text12->hasFocus());
        }
    }

    // The contact being edited was deleted meanwhile: nothing is lost, and it can be stored again.
    void editedContactGoneMeanwhile()
    {
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) {
            // The day's numbering is preset to the clock's day and a count of 3. The contact
            // itself belongs to the day before and carries serial 12, so any mix-up of the two
            // would show in the checks at the end.
            before.settings->write(QStringLiteral("last_day"), QStringLiteral("2020-12-20"));
            before.settings->write(QStringLiteral("last_qso_day"), QStringLiteral("3"));
            key = before.addContact(storedContact());
        });
        activate(f);
        pick(f, key);
        Ui::FrmMain* ui = f.ui();
        ui->Text10->setText(QStringLiteral("tnx fer QSO"));
        // Deletes the row directly in the store, behind the form's back, as another position
        // would. The draft still holds the key of a row that no longer exists.
        QVERIFY(f.store->execute(
            QStringLiteral("delete FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY=?;"), {key}));
        f.fake.prompter.questionAnswers << true;
        saveData(f);
        const QStringList critical = criticalTexts(f);
        QCOMPARE(critical.size(), 1);
        QVERIFY2(critical.first().contains(QStringLiteral("QQ1AB")), qPrintable(critical.first()));
        QCOMPARE(f.fake.beeper.tones.size(), 0);
        QCOMPARE(f.contacts().size(), 0);
        // The form keeps the contact, ready to be stored as a new one.
        QCOMPARE(ui->Text3->text(), QStringLiteral("QQ1AB"));
        QCOMPARE(ui->Text10->text(), QStringLiteral("tnx fer QSO"));
        QCOMPARE(ui->Text2->text(), QStringLiteral("14:05"));
        // Update has turned into Insert: there is no row left to update, so the next save has to
        // add one.
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        QCOMPARE(ui->Command1->text(), QStringLiteral("save data"));
        QCOMPARE(ui->Command3->text(), QStringLiteral("clear"));

        // An hour later the clock reads 2020-12-20 15:05. A contact stamped like a live one would
        // get that time; the expected 2020-12-19 14:05 proves that its own was kept.
        f.fake.clock.advance(3600);
        f.fake.prompter.questionAnswers << true;
        saveData(f);
        // This is the message of the first save. The second save must not add another.
        QCOMPARE(criticalTexts(f).size(), 1);
        const LogbookResult rows = f.contacts();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text(QStringLiteral("COL_CALL")), QStringLiteral("QQ1AB"));
        QCOMPARE(rows.first().text(QStringLiteral("COL_COMMENT")), QStringLiteral("tnx fer QSO"));
        // Its own day, time and serial; the day's serial numbering is not moved by it.
        QCOMPARE(rows.first().text(QStringLiteral("COL_time_on")), QStringLiteral("2020-12-19 14:05:00"));
        QCOMPARE(rows.first().text(QStringLiteral("COL_stx")), QStringLiteral("12"));
        QCOMPARE(f.settings->read(QStringLiteral("last_day")), QStringLiteral("2020-12-20"));
        QCOMPARE(f.settings->read(QStringLiteral("last_qso_day")), QStringLiteral("3"));
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
    }

    // Two positions editing one contact: the later save asks before overwriting the other's change.
    void editedContactChangedMeanwhile()
    {
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) { key = before.addContact(storedContact()); });
        activate(f);
        pick(f, key);
        Ui::FrmMain* ui = f.ui();
        ui->Text10->setText(QStringLiteral("tnx fer QSO"));
        // Changes the name and the QTH but not the comment, which the form has changed. The two
        // sets do not overlap, so the question can be checked for listing one and not the other.
        QVERIFY(f.store->execute(
            QStringLiteral(
                "UPDATE TABLE_HRD_CONTACTS_V01 SET COL_NAME = ?, COL_QTH = ? where COL_PRIMARY_KEY = ?"),
            {QStringLiteral("Marco"), QStringLiteral("Asti"), key}));

        // No (the default) keeps both: the other position's row and this form.
        saveData(f);
        QCOMPARE(f.fake.prompter.questions.size(), 1);
        const QString asked = f.fake.prompter.questions.first().text;
        QVERIFY2(asked.contains(QStringLiteral("QQ1AB")), qPrintable(asked));
        // The left side is the value when the contact was picked, the right side the value stored
        // now.
        QVERIFY2(asked.contains(QStringLiteral("name: Mario -> Marco")), qPrintable(asked));
        QVERIFY2(asked.contains(QStringLiteral("QTH: Torino -> Asti")), qPrintable(asked));
        // The comment differs only through the operator's own edit; the stored row still has
        // "tnx". It is not a change by the other position and must not be listed as one.
        QVERIFY2(!asked.contains(QStringLiteral("comment")), qPrintable(asked));
        QCOMPARE(stored(f, key, "COL_NAME"), QStringLiteral("Marco"));
        QCOMPARE(stored(f, key, "COL_COMMENT"), QStringLiteral("tnx"));
        QCOMPARE(f.main->draft().mode, EditMode::Update);
        QCOMPARE(ui->Text10->text(), QStringLiteral("tnx fer QSO"));
        // After a No the form is not refreshed from the row: it still shows the name as it was
        // when picked.
        QCOMPARE(ui->Text9->text(), QStringLiteral("Mario"));

        // Yes overwrites with the form.
        f.fake.prompter.questionAnswers << true;
        saveData(f);
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        // The whole form is written, not just the edited field, so the other position's Marco goes
        // back to Mario.
        QCOMPARE(stored(f, key, "COL_NAME"), QStringLiteral("Mario"));
        QCOMPARE(stored(f, key, "COL_COMMENT"), QStringLiteral("tnx fer QSO"));

        // Unchanged meanwhile: no question.
        pick(f, key);
        // Questions are recorded for the life of the fixture, so the count is taken here and must
        // be the same after the save.
        const int asks = int(f.fake.prompter.questions.size());
        ui->Text10->setText(QStringLiteral("73"));
        saveData(f);
        QCOMPARE(f.fake.prompter.questions.size(), asks);
        QCOMPARE(stored(f, key, "COL_COMMENT"), QStringLiteral("73"));
    }

    // Another position changes the contact again while the overwrite question is open: the answer
    // was given on what the question showed, so the new change is shown and asked about before it
    // is written over; a No keeps it.
    void changedAgainWhileTheQuestionIsOpen_data()
    {
        QTest::addColumn<bool>("secondAnswer");
        QTest::newRow("No keeps the other position's row") << false;
        QTest::newRow("Yes writes the form") << true;
    }
    void changedAgainWhileTheQuestionIsOpen()
    {
        QFETCH(bool, secondAnswer);
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) { key = before.addContact(storedContact()); });
        activate(f);
        pick(f, key);
        Ui::FrmMain* ui = f.ui();
        ui->Text10->setText(QStringLiteral("tnx fer QSO"));
        const QString setQth =
            QStringLiteral("UPDATE TABLE_HRD_CONTACTS_V01 SET COL_QTH = ? where COL_PRIMARY_KEY = ?");
        QVERIFY(f.store->execute(setQth, {QStringLiteral("Asti"), key}));

        // The other position saves again while the first question is on the screen.
        int asked = 0;
        // Runs while the question is up and before its reply takes effect. The counter limits the
        // change to the first question; a change at every question would give the form a new
        // difference to ask about each time.
        f.fake.prompter.onQuestion = [&](const QString&) {
            if (++asked == 1)
                QVERIFY(f.store->execute(setQth, {QStringLiteral("Cuneo"), key}));
        };
        // The first reply accepts overwriting Asti, the second decides about Cuneo. They are used
        // in the order in which the questions come.
        f.fake.prompter.questionAnswers << true << secondAnswer;
        saveData(f);
        // The callback refers to local variables that are destroyed before the fixture, so it is
        // removed as soon as the save is over.
        f.fake.prompter.onQuestion = {};

        QCOMPARE(f.fake.prompter.questions.size(), 2);
        QVERIFY(f.fake.prompter.questions.at(0).text.contains(QStringLiteral("QTH: Torino -> Asti")));
        const QString again = f.fake.prompter.questions.at(1).text;
        QVERIFY2(again.contains(QStringLiteral("QQ1AB")), qPrintable(again));
        // The second question starts from what the first one showed, Asti, and not from the value
        // at the pick, Torino. The operator sees just what is new since the last reply.
        QVERIFY2(again.contains(QStringLiteral("QTH: Asti -> Cuneo")), qPrintable(again));
        QVERIFY2(!again.contains(QStringLiteral("Torino")), qPrintable(again));
        if (secondAnswer) {
            // The form never took over either change, so a second Yes writes the Torino it has
            // held since the pick.
            QCOMPARE(stored(f, key, "COL_QTH"), QStringLiteral("Torino"));
            QCOMPARE(stored(f, key, "COL_COMMENT"), QStringLiteral("tnx fer QSO"));
            QCOMPARE(f.main->draft().mode, EditMode::Idle);
        } else {
            QCOMPARE(stored(f, key, "COL_QTH"), QStringLiteral("Cuneo"));
            QCOMPARE(stored(f, key, "COL_COMMENT"), QStringLiteral("tnx"));
            // After the No the draft stays open on the same row with the typed comment, so the
            // operator can still decide to save again.
            QCOMPARE(f.main->draft().mode, EditMode::Update);
            QCOMPARE(ui->Text10->text(), QStringLiteral("tnx fer QSO"));
        }
    }

    // The contact is deleted by another position while the question is open: nothing is written,
    // and the form keeps it to be stored afresh.
    void deletedWhileTheQuestionIsOpen()
    {
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) { key = before.addContact(storedContact()); });
        activate(f);
        pick(f, key);
        // A change is needed first, because without a difference the save would ask nothing and
        // there would be no open question during which to delete the row.
        QVERIFY(f.store->execute(
            QStringLiteral("UPDATE TABLE_HRD_CONTACTS_V01 SET COL_QTH = ? where COL_PRIMARY_KEY = ?"),
            {QStringLiteral("Asti"), key}));
        f.fake.prompter.onQuestion = [&](const QString&) {
            QVERIFY(f.store->execute(
                QStringLiteral("delete FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY=?;"), {key}));
        };
        // The reply is Yes, but it was given for overwriting a row that is gone by then. It must
        // not be taken as leave to add the contact again.
        f.fake.prompter.questionAnswers << true;
        saveData(f);
        f.fake.prompter.onQuestion = {};
        // One question and one critical message: the deletion is reported, not asked about in a
        // second question.
        QCOMPARE(f.fake.prompter.questions.size(), 1);
        QCOMPARE(criticalTexts(f).size(), 1);
        QVERIFY2(criticalTexts(f).first().contains(QStringLiteral("no longer in the logbook")),
                 qPrintable(criticalTexts(f).first()));
        QCOMPARE(f.contacts().size(), 0);
        // The form is now ready to add the contact as a new row, the same state as when the row
        // was deleted before the save.
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
    }
};
ORVALOG_TEST(TestEntryOperator)

#include "tst_entry_operator.moc"
