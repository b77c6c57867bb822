// The reports a new contact proposes in each mode, and the frequency field's refusal of a frequency
// outside the amateur bands: the rules alone, then the real window.
#include "EntryDriver.h"
#include "support/TestMain.h"

#include "core/SettingsStore.h"
#include "entry/FrequencyText.h"
#include "entry/ModeRules.h"

#include <QPushButton>

using namespace entrydriver;

// Calls ProposedReport, QuickReport and FrequencyProblem directly, with no window or fixture. Qt
// Test runs each slot once per row of the _data slot that shares its name, and QFETCH finds a
// column by its title, so a renamed column has to be renamed in both places.
class TestModeRules : public QObject {
    Q_OBJECT
private slots:
    void report_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("doubleClick");
        QTest::newRow("CW") << "CW"
                            << "599"
                            << "599";
        QTest::newRow("RTTY") << "RTTY"
                              << "599"
                              << "599";
        QTest::newRow("SSB") << "SSB"
                             << "59"
                             << "59";
        QTest::newRow("FM") << "FM"
                            << "59"
                            << "59";
        QTest::newRow("AM") << "AM"
                            << "59"
                            << "59";
        // For the digital modes the two functions differ on purpose: nothing is proposed, because
        // the figure has to come from the operator, but a double click still offers "-10" as a
        // starting value.
        QTest::newRow("FT8") << "FT8"
                             << ""
                             << "-10";
        QTest::newRow("FT4") << "FT4"
                             << ""
                             << "-10";
        QTest::newRow("MSK144") << "MSK144"
                                << ""
                                << "-10";
        QTest::newRow("Q65") << "Q65"
                             << ""
                             << "-10";
        QTest::newRow("JT65") << "JT65"
                              << ""
                              << "-10";
        QTest::newRow("FSK441") << "FSK441"
                                << ""
                                << "-10";
        // The mode is matched without regard to case, so "cw" gets 599 like "CW" and does not fall
        // through to the 59 of an unknown mode.
        QTest::newRow("lower case cw") << "cw"
                                       << "599"
                                       << "599";
        // A mode outside the known ones, and an empty one, falls back to the phone report 59, both
        // as the proposal and on a double click.
        QTest::newRow("a mode the form does not know") << "SSTV"
                                                       << "59"
                                                       << "59";
        QTest::newRow("no mode") << ""
                                 << "59"
                                 << "59";
    }
    void report()
    {
        QFETCH(QString, mode);
        QFETCH(QString, proposed);
        QFETCH(QString, doubleClick);
        QCOMPARE(ProposedReport(mode), proposed);
        QCOMPARE(QuickReport(mode), doubleClick);
    }

    // The expected text is the whole message, including the field's text in quotes, so a change of
    // wording in FrequencyProblem has to be made here too.
    void frequencyProblem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("problem"); // "" when the frequency is fine
        QTest::newRow("2m in MHz") << "144.300"
                                   << "";
        // The second point only separates groups of digits: 144.300.000 is the same frequency as
        // 144.300 and must pass in the same way.
        QTest::newRow("2m in groups") << "144.300.000"
                                      << "";
        QTest::newRow("4m") << "70.200"
                            << "";
        QTest::newRow("13cm") << "2320.200"
                              << "";
        QTest::newRow("3cm") << "10368.1"
                             << "";
        QTest::newRow("1.25cm") << "24048.200"
                                << "";
        QTest::newRow("40m") << "7.074"
                             << "";
        QTest::newRow("below 2m") << "143.9"
                                  << "The frequency \"143.9\" is in no amateur band.";
        QTest::newRow("broadcast FM") << "100.000.000"
                                      << "The frequency \"100.000.000\" is in no amateur band.";
        // Without its point the text reads as 14400 MHz. That is a well-formed number, so the
        // answer is the band message and not the one about how to type a frequency.
        QTest::newRow("point forgotten") << "14400"
                                         << "The frequency \"14400\" is in no amateur band.";
        // "000.000" is also what the entry model shows after a clear, so the untouched reset value
        // counts as outside the bands.
        QTest::newRow("zero") << "000.000"
                              << "The frequency \"000.000\" is in no amateur band.";
        // Too many digits is a fault of form, so it gets the typing hint even though the text is
        // all digits.
        QTest::newRow("14 digits") << "12345678901234"
                                   << "The frequency \"12345678901234\" is not a frequency in MHz: type it "
                                      "as 144.300 or 144.300.000.";
        QTest::newRow("letters pasted") << "144.3abc"
                                        << "The frequency \"144.3abc\" is not a frequency in MHz: type it as "
                                           "144.300 or 144.300.000.";
    }
    void frequencyProblem()
    {
        QFETCH(QString, field);
        QFETCH(QString, problem);
        QCOMPARE(FrequencyProblem(field), problem);
    }
};

