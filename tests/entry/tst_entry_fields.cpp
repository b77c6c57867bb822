/*
 * Exercises the entry form field by field: the defaults a new contact gets, the keys each field
 * accepts, what leaving or double-clicking a field does, and which settings are remembered. Each
 * test builds its own MainFixture, optionally seeding settings or contacts in the callback, then
 * acts on the widgets with synthetic events and compares texts, visibility and stored settings.
 * Most contact tests go through newQso first, since that fills in band, frequency, mode and
 * contest. Tests that depend on focus call activate beforehand, because focus moves reach the
 * fields only in an active window. The fake clock and fake prompter stand in for the time and the
 * dialogs.
 */
#include "EntryDriver.h"
#include "support/TestMain.h"

#include "entry/EntryModel.h"

#include "core/SettingsStore.h"

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace entrydriver;

// A slot with a matching _data slot runs once per row, each time with a new fixture. The clipboard
// belongs to the application and is not reset by the fixture, so a test that pastes sets it first.
class TestEntryFields : public QObject {
    Q_OBJECT
private slots:
    // With nothing seeded, the idle form already shows date and time, but its frequency is the
    // placeholder 000.000. Band, mode and 144.300 are checked after newQso.
    void firstRunDefaults()
    {
        MainFixture f;
        Ui::FrmMain* ui = f.ui();
        QCOMPARE(ui->Text1->text(), QStringLiteral("2020-12-20"));
        QCOMPARE(ui->Text2->text(), QStringLiteral("14:05"));
        QCOMPARE(ui->Text4->text(), QStringLiteral("000.000"));
        QCOMPARE(ui->Text12->text(), QStringLiteral("0"));
        newQso(f);
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("2m"));
        QCOMPARE(ui->Text4->text(), QStringLiteral("144.300"));
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("SSB"));
        QCOMPARE(ui->Combo5->currentText(), QString());
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 1"));
        // isHidden looks at the label's own state, so it works here although this test never
        // activates the window; isVisible would also depend on the parents being shown.
        QVERIFY(ui->Label2->isHidden()); // shown only in a contest
    }

    // The seeded values all differ from the first-run ones (70cm against 2m, CW against SSB), so a
    // fallback to the built-in defaults would fail here.
    void storedDefaultsAndContest()
    {
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("last_band"), QStringLiteral("70cm"));
            before.settings->write(QStringLiteral("last_FREQ"), QStringLiteral("432.200"));
            before.settings->write(QStringLiteral("last_mode"), QStringLiteral("CW"));
            before.settings->write(QStringLiteral("CONTEST_ID"), QStringLiteral("Contest Lario"));
            before.settings->write(QStringLiteral("display_locator"), QStringLiteral("JN44XK - Genova"));
        });
        Ui::FrmMain* ui = f.ui();
        // Overwrites the banner so that Label24 can match below only if new QSO puts the stored
        // locator back.
        f.main->model().setBanner(QStringLiteral("something else"));
        newQso(f);
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("70cm"));
        QCOMPARE(ui->Text4->text(), QStringLiteral("432.200"));
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("CW"));
        QCOMPARE(ui->Combo5->currentText(), QStringLiteral("Contest Lario"));
        QCOMPARE(ui->Label21->text(), QStringLiteral("Contest Lario"));
        QVERIFY(!ui->Label2->isHidden());
        QVERIFY(!ui->Text12->isHidden());
        QCOMPARE(ui->Label24->text(), QStringLiteral("JN44XK - Genova"));

        // "clear" drops the contact and the contest, back to Idle.
        QTest::mousePress(ui->Command3, Qt::LeftButton);
        // Command3 serves as both "new QSO" and "clear", depending on the mode. Its caption shows
        // that the next press will start a contact again.
        QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));
        QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));
        QCOMPARE(ui->Combo5->currentText(), QString());
        QCOMPARE(ui->Label21->text(), QString());
        QVERIFY(ui->Text12->isHidden());
        QVERIFY(!ui->Text3->isEnabled());
        QVERIFY(!ui->Combo5->isEnabled());
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
    }

    // A letter typed in the frequency becomes a comma, and leaving the field turns the comma into
    // a point: "144a3" shows as "144,3", Backspace gives "144,", and moving on gives "144.".
    void frequencyKeys()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        // newQso has filled in 144.300; emptying the field leaves only the typed keys in the
        // expected texts.
        ui->Text4->clear();
        typeInto(ui->Text4, QStringLiteral("144a3"));
        QCOMPARE(ui->Text4->text(), QStringLiteral("144,3"));
        QTest::keyClick(ui->Text4, Qt::Key_Backspace);
        QCOMPARE(ui->Text4->text(), QStringLiteral("144,"));
        leave(ui->Text4, ui->Text5);
        QCOMPARE(ui->Text4->text(), QStringLiteral("144."));
        QCOMPARE(f.settings->read(QStringLiteral("last_band")), QStringLiteral("2m"));
    }

    // 6m, 2m and 70cm bring a frequency and SSB. 23cm and 20m empty the frequency and keep the
    // mode already chosen, which bandChoice sets to FM.
    void bandChoice_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("mode");
        QTest::newRow("6m") << "6m"
                            << "50.150.000"
                            << "SSB";
        QTest::newRow("2m") << "2m"
                            << "144.300.000"
                            << "SSB";
        QTest::newRow("70cm") << "70cm"
                              << "432.300.000"
                              << "SSB";
        QTest::newRow("23cm") << "23cm"
                              << ""
                              << "FM";
        QTest::newRow("20m") << "20m"
                             << ""
                             << "FM";
    }
    void bandChoice()
    {
        QFETCH(QString, band);
        QFETCH(QString, freq);
        QFETCH(QString, mode);
        MainFixture f;
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        // FM is none of the band defaults, so SSB afterwards must come from the band choice, and
        // FM shows that the mode was left alone.
        setCombo(ui->Combo1, QStringLiteral("FM"));
        const int index = ui->Combo4->findText(band);
        ui->Combo4->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so the test emits it itself. The mode box below needs the same.
        emit ui->Combo4->activated(index);
        QCOMPARE(ui->Text4->text(), freq);
        QCOMPARE(ui->Combo1->currentText(), mode);
        QCOMPARE(f.settings->read(QStringLiteral("last_band")), band);
        QCOMPARE(f.settings->read(QStringLiteral("last_FREQ")), freq);

        const int cw = ui->Combo1->findText(QStringLiteral("CW"));
        ui->Combo1->setCurrentIndex(cw);
        emit ui->Combo1->activated(cw);
        QCOMPARE(f.settings->read(QStringLiteral("last_mode")), QStringLiteral("CW"));
    }

    // The text fields drop commas but keep apostrophes, which names and places need. The first
    // column is the widget's object name, looked up by keyFilters.
    void keyFilters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name without , with '") << "Text9"
                                               << "D'Amico, Gino"
                                               << "D'Amico Gino";
        QTest::newRow("QTH") << "Text7"
                             << "Sant'Ilario"
                             << "Sant'Ilario";
        QTest::newRow("comment") << "Text10"
                                 << "tnx, 73"
                                 << "tnx 73";
        QTest::newRow("country") << "Text11"
                                 << "Cote d'Ivoire,"
                                 << "Cote d'Ivoire";
        // The field starts as "0" and typing goes on after it, so the accepted digits 1, 2 and 3
        // give "0123".
        QTest::newRow("received serial digits only") << "Text12"
                                                     << "1a2-3"
                                                     << "0123";
    }
    void keyFilters()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        MainFixture f;
        auto* edit = f.main->findChild<QLineEdit*>(field);
        // findChild returns null for a name that matches no line edit, so a mistyped row fails
        // here instead of crashing below.
        QVERIFY(edit);
        edit->setCursorPosition(edit->text().size());
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    // The received serial edits as any field does; only what would make it no number is refused.
    void receivedSerialEditingKeys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QStringList>("keys"); // texts typed, or "<BS>", "<DEL>", "<LEFT>", "<ALL>"
        QTest::addColumn<QString>("shown");
        // "21" less its last digit is "2", and the new 2 makes "22".
        QTest::newRow("21, Backspace, 2") << "" << 0 << QStringList{"21", "<BS>", "2"} << "22";
        // The second Backspace meets an already empty field and must leave it empty, without
        // putting the 0 back.
        QTest::newRow("Backspace empties the field") << "0" << 1 << QStringList{"<BS>", "<BS>"} << "";
        QTest::newRow("Backspace in the middle") << "123" << 2 << QStringList{"<BS>"} << "13";
        QTest::newRow("Delete") << "123" << 0 << QStringList{"<DEL>"} << "23";
        QTest::newRow("typing over a selection") << "0" << 1 << QStringList{"<ALL>", "17"} << "17";
        // The arrow moves the cursor from 2 to 1, so the 0 lands between the digits: "105".
        QTest::newRow("arrows then a digit") << "15" << 2 << QStringList{"<LEFT>", "0"} << "105";
        QTest::newRow("letters and signs refused") << "" << 0 << QStringList{"1a2-3 ,"} << "123";
    }
    void receivedSerialEditingKeys()
    {
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        // The received serial is hidden outside a contest, so one is seeded for newQso to pick up.
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("CONTEST_ID"), QStringLiteral("Contest Lario"));
        });
        activate(f);
        newQso(f);
        QLineEdit* srx = f.ui()->Text12;
        QVERIFY(srx->isVisible());
        // Focus must come before the text and cursor are set: a line edit entered by Tab selects
        // its whole content, and Backspace would then delete everything instead of one digit.
        srx->setFocus(Qt::TabFocusReason);
        srx->setText(start);
        srx->setCursorPosition(cursor);
        for (const QString& k : keys) {
            if (k == QLatin1String("<BS>"))
                QTest::keyClick(srx, Qt::Key_Backspace);
            else if (k == QLatin1String("<DEL>"))
                QTest::keyClick(srx, Qt::Key_Delete);
            else if (k == QLatin1String("<LEFT>"))
                QTest::keyClick(srx, Qt::Key_Left);
            else if (k == QLatin1String("<ALL>"))
                srx->selectAll();
            else
                QTest::keyClicks(srx, k);
        }
        QCOMPARE(srx->text(), shown);
    }

    // Typing drops bad characters one by one, but a paste is taken or refused whole: "3x" leaves
    // "12" rather than "123", while "34" is inserted at the cursor to give "1234".
    void receivedSerialRefusesAPastedWord()
    {
        MainFixture f;
        QLineEdit* srx = f.ui()->Text12;
        srx->setText(QStringLiteral("12"));
        srx->setCursorPosition(2);
        QApplication::clipboard()->setText(QStringLiteral("3x"));
        srx->paste();
        QCOMPARE(srx->text(), QStringLiteral("12"));
        QApplication::clipboard()->setText(QStringLiteral("34"));
        srx->paste();
        QCOMPARE(srx->text(), QStringLiteral("1234"));
    }

    void timeField()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        ui->Text2->clear();
        typeInto(ui->Text2, QStringLiteral("0958"));
        leave(ui->Text2, ui->Text5);
        QCOMPARE(ui->Text2->text(), QStringLiteral("09:58"));
        // The 59 seconds show that the time is cut to the minute, not rounded: 03:04:59 reads
        // 03:04. The double click on the time also renews the date.
        f.fake.clock.set(QDateTime(QDate(2021, 1, 2), QTime(3, 4, 59), Qt::UTC));
        QTest::mouseDClick(ui->Text2, Qt::LeftButton);
        QCOMPARE(ui->Text1->text(), QStringLiteral("2021-01-02"));
        QCOMPARE(ui->Text2->text(), QStringLiteral("03:04"));
    }

    // A double click fills a field, with 59 for the reports and the remembered text for remark and
    // country. A right press asks for a new text to remember.
    void reportsAndMemories()
    {
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("last_remark"), QStringLiteral("tnx QSO"));
        });
        Ui::FrmMain* ui = f.ui();
        ui->Text5->setText(QStringLiteral("57"));
        QTest::mouseDClick(ui->Text5, Qt::LeftButton);
        QCOMPARE(ui->Text5->text(), QStringLiteral("59"));
        QTest::mouseDClick(ui->Text6, Qt::LeftButton);
        QCOMPARE(ui->Text6->text(), QStringLiteral("59"));

        QTest::mouseDClick(ui->Text10, Qt::LeftButton);
        QCOMPARE(ui->Text10->text(), QStringLiteral("tnx QSO"));
        QTest::mouseDClick(ui->Text11, Qt::LeftButton); // nothing remembered yet
        QCOMPARE(ui->Text11->text(), QString());

        // The answer must be queued before the press, since the prompt is answered while the press
        // is handled.
        f.fake.prompter.inputAnswers.enqueue(QStringLiteral("Italia"));
        QTest::mousePress(ui->Text11, Qt::RightButton);
        QCOMPARE(f.fake.prompter.inputPrompts.last(), QStringLiteral("memory COUNTRY"));
        QCOMPARE(ui->Text11->text(), QStringLiteral("Italia"));
        QCOMPARE(f.settings->read(QStringLiteral("Memory_CONTRY")), QStringLiteral("Italia"));

        // Cancel changes nothing.
        ui->Text10->setText(QStringLiteral("typed"));
        // The only queued answer was used for the country, so this prompt gets none, which counts
        // as Cancel.
        QTest::mousePress(ui->Text10, Qt::RightButton);
        QCOMPARE(f.fake.prompter.inputPrompts.last(), QStringLiteral("memory remark"));
        // The prompt proposes the remembered remark, not the text now in the field.
        QCOMPARE(f.fake.prompter.inputProposals.last(), QStringLiteral("tnx QSO"));
        QCOMPARE(ui->Text10->text(), QStringLiteral("typed"));
        QCOMPARE(f.settings->read(QStringLiteral("last_remark")), QStringLiteral("tnx QSO"));
    }

    void provinceBoxWidensWhileInUse()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        const QRect narrow = ui->Combo3->geometry();
        ui->Combo3->setCurrentIndex(5);
        ui->Combo3->setFocus(Qt::TabFocusReason);
        QCOMPARE(ui->Combo3->currentIndex(), 5); // entering the box changes no province
        // Wider, to the left over its caption; its right edge stays.
        QCOMPARE(ui->Combo3->geometry().right(), narrow.right());
        // 2175 / 15 is 145, a minimum rather than a fixed width: a box 100 wide grows to 145 with
        // its left edge moving 45 to the left, and one 160 wide stays at 160.
        QCOMPARE(ui->Combo3->geometry().width(), std::max(2175 / 15, narrow.width()));
        ui->Text10->setFocus(Qt::TabFocusReason);
        QCOMPARE(ui->Combo3->geometry(), narrow);
    }

    void searchMenuDismissedLeavesTheList()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")},
                               {QStringLiteral("COL_time_on"), QStringLiteral("2020-12-20 10:00")}});
        });
        Ui::FrmMain* ui = f.ui();
        QTest::mouseClick(ui->Command1, Qt::LeftButton); // log view
        const QStringList before = f.listLines();
        // One contact gives three lines, so the list holds two lines besides the contacts.
        QCOMPARE(before.size(), 3);
        bool shown = false;
        // Armed before the press because the open menu runs its own event loop and the press
        // returns only once it closes. The timer fires inside that loop, notes that the menu is
        // visible and dismisses it without a choice.
        QTimer::singleShot(0, ui->mnuSearch, [&] {
            shown = ui->mnuSearch->isVisible();
            ui->mnuSearch->close();
        });
        QTest::mousePress(ui->Command1, Qt::RightButton);
        // Without this check the test would also pass if the menu never opened, as the list would
        // be unchanged anyway.
        QVERIFY(shown);
        QCOMPARE(f.listLines(), before);
    }
};
ORVALOG_TEST(TestEntryFields)

#include "tst_entry_fields.moc"
