// The warning line of the entry form at the real window: a duplicate or a band that is not the
// contest's is told while the operator goes on typing; no typed key answers it, and each key lands
// in the field the operator is in.
#include "EntryDriver.h"
#include "support/TestMain.h"

#include "core/SettingsStore.h"
#include "entry/EntryForm.h"
#include "entry/FormWarning.h"
#include "lookup/CallHistory.h"

#include <QLabel>
#include <QPushButton>

using namespace entrydriver;

namespace {

const QString kIaru = QStringLiteral("Contest IARU reg. 1 144 MHz");

QList<ColumnValue> workedToday(const QString& call)
{
    return {{"COL_CALL", call},          {"COL_time_on", "2020-12-20 09:00"}, {"COL_band", "2m"},
            {"COL_mode", "SSB"},         {"COL_FREQ", "144300000"},           {"COL_NAME", "Mario"},
            {"COL_CNTY", "TO - Torino"}, {"COL_GRIDSQUARE", "JN35SB"}};
}

/// Keys as the keyboard gives them: to whatever has the focus when each one comes.
void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* w = QApplication::focusWidget();
        QVERIFY(w);
        QTest::keyClicks(w, QString(c));
    }
}

void press(Qt::Key key)
{
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, key);
}

QLabel* warningLine(MainFixture& f)
{
    return f.main->findChild<QLabel*>(QStringLiteral("labWarning"));
}

} // namespace

class TestFormWarning : public QObject {
    Q_OBJECT
private slots:
    // The call, Tab, and the two reports and the locator typed straight on: every key in its field,
    // the duplicate told in red in the line; then the operator's decision.
    void typingGoesOnPastADuplicate_data()
    {
        QTest::addColumn<QString>("decision"); // "Return", "Escape", "keep", "drop"
        QTest::addColumn<bool>("kept");
        QTest::newRow("Return keeps") << "Return" << true;
        QTest::newRow("Escape drops the call") << "Escape" << false;
        QTest::newRow("the keep button") << "keep" << true;
        QTest::newRow("the drop button") << "drop" << false;
    }
    void typingGoesOnPastADuplicate()
    {
        QFETCH(QString, decision);
        QFETCH(bool, kept);
        MainFixture f([](MainFixture& before) { before.addContact(workedToday(QStringLiteral("QQ1AB"))); });
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        QVERIFY(ui->Text3->hasFocus());
        type(QStringLiteral("qq1ab"));
        press(Qt::Key_Tab);
        type(QStringLiteral("57"));
        press(Qt::Key_Tab);
        type(QStringLiteral("55"));
        press(Qt::Key_Tab);
        type(QStringLiteral("jn45nn"));

        QVERIFY2(f.fake.prompter.questions.isEmpty(), qPrintable(f.fake.prompter.questions.value(0).text));
        QCOMPARE(ui->Text3->text(), QStringLiteral("QQ1AB"));
        QCOMPARE(ui->Text5->text(), QStringLiteral("57"));
        QCOMPARE(ui->Text6->text(), QStringLiteral("55"));
        QCOMPARE(f.main->txtLoc(1)->text().toUpper(), QStringLiteral("JN45NN"));
        QCOMPARE(ui->Text9->text(), QStringLiteral("Mario"));
        const FormWarning& warning = f.main->entry().warning();
        QVERIFY(warning.duplicatePending());
        QLabel* line = warningLine(f);
        QVERIFY(line && line->isVisible());
        QVERIFY2(line->text().contains(QStringLiteral("duplicate QQ1AB")), qPrintable(line->text()));
        // When and where it was worked.
        QVERIFY2(line->text().contains(QStringLiteral("2020")) &&
                     line->text().contains(QStringLiteral("2m")) &&
                     line->text().contains(QStringLiteral("JN35SB")),
                 qPrintable(line->text()));
        QCOMPARE(line->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(ui->Text10->text(), QString());

        if (decision == QLatin1String("Return"))
            press(Qt::Key_Return);
        else if (decision == QLatin1String("Escape"))
            press(Qt::Key_Escape);
        else
            QTest::mouseClick(f.main->findChild<QPushButton*>(decision == QLatin1String("keep")
                                                                  ? QStringLiteral("cmdKeepDuplicate")
                                                                  : QStringLiteral("cmdDropDuplicate")),
                              Qt::LeftButton);
        QVERIFY(!warning.duplicatePending());
        QVERIFY(!warning.alarming());
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        if (kept) {
            QCOMPARE(ui->Text3->text(), QStringLiteral("QQ1AB"));
            QCOMPARE(ui->Text5->text(), QStringLiteral("57"));
            QCOMPARE(f.main->txtLoc(1)->text().toUpper(), QStringLiteral("JN45NN"));
            // Stored as typed, its comment the operator's own (empty), not the line's text.
            saveData(f);
            const LogbookResult rows = f.contacts();
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows.first().text(QStringLiteral("COL_CALL")), QStringLiteral("QQ1AB"));
            QCOMPARE(rows.first().text(QStringLiteral("COL_rst_sent")), QStringLiteral("57"));
            QCOMPARE(rows.first().text(QStringLiteral("COL_COMMENT")), QString());
        } else {
            QCOMPARE(ui->Text3->text(), QString());
            QVERIFY(ui->Text3->hasFocus());
            QCOMPARE(ui->Text9->text(), QString());
            QCOMPARE(f.main->txtLoc(1)->text(), QString());
            QCOMPARE(ui->Text5->text(), QStringLiteral("59"));
            QCOMPARE(f.main->callHistory().lastLookedUpCall(), QString());
            // The contact is still the new one being entered; the next call is looked up afresh.
            QCOMPARE(ui->Command3->text(), QStringLiteral("clear"));
            type(QStringLiteral("qq1ab"));
            press(Qt::Key_Return);
            QVERIFY(warning.duplicatePending());
        }
        QVERIFY(f.fake.prompter.questions.isEmpty());
    }

