/*
 * Drives the main window as an operator would and checks what the contest panel shows, stores and
 * announces. Most tests build a `MainFixture`, fill the entry form through its widgets, and then
 * read the labels, the logbook rows, the settings or the messages caught by the fake prompter.
 * Tests that depend on focus must first call `activate`, because leaving the contest field is what
 * stores the name and brings the notice. Where a test needs earlier contacts, it adds them in the
 * callback given to the fixture.
 */
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "entry/EntryModel.h"

#include "contest/ContestPanel.h"
#include "core/SettingsStore.h"
#include "geo/LocatorPanel.h"
#include "ui_FrmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The name holds both "IAC" and "2018", which is what switches the square bonuses on.
const QString kIac2018 = QStringLiteral("IAC 144 MHz - 2018 05");

// Focus changes reach the widgets only in an active window, so the tests that move between fields
// start here. A failed `QVERIFY` returns from this helper alone: the test is marked as failed, but
// its body goes on.
void activate(MainFixture& f)
{
    f.main->activateWindow();
    QApplication::setActiveWindow(f.main.get());
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
}

void setContest(MainFixture& f, const QString& contest)
{
    QComboBox* c = f.ui()->Combo5;
    // A name that is not in the list gives index -1, which clears the selection; the edit text is
    // therefore set afterwards, so that it holds the name in both cases. Neither call emits
    // `activated`, so a test that needs the score line refreshed calls `Display_QRB` itself.
    c->setCurrentIndex(c->findText(contest));
    c->setEditText(contest);
}

/// "new QSO" in `contest` with `locator`, a received serial, then "save data".
void logContact(MainFixture& f, const QString& call, const QString& locator, const QString& contest)
{
    Ui::FrmMain* ui = f.ui();
    // Only the press is sent, with no release, so a `clicked` signal would not fire. The form has
    // to act on the press itself, here and for the save at the end.
    QTest::mousePress(ui->Command3, Qt::LeftButton);
    ui->Text3->setText(call);
    QTest::keyClick(ui->Text3, Qt::Key_Return); // the call's lookup
    setContest(f, contest);
    ui->Text12->setText(QStringLiteral("1"));
    f.main->txtLoc(1)->setText(locator);
    QTest::keyClick(f.main->txtLoc(1), Qt::Key_Return);
    QTest::mousePress(ui->Command1, Qt::LeftButton);
}

// Builds the columns of a contact that is put straight into the logbook, with distance, bonus and
// square given rather than worked out. The values carry no band, and the call has a default, so
// two rows of one contest and year count as a duplicate unless the caller passes another call.
QList<ColumnValue> scored(const QString& timeOn, const QString& contest, const QString& distance,
                          const QString& bonus, const QString& square,
                          const QString& call = QStringLiteral("QQ1AB"))
{
    return {{QStringLiteral("COL_CALL"), call},
            {QStringLiteral("COL_time_on"), timeOn},
            {QStringLiteral("COL_USER_DEFINED_0"), contest},
            {QStringLiteral("COL_DISTANCE"), distance},
            {QStringLiteral("COL_TEN_TEN"), bonus},
            {QStringLiteral("COL_USER_DEFINED_2"), square}};
}

// Notices are kept apart from `messages`: a notice does not wait for an answer, so the tests can
// expect one while requiring `messages` to stay empty.
QStringList noticeTexts(const MainFixture& f)
{
    QStringList out;
    for (const ShownMessage& n : f.fake.prompter.notices)
        out << n.text;
    return out;
}

// Index 0 is the contact saved last. Too few rows gives "no row", so the comparison fails with a
// readable text instead of reading past the end of the result.
QString tenTen(MainFixture& f, int newest)
{
    const LogbookResult rows = f.contacts();
    return newest < rows.size() ? rows[newest].text(QStringLiteral("COL_TEN_TEN")) : QStringLiteral("no row");
}

} // namespace