// Each test builds its own MainFixture and works the real widgets with mouse and key events.
// Messages are collected in the fake prompter, where the tests count them and read their text and
// icon.
class TestEntryModeAndBand : public QObject {
    Q_OBJECT
private slots:
    void reportsFollowTheModeUntilTyped()
    {
        // The remembered mode is seeded as CW, so the first contact must open with 599 in both
        // reports and not with the 59 of the default SSB.
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("last_mode"), QStringLiteral("CW"));
        });
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        QCOMPARE(ui->Text5->text(), QStringLiteral("599"));
        QCOMPARE(ui->Text6->text(), QStringLiteral("599"));

        // A digital mode picked from the box: its report is the other station's dB figure.
        ui->Combo1->setCurrentIndex(ui->Combo1->findText(QStringLiteral("FT8")));
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
        // emits it by hand to stand for a pick from the list.
        Q_EMIT ui->Combo1->activated(ui->Combo1->currentIndex());
        QCOMPARE(ui->Text5->text(), QString());
        QCOMPARE(ui->Text6->text(), QString());
        QTest::mouseDClick(ui->Text6, Qt::LeftButton);
        QCOMPARE(ui->Text6->text(), QStringLiteral("-10"));

        // The report the operator typed stays when the mode changes; the proposed one follows.
        typeInto(ui->Text5, QStringLiteral("57"));
        ui->Combo1->setCurrentIndex(ui->Combo1->findText(QStringLiteral("SSB")));
        Q_EMIT ui->Combo1->activated(ui->Combo1->currentIndex());
        QCOMPARE(ui->Text5->text(), QStringLiteral("57"));
        QCOMPARE(ui->Text6->text(), QStringLiteral("-10")); // double-clicked: the operator's too
        setCombo(ui->Combo1, QStringLiteral("RTTY"));
        QCOMPARE(ui->Text5->text(), QStringLiteral("57"));

        // The next contact proposes afresh, for the mode it starts in.
        QTest::mousePress(ui->Command3, Qt::LeftButton); // clear
        QCOMPARE(ui->Text5->text(), QString());
        newQso(f);
        // The new contact opens in SSB, neither the seeded CW nor the RTTY set last, and its
        // reports match that mode. The 57 typed earlier no longer holds the field.
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("SSB"));
        QCOMPARE(ui->Text5->text(), QStringLiteral("59"));
        QCOMPARE(ui->Text6->text(), QStringLiteral("59"));
    }

    // Once the contact is cleared the form is idle, and a change of mode must not bring a report
    // with it: CW would otherwise put 599 into the empty field.
    void storedContactKeepsItsReports()
    {
        MainFixture f;
        newQso(f);
        Ui::FrmMain* ui = f.ui();
        ui->Text5->setText(QStringLiteral("55"));
        QTest::mousePress(ui->Command3, Qt::LeftButton); // clear: idle
        setCombo(ui->Combo1, QStringLiteral("CW"));
        QCOMPARE(ui->Text5->text(), QString()); // idle: nothing proposed
    }

    // The field completes a text that has no point before it is checked, so 14400 is quoted in the
    // message as 14400.000.
    void absurdFrequencyIsRefusedAtTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("14 digits") << "12345678901234"
                                   << "The frequency \"12345678901234.000\" is not a frequency in MHz: type "
                                      "it as 144.300 or 144.300.000.";
        QTest::newRow("outside every band") << "14400"
                                            << "The frequency \"14400.000\" is in no amateur band.";
    }
    void absurdFrequencyIsRefusedAtTheField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        // Call and locator are filled in first, so that the frequency is what stands in the way of
        // the save further down.
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AA"));
        ui->Text4->clear();
        typeInto(ui->Text4, typed);
        leave(ui->Text4, ui->Text5);
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages.first().text, message);
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
        // QTRY_VERIFY keeps the event loop running while it waits, so the focus may return a
        // little after the field was left.
        QTRY_VERIFY(ui->Text4->hasFocus()); // back into the field
        // Not remembered for the next contact either.
        QCOMPARE(f.settings->read(QStringLiteral("last_FREQ")), QString());

        // Saving from the keyboard leaves the field on the way: said once, nothing stored.
        QTest::keyClick(ui->Text4, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f.fake.prompter.messages.size(), 2); // leaving again said it, the save did not repeat it
        QCOMPARE(f.fake.prompter.messages.last().text, message);
        // The caption still offers the save, so the refused contact stays open and can be
        // corrected.
        QCOMPARE(ui->Command1->text(), QStringLiteral("save data"));
        QCOMPARE(f.contacts().size(), 0);
        QTRY_VERIFY(ui->Text4->hasFocus());

        // A frequency of a band is taken.
        ui->Text4->selectAll();
        // The old text is selected, so these keys replace the refused frequency and are not added
        // to it.
        QTest::keyClicks(ui->Text4, QStringLiteral("10368.1"));
        setCombo(ui->Combo4, QStringLiteral("3cm"));
        QTest::keyClick(ui->Text4, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f.fake.prompter.messages.size(), 2);
        const LogbookResult rows = f.contacts();
        QCOMPARE(rows.size(), 1);
        // The column holds whole hertz: 10368.1 MHz times 1,000,000 is 10368100000. That is more
        // than 32 bits can hold, so the conversion needs a wider type.
        QCOMPARE(rows.first().text(QStringLiteral("COL_FREQ")), QStringLiteral("10368100000"));
        QCOMPARE(rows.first().text(QStringLiteral("COL_BAND")), QStringLiteral("3cm"));
    }

    // Dropping a contact must not raise the frequency message, although 999 lies in no amateur
    // band and leaving the field would normally report it. Both ways out are tried: Escape, then
    // the clear button.
    void clearingSaysNothingOfTheFrequency()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        ui->Text4->clear();
        typeInto(ui->Text4, QStringLiteral("999"));
        QTest::keyClick(ui->Text4, Qt::Key_Escape); // drops the contact
        QTest::mousePress(ui->Command3, Qt::LeftButton);
        // The press after Escape started a new contact, so the button now reads "clear" and the
        // second half of the test has something to drop.
        QCOMPARE(ui->Command3->text(), QStringLiteral("clear"));
        ui->Text4->clear();
        typeInto(ui->Text4, QStringLiteral("999"));
        // A real click moves the focus to the button before the press arrives, so the field is
        // left with the bad frequency still in it. Setting the focus by hand reproduces that
        // order.
        ui->Command3->setFocus(Qt::MouseFocusReason);
        QTest::mousePress(ui->Command3, Qt::LeftButton);
        QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }
};

ORVALOG_TEST(TestModeRules)
ORVALOG_TEST(TestEntryModeAndBand)
#include "tst_entry_mode_band.moc"