    // Return in the call field looks the call up; only a second Return there keeps its duplicate.
    void returnInTheCallField()
    {
        MainFixture f([](MainFixture& before) { before.addContact(workedToday(QStringLiteral("QQ1AB"))); });
        activate(f);
        newQso(f);
        type(QStringLiteral("QQ1AB"));
        press(Qt::Key_Return);
        QVERIFY(f.main->entry().warning().duplicatePending());
        QVERIFY(f.ui()->Text3->hasFocus()); // the locator was found: the focus stays
        press(Qt::Key_Return);
        QVERIFY(!f.main->entry().warning().duplicatePending());
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ1AB"));
    }

    // The duplicate follows the band (and contest) of the contact as they change after the call:
    // another band is no duplicate; a duplicate once kept is not told again.
    void duplicateFollowsTheBand()
    {
        MainFixture f([](MainFixture& before) { before.addContact(workedToday(QStringLiteral("QQ1AB"))); });
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        type(QStringLiteral("QQ1AB"));
        press(Qt::Key_Tab);
        const FormWarning& warning = f.main->entry().warning();
        QVERIFY(warning.duplicatePending());
        setCombo(ui->Combo4, QStringLiteral("70cm"));
        QVERIFY(!warning.duplicatePending());
        QVERIFY(!warning.alarming());
        setCombo(ui->Combo4, QStringLiteral("2m"));
        QVERIFY(warning.duplicatePending());
        press(Qt::Key_Return);
        QVERIFY(!warning.duplicatePending());
        setCombo(ui->Combo4, QStringLiteral("70cm"));
        setCombo(ui->Combo4, QStringLiteral("2m"));
        QVERIFY(!warning.duplicatePending());
        QCOMPARE(ui->Text3->text(), QStringLiteral("QQ1AB"));
        QVERIFY(f.fake.prompter.questions.isEmpty());
    }

    // A call never worked: Tab and the reports typed on go into the reports, not into the locator.
    void tabAfterAnUnknownCallKeepsTheOperatorsField()
    {
        MainFixture f;
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        type(QStringLiteral("iq1zz"));
        press(Qt::Key_Tab);
        type(QStringLiteral("57"));
        press(Qt::Key_Tab);
        type(QStringLiteral("58"));
        QCOMPARE(ui->Text5->text(), QStringLiteral("57"));
        QCOMPARE(ui->Text6->text(), QStringLiteral("58"));
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN"));
        QVERIFY(!f.main->entry().warning().alarming());
    }

    // A band the contest's name does not give is told in the line, once for the contact, without
    // a message and without taking keys; it goes when band or contest agree.
    void bandNotTheContests_data()
    {
        QTest::addColumn<QString>("contest");
        QTest::addColumn<QString>("band");
        QTest::addColumn<bool>("warned");
        QTest::newRow("70 cm in a 2 m contest") << kIaru << "70cm" << true;
        QTest::newRow("2 m in a 2 m contest") << kIaru << "2m" << false;
        QTest::newRow("70 cm in an IAC 432 MHz contest") << "IAC 432 MHz - 2020 12"
                                                         << "70cm" << false;
        QTest::newRow("6 m in an IAC 144 MHz contest") << "IAC 144 MHz - 2020 12"
                                                       << "6m" << true;
        QTest::newRow("a contest that names no band") << "Contest Lario"
                                                      << "70cm" << false;
        QTest::newRow("no contest") << ""
                                    << "70cm" << false;
    }
    void bandNotTheContests()
    {
        QFETCH(QString, contest);
        QFETCH(QString, band);
        QFETCH(bool, warned);
        MainFixture f([&](MainFixture& before) {
            before.settings->write(QStringLiteral("CONTEST_ID"), contest);
            before.settings->write(QStringLiteral("last_band"), band);
        });
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        const FormWarning& warning = f.main->entry().warning();
        QCOMPARE(warning.alarming(), warned);
        if (warned)
            QVERIFY2(warningLine(f)->text().contains(band + QStringLiteral(" is not the contest's band")),
                     qPrintable(warningLine(f)->text()));
        // Typing goes on into the fields.
        type(QStringLiteral("dl1abc"));
        press(Qt::Key_Tab);
        type(QStringLiteral("57"));
        QCOMPARE(ui->Text3->text(), QStringLiteral("DL1ABC"));
        QCOMPARE(ui->Text5->text(), QStringLiteral("57"));
        QCOMPARE(warning.alarming(), warned);
        QVERIFY(f.fake.prompter.questions.isEmpty());
        QVERIFY(f.fake.prompter.messages.isEmpty());
        if (warned) {
            // The contest's band chosen: the warning goes.
            const QString contestBand =
                contest.contains(QStringLiteral("432")) ? QStringLiteral("70cm") : QStringLiteral("2m");
            setCombo(ui->Combo4, contestBand);
            QVERIFY(!warning.alarming());
            QCOMPARE(warningLine(f)->text(), QString());
        }
        // A saved contact leaves the line empty for the next.
        ui->Text12->setText(QStringLiteral("7"));
        f.fake.prompter.questionAnswers << true;
        saveData(f);
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QVERIFY(!warning.alarming());
    }
};
ORVALOG_TEST(TestFormWarning)

#include "tst_form_warning.moc"