class TestContestPanel : public QObject {
    Q_OBJECT
private slots:
    void bonusOncePerSquarePerContest()
    {
        MainFixture f;
        Ui::FrmMain* ui = f.ui();
        logContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"), kIac2018);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        QCOMPARE(tenTen(f, 0), QStringLiteral("250"));
        QCOMPARE(f.contacts().size(), 1);
        // The stored square is the first four characters of the locator: JN45AB becomes JN45. The
        // bonus is looked up and remembered by that square, not by the full locator.
        QCOMPARE(f.contacts()[0].text(QStringLiteral("COL_USER_DEFINED_2")), QStringLiteral("JN45"));
        QCOMPARE(ui->Label24->text(), QStringLiteral("JN45 - bonus  250"));
        // The score is distance plus bonus: 417 is 167 km and the 250 for JN45.
        QCOMPARE(ui->Label13->text(), QStringLiteral("Score for this contest :  417 km. - 2m squares 1"));

        // The same square again in the same contest: no bonus, no message.
        f.fake.clock.advance(60);
        logContact(f, QStringLiteral("QQ1AC"), QStringLiteral("JN45CD"), kIac2018);
        QCOMPARE(tenTen(f, 0), QStringLiteral("0"));
        QCOMPARE(ui->Label24->text(), QString());

        // The next monthly contest rewards the square afresh.
        f.fake.clock.advance(60);
        logContact(f, QStringLiteral("QQ1AF"), QStringLiteral("JN45CD"),
                   QStringLiteral("IAC 432 MHz - 2018 06"));
        // Three rows show that the contact without a bonus was saved too: a square already
        // rewarded costs the bonus, not the contact.
        QCOMPARE(f.contacts().size(), 3);
        QCOMPARE(tenTen(f, 0), QStringLiteral("250"));
        QCOMPARE(ui->Label24->text(), QStringLiteral("JN45 - bonus  250"));

        // A square that is not listed: bonus 0, and the message says so.
        f.fake.clock.advance(60);
        logContact(f, QStringLiteral("QQ1AD"), QStringLiteral("IN99AA"), kIac2018);
        QCOMPARE(tenTen(f, 0), QStringLiteral("0"));
        // A bonus of 0 is not the same as no bonus. An unlisted square is still named with its 0,
        // while the repeated square above left the label empty. `ContestScore::bonusEarned` makes
        // the same difference with 0 and an empty optional.
        QCOMPARE(ui->Label24->text(), QStringLiteral("IN99 - bonus  0"));

        // Outside IAC 2018 rules there is never a bonus.
        f.fake.clock.advance(60);
        // JM48 is worth 1000 in the bonus table, so the 0 comes from the contest's name, which
        // lacks "2018", and not from the square.
        logContact(f, QStringLiteral("QQ1AE"), QStringLiteral("JM48AA"),
                   QStringLiteral("IAC 144 MHz - 2019 05"));
        QCOMPARE(tenTen(f, 0), QStringLiteral("0"));
    }

    void updatingTheBonusHolder()
    {
        // Declared before the fixture because its callback fills them by reference; the keys are
        // needed later to edit and read back these two rows.
        qint64 holder = 0, other = 0;
        MainFixture f([&](MainFixture& before) {
            holder =
                before.addContact(scored(QStringLiteral("2018-05-06 10:00"), kIac2018, QStringLiteral("167"),
                                         QStringLiteral("250"), QStringLiteral("JN45")));
            other =
                before.addContact(scored(QStringLiteral("2018-05-06 10:05"), kIac2018, QStringLiteral("167"),
                                         QStringLiteral("0"), QStringLiteral("JN45")));
        });
        Ui::FrmMain* ui = f.ui();
        // Puts the form into update mode by hand, with the key of the row to change, fills the
        // fields and saves. The key matters for the bonus: the check whether a square is taken
        // leaves out the row being edited. For `holder` no other row has the bonus, so it stays
        // 250; for `other` the holder's row is still there, so the result is 0.
        const auto edit = [&](qint64 key) {
            f.main->model().setState(EntryModel::State::Edit);
            f.main->draft().mode = EditMode::Update;
            f.main->draft().recordKey = key;
            ui->Text1->setText(QStringLiteral("2018-05-06"));
            ui->Text2->setText(QStringLiteral("10:00"));
            ui->Text3->setText(QStringLiteral("QQ1AB"));
            ui->Text4->setText(QStringLiteral("144.300"));
            ui->Combo4->setEditText(QStringLiteral("2m"));
            ui->Combo1->setEditText(QStringLiteral("SSB"));
            ui->Text9->setText(QStringLiteral("corrected name"));
            setContest(f, kIac2018);
            f.main->txtLoc(1)->setText(QStringLiteral("JN45AB"));
            // The locator was set by code, with no Return key as in `logContact`, so the distance
            // is worked out by a direct call before the save.
            f.main->locator().CalcolaQRB();
            QTest::mousePress(ui->Command1, Qt::LeftButton);
            QVERIFY2(f.fake.prompter.messages.isEmpty(),
                     qPrintable(f.fake.prompter.messageTexts().join('|')));
        };
        // The contact that earned the square's bonus keeps it when it is edited...
        edit(holder);
        LogbookResult r =
            f.store->query(QStringLiteral("SELECT COL_TEN_TEN, COL_NAME FROM TABLE_HRD_CONTACTS_V01 "
                                          "WHERE COL_PRIMARY_KEY = ?"),
                           {holder});
        QCOMPARE(r.first().text(0), QStringLiteral("250"));
        // The row held 250 before the edit as well, so the changed name is what proves that the
        // update was written.
        QCOMPARE(r.first().text(1), QStringLiteral("corrected name"));
        // ...and another contact of the same square does not take it.
        edit(other);
        r = f.store->query(
            QStringLiteral("SELECT COL_TEN_TEN FROM TABLE_HRD_CONTACTS_V01 WHERE COL_PRIMARY_KEY = ?"),
            {other});
        QCOMPARE(r.first().text(0), QStringLiteral("0"));
    }

    // The day's QRB sums the date field's day; a contest's score sums the whole contest of the
    // year, across midnight, each station once per band.
    void dayQrbAndContestScore()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact(scored(QStringLiteral("2020-12-20 00:00"), QString(), QStringLiteral("100"),
                                     QStringLiteral("0"), QStringLiteral("JN45")));
            before.addContact(scored(QStringLiteral("2020-12-20 23:59"), kIac2018, QStringLiteral("20"),
                                     QStringLiteral("500"), QStringLiteral("JN33")));
            before.addContact(scored(QStringLiteral("2020-12-20 12:00"), QStringLiteral("Contest Veneto"),
                                     QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("JN55")));
            before.addContact(scored(QStringLiteral("2020-12-21 00:00"), kIac2018, QStringLiteral("1000"),
                                     QStringLiteral("1000"), QStringLiteral("JM48"),
                                     QStringLiteral("QQ1AC")));
            // QQ1AB again on the same band: a duplicate, at 0.
            before.addContact(scored(QStringLiteral("2020-12-21 00:05"), kIac2018, QStringLiteral("20"),
                                     QStringLiteral("0"), QStringLiteral("JN33")));
            // The same contest's name a year before is another contest.
            before.addContact(scored(QStringLiteral("2019-12-21 10:00"), kIac2018, QStringLiteral("5000"),
                                     QStringLiteral("0"), QStringLiteral("JM49"), QStringLiteral("QQ1AD")));
            before.addContact(scored(QStringLiteral("2020-12-19 23:59"), QString(), QStringLiteral("1000"),
                                     QStringLiteral("0"), QStringLiteral("JM49")));
        });
        Ui::FrmMain* ui = f.ui();
        f.main->contest().Display_QRB();
        // 100 + 20 + 3 km, whatever the contest. The contacts at 00:00 and 23:59 belong to the
        // day, while 19 December 23:59 and 21 December 00:00 do not. The stored bonus of 500 is
        // not added, since no contest is chosen.
        QCOMPARE(ui->Label13->text(), QStringLiteral("QRB for this day : 20/12/2020 :  123 km."));
        setContest(f, QStringLiteral("iac 144 mhz - 2018 05")); // the logbook compares without case...
        // 20 + 1000 km, from both days. The second QQ1AB contact adds nothing but is counted in
        // "dupes 1".
        f.main->contest().Display_QRB();
        // ...but the rules are chosen by the exact name: no bonus in lower case.
        QCOMPARE(ui->Label13->text(),
                 QStringLiteral("Score for this contest :  1020 km. - dupes 1 - 2m squares 0"));
        setContest(f, kIac2018);
        f.main->contest().Display_QRB();
        // The exact name brings the bonuses in: 20 + 1000 km plus 500 + 1000 makes 2520. The
        // duplicate still adds nothing.
        QCOMPARE(ui->Label13->text(),
                 QStringLiteral("Score for this contest :  2520 km. - dupes 1 - 2m squares 0"));
        // Whatever day the date field shows.
        ui->Text1->setText(QStringLiteral("2020-12-24"));
        f.main->contest().Display_QRB();
        QCOMPARE(ui->Label13->text(),
                 QStringLiteral("Score for this contest :  2520 km. - dupes 1 - 2m squares 0"));
        // The date field still supplies the year: 2019 selects the single contact of 5000 km, and
        // with no duplicates the "dupes" part is left out.
        ui->Text1->setText(QStringLiteral("2019-12-24"));
        f.main->contest().Display_QRB();
        QCOMPARE(ui->Label13->text(), QStringLiteral("Score for this contest :  5000 km. - 2m squares 0"));
        ui->Text1->setText(QStringLiteral("2020-12-20"));
        QCOMPARE(ui->Label21->text(), kIac2018);
        QVERIFY(!ui->Text12->isHidden());
        // A contest without contacts still gives a score line, with 0 km, rather than falling back
        // to the day's QRB.
        setContest(f, QStringLiteral("Contest Lario"));
        f.main->contest().Display_QRB();
        QCOMPARE(ui->Label13->text(), QStringLiteral("Score for this contest :  0 km."));
        // With an empty name the line returns to the day's QRB, the serial field is hidden and the
        // contest label is cleared. The date moves to a day without contacts, which gives 0 km.
        setContest(f, QString());
        ui->Text1->setText(QStringLiteral("2020-12-22"));
        f.main->contest().Display_QRB();
        QCOMPARE(ui->Label13->text(), QStringLiteral("QRB for this day : 22/12/2020 :  0 km."));
        QVERIFY(ui->Text12->isHidden());
        QCOMPARE(ui->Label21->text(), QString());
    }

    void contestField()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        QTest::mousePress(ui->Command3, Qt::LeftButton);
        QComboBox* c = ui->Combo5;
        c->setFocus(Qt::TabFocusReason);
        // Typed keys are filtered as they come: the apostrophe and the comma are dropped, so
        // "d'Italia, 2" becomes "dItalia 2".
        QTest::keyClicks(c, QStringLiteral("Contest d'Italia, 2"));
        QCOMPARE(c->currentText(), QStringLiteral("Contest dItalia 2"));
        // Moving the focus away is the step that writes CONTEST_ID and shows the notice on how the
        // contest is scored.
        ui->Text10->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.settings->read(QStringLiteral("CONTEST_ID")), QStringLiteral("Contest dItalia 2"));
        QCOMPARE(noticeTexts(f), QStringList{QStringLiteral(
                                     "Il punteggio di questo contest\r\nverrà calcolato 1 punto al Km.")});
        QCOMPARE(f.fake.prompter.notices.first().icon, Prompter::Icon::Information);
        QCOMPARE(f.fake.prompter.notices.first().title, f.main->title());
        QVERIFY(f.fake.prompter.messages.isEmpty()); // nothing that waits for an answer

        // A pasted apostrophe becomes a blank; the IAC 2018 notice; shown again unchanged.
        c->setFocus(Qt::TabFocusReason);
        // `setEditText` goes past the key filter, as pasting does, so the apostrophe is still
        // there until the field is left. The name has "IAC" and "2018" in it, which selects the
        // other notice.
        c->setEditText(QStringLiteral("IAC 2018 d'estate"));
        ui->Text10->setFocus(Qt::TabFocusReason);
        QCOMPARE(c->currentText(), QStringLiteral("IAC 2018 d estate"));
        QCOMPARE(f.settings->read(QStringLiteral("CONTEST_ID")), QStringLiteral("IAC 2018 d estate"));
        QCOMPARE(noticeTexts(f).last(),
                 QStringLiteral(
                     "Il punteggio di questo contest\r\nverrà calcolato secondo il\r\nregolamento IAC 2018"));
        // A different value is put in the settings behind the panel's back. If leaving the
        // unchanged field wrote the name again, the marker would be lost. The notice does come
        // again, which makes three in this test so far.
        f.settings->write(QStringLiteral("CONTEST_ID"), QStringLiteral("marker"));
        c->setFocus(Qt::TabFocusReason);
        ui->Text10->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.fake.prompter.notices.size(), 3);
        QCOMPARE(f.settings->read(QStringLiteral("CONTEST_ID")),
                 QStringLiteral("marker")); // unchanged: not written

        // Emptied: stored, no notice.
        c->setFocus(Qt::TabFocusReason);
        // An empty name counts as a change and is written over the marker, but there is no scoring
        // rule to announce, so the count stays at three.
        c->setEditText(QString());
        ui->Text10->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.settings->read(QStringLiteral("CONTEST_ID")), QString());
        QCOMPARE(f.fake.prompter.notices.size(), 3);
    }

    // A contest name the settings cannot keep (a full disk) is said, without taking the keys.
    void contestThatCannotBeRemembered()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        QTest::mousePress(ui->Command3, Qt::LeftButton);
        const QString ini = f.settings->fileName();
        QVERIFY(QFile::remove(ini));
        // A directory now stands where the settings file was, and it is not empty, so a write can
        // neither open that path as a file nor put a new file in its place. This makes the write
        // fail without filling a disk.
        QVERIFY(QDir().mkpath(ini + QStringLiteral("/blocked")));
        ui->Combo5->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(ui->Combo5, QStringLiteral("Contest Lario"));
        ui->Text10->setFocus(Qt::TabFocusReason);
        const QStringList notices = noticeTexts(f);
        // The failure is told first, with the path of the settings file in its text, and a second
        // notice follows. Neither takes the focus from the field the operator moved to.
        QCOMPARE(notices.size(), 2);
        QVERIFY2(notices.first().startsWith(QStringLiteral("The contest cannot be remembered")) &&
                     notices.first().contains(ini),
                 qPrintable(notices.first()));
        QCOMPARE(f.fake.prompter.notices.first().icon, Prompter::Icon::Critical);
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QVERIFY(ui->Text10->hasFocus());
    }

    // The notice comes as the operator moves on with Tab: the keys typed next belong to the next
    // field, which keeps the focus while the notice shows.
    void typingGoesOnAfterTheNotice()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        QTest::mousePress(ui->Command3, Qt::LeftButton);
        QComboBox* c = ui->Combo5;
        c->setFocus(Qt::TabFocusReason);
        c->setEditText(QStringLiteral("Contest Veneto"));
        // Leaving the contest field raises the notice while the focus goes to the call field. A
        // notice that took the focus would swallow the keys sent below, and the call would stay
        // empty.
        ui->Text3->setFocus(Qt::TabFocusReason);
        QCOMPARE(noticeTexts(f).size(), 1);
        QTest::keyClicks(nullptr, QStringLiteral("qq1ab")); // to whatever has the focus
        QCOMPARE(QApplication::focusWidget(), ui->Text3);
        QCOMPARE(ui->Text3->text(), QStringLiteral("qq1ab"));
    }

    void pickingAContestShowsItsControls()
    {
        MainFixture f;
        Ui::FrmMain* ui = f.ui();
        QTest::mousePress(ui->Command3, Qt::LeftButton);
        // Without a contest the serial field starts hidden, so the check at the end shows a real
        // change. `isHidden` looks at the widget's own flag, so it does not depend on the window
        // being on screen.
        QVERIFY(ui->Text12->isHidden());
        const int i = ui->Combo5->findText(QStringLiteral("Contest Romagna"));
        ui->Combo5->setCurrentIndex(i);
        // `setCurrentIndex` does not emit `activated`, which Qt sends for a choice made by the
        // user, so the signal is emitted by hand to stand for the pick.
        emit ui->Combo5->activated(i);
        QCOMPARE(ui->Label21->text(), QStringLiteral("Contest Romagna"));
        QVERIFY(!ui->Label2->isHidden());
        QVERIFY(!ui->Label17->isHidden());
        QVERIFY(!ui->Text12->isHidden());
    }
};
ORVALOG_TEST(TestContestPanel)

#include "tst_contest_panel.moc"
