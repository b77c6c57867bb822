// The real main window following Hamlib's dummy rig, served by a rigctld the test starts.
#include "support/MainFixture.h"
#include "support/Rigctld.h"
#include "support/TestMain.h"

#include "core/SettingsStore.h"
#include "rig/FrmRig.h"
#include "rig/RigControl.h"
#include "rig/RigModels.h"
#include "rig/RigWorker.h"
#include "ui_FrmMain.h"
#include "ui_FrmRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the real main window against a live daemon process and checks how radio readings reach
// the contact form. Each test begins with a fresh daemon from init(), sets frequency and mode
// through command(), and opens a window whose settings point at that daemon. Readings arrive on
// their own schedule, so a change that must come is polled for with a timeout, and a change that
// must not come is given several reading periods before the form is compared. Where a field is
// compared right after press(), the value has to be there when the click returns.
constexpr int kWait = 15000; // generous: the machine may be busy

// Both events are delivered synchronously, so whatever is directly connected to the button has run
// when this returns. That is why callers can compare fields on the next line.
void press(QPushButton* button)
{
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

/// A window reading the daemon's radio every 100 ms.
std::unique_ptr<MainFixture> windowOn(const Rigctld& rigctld)
{
    // The address is copied into the callback, so the window's settings do not depend on the
    // Rigctld object staying alive.
    const QString address = rigctld.address();
    return std::make_unique<MainFixture>([address](MainFixture& f) {
        RigSettings s;
        s.enabled = true;
        s.model = RigModels::netRigctlModel();
        s.port = address;
        // This period sets the scale of the fixed waits in the tests: 300 ms spans about three
        // readings, 600 ms about six. A longer period here needs longer waits there, or the
        // "nothing changed" checks would pass without a reading having come.
        s.pollMs = 100;
        s.write(*f.settings);
    });
}

// The label is looked up by object name among the window's children. findChild gives null for an
// unknown name, so this string has to stay equal to the label's objectName.
QLabel* status(MainFixture& f)
{
    return f.main->findChild<QLabel*>(QStringLiteral("labRigStatus"));
}

} // namespace

// Every test function, and every data row, gets its own daemon, because QTest runs init() and
// cleanup() around each of them. A frequency or mode set in one test cannot reach the next.
class TestRigWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<Rigctld> m_rigctld;

private slots:
    // When a check fails here QTest skips the test function, so no test runs against a daemon that
    // did not start.
    void init()
    {
        m_rigctld = std::make_unique<Rigctld>();
        QVERIFY2(m_rigctld->start(), qPrintable(m_rigctld->error()));
    }
    // By now the test's local window is already destroyed, so the window goes before its daemon
    // and not the other way round.
    void cleanup() { m_rigctld.reset(); }

    void newContactFollowsTheRadio()
    {
        // Frequency in hertz and mode are set before the window exists, so its first reading
        // already carries them. The 0 after the mode asks for the backend's normal passband.
        QVERIFY(m_rigctld->command(QStringLiteral("F 7074000")));
        QVERIFY(m_rigctld->command(QStringLiteral("M PKTUSB 0")));
        auto f = windowOn(*m_rigctld);
        Ui::FrmMain* ui = f->ui();
        // The full text is awaited because it appears only once the radio is connected; "Rig:
        // connecting" begins with the same characters.
        QTRY_COMPARE_WITH_TIMEOUT(status(*f)->text(), QStringLiteral("Rig: Hamlib NET rigctl"), kWait);
        QVERIFY(status(*f)->isVisible());
        // The whole text shows: the corner of the menu bar grew with it.
        QTRY_VERIFY(status(*f)->width() >= status(*f)->sizeHint().width());

        // Idle: the form keeps its placeholders, whatever the radio does.
        QTest::qWait(300);
        // If an idle form took readings, 7.074.000 would stand here after about three of them.
        QCOMPARE(ui->Text4->text(), QStringLiteral("000.000"));

        // "new QSO" takes the radio at once, not the last contact's band.
        press(ui->Command3);
        // There is no waiting here: the click itself must put the latest reading into the form.
        // The last six digits are grouped in threes, so 7074000 Hz shows as 7.074.000.
        QCOMPARE(ui->Text4->text(), QStringLiteral("7.074.000"));
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("40m"));
        // PKTUSB only says that the radio is in a data mode, not which digital mode is run. With
        // none picked by hand yet, the form falls back on JT65.
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("JT65"));

        QVERIFY(m_rigctld->command(QStringLiteral("F 432200000")));
        QVERIFY(m_rigctld->command(QStringLiteral("M USB 0")));
        // A reading can fall between the two commands, so frequency and mode are each awaited on
        // their own.
        QTRY_COMPARE_WITH_TIMEOUT(ui->Text4->text(), QStringLiteral("432.200.000"), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(ui->Combo1->currentText(), QStringLiteral("SSB"), kWait);
        // The band needs no wait of its own, since it is set together with the frequency already
        // seen above.
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("70cm"));

        // A frequency outside the band list leaves the band for the operator to give.
        QVERIFY(m_rigctld->command(QStringLiteral("F 100000000")));
        QTRY_COMPARE_WITH_TIMEOUT(ui->Text4->text(), QStringLiteral("100.000.000"), kWait);
        // The earlier 70cm must not stay beside a frequency that does not belong to it, so the box
        // is left without text.
        QCOMPARE(ui->Combo4->currentText(), QString());

        // Saving stores what the form shows.
        QVERIFY(m_rigctld->command(QStringLiteral("F 144174000")));
        QVERIFY(m_rigctld->command(QStringLiteral("M CW 0")));
        QTRY_COMPARE_WITH_TIMEOUT(ui->Combo1->currentText(), QStringLiteral("CW"), kWait);
        // Both fields are awaited before saving. A save made between the two changes would store
        // the old mode or frequency and fail the row checks below.
        QTRY_COMPARE_WITH_TIMEOUT(ui->Text4->text(), QStringLiteral("144.174.000"), kWait);
        ui->Text3->setText(QStringLiteral("QQ1AB"));
        // The answer is queued before the click because the question comes up during it, with
        // nobody there to reply.
        f->fake.prompter.questionAnswers.enqueue(true); // no locator: saved all the same
        press(ui->Command1);
        // The button saves while a contact is open and opens the log when the form is idle, so
        // this caption shows that the save went through.
        QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));
        const LogbookResult rows = f->contacts();
        QCOMPARE(rows.size(), 1);
        // The row holds plain hertz: the dots of 144.174.000 are for display only.
        QCOMPARE(rows.first().text(QStringLiteral("COL_FREQ")), QStringLiteral("144174000"));
        QCOMPARE(rows.first().text(QStringLiteral("COL_MODE")), QStringLiteral("CW"));
        QCOMPARE(rows.first().text(QStringLiteral("COL_BAND")), QStringLiteral("2m"));
    }

    // The mode picked by hand has to be remembered outside the open contact, since it must survive
    // clearing the form and a spell in another mode.
    void handPickedDigitalModeStaysInTheRadiosDataMode()
    {
        QVERIFY(m_rigctld->command(QStringLiteral("F 144174000")));
        QVERIFY(m_rigctld->command(QStringLiteral("M PKTUSB 0")));
        auto f = windowOn(*m_rigctld);
        Ui::FrmMain* ui = f->ui();
        QTRY_COMPARE_WITH_TIMEOUT(status(*f)->text(), QStringLiteral("Rig: Hamlib NET rigctl"), kWait);
        press(ui->Command3);
        QTRY_COMPARE_WITH_TIMEOUT(ui->Combo1->currentText(), QStringLiteral("JT65"), kWait);
        QCOMPARE(ui->Text5->text(), QString()); // no RST in a digital mode

        // The operator runs FT8: it stays for this contact and the next ones while the radio is in data.
        ui->Combo1->setCurrentIndex(ui->Combo1->findText(QStringLiteral("FT8")));
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user. The test emits it to make the change count as the operator's own.
        Q_EMIT ui->Combo1->activated(ui->Combo1->currentIndex());
        // The second round shows that the choice is not used up by the first new contact.
        for (int contact = 0; contact < 2; ++contact) {
            press(ui->Command3); // clear
            press(ui->Command3); // new QSO
            QCOMPARE(ui->Combo1->currentText(), QStringLiteral("FT8"));
            QTest::qWait(400); // several readings go by
            QCOMPARE(ui->Combo1->currentText(), QStringLiteral("FT8"));
        }

        // A while in voice, then data again: FT8 comes back, not the first digital entry.
        QVERIFY(m_rigctld->command(QStringLiteral("M USB 0")));
        // SSB must be seen before the radio goes back to data. Without this wait both mode changes
        // could fall between two readings and the window would never notice the voice mode.
        QTRY_COMPARE_WITH_TIMEOUT(ui->Combo1->currentText(), QStringLiteral("SSB"), kWait);
        // The report follows the mode even when the radio changes it: 59 for voice, 599 for CW,
        // nothing for a digital mode.
        QCOMPARE(ui->Text5->text(), QStringLiteral("59"));
        QVERIFY(m_rigctld->command(QStringLiteral("M PKTUSB 0")));
        QTRY_COMPARE_WITH_TIMEOUT(ui->Combo1->currentText(), QStringLiteral("FT8"), kWait);
        QCOMPARE(ui->Text5->text(), QString());
    }

    void radioOnTheMicrowaveBands_data()
    {
        // The column is 64 bits wide because 10368100000 does not fit in 32, whose largest
        // unsigned value is 4294967295. The type must match the QFETCH below exactly.
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<QString>("band");
        QTest::newRow("4m") << qint64(70200000) << "4m";
        QTest::newRow("13cm") << qint64(2320200000) << "13cm";
        QTest::newRow("3cm") << qint64(10368100000) << "3cm";
        QTest::newRow("1.25cm") << qint64(24048200000) << "1.25cm";
    }
    void radioOnTheMicrowaveBands()
    {
        QFETCH(qint64, hz);
        QFETCH(QString, band);
        QVERIFY(m_rigctld->command(QStringLiteral("F %1").arg(hz)));
        QVERIFY(m_rigctld->command(QStringLiteral("M CW 0")));
        auto f = windowOn(*m_rigctld);
        Ui::FrmMain* ui = f->ui();
        QTRY_COMPARE_WITH_TIMEOUT(status(*f)->text(), QStringLiteral("Rig: Hamlib NET rigctl"), kWait);
        press(ui->Command3);
        // Only the band comes from the row. Mode and report are the same for all rows, so a
        // failure there does not point at the band list.
        QTRY_COMPARE_WITH_TIMEOUT(ui->Combo4->currentText(), band, kWait);
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("CW"));
        QCOMPARE(ui->Text5->text(), QStringLiteral("599"));
    }

    void handTypedValuesStayUntilTheNextContact()
    {
        QVERIFY(m_rigctld->command(QStringLiteral("F 144300000")));
        QVERIFY(m_rigctld->command(QStringLiteral("M USB 0")));
        auto f = windowOn(*m_rigctld);
        Ui::FrmMain* ui = f->ui();
        // Focus events go only to an active window, and this test relies on the frequency field
        // noticing when it gains and loses focus.
        f->main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->main.get()));
        QTRY_VERIFY_WITH_TIMEOUT(status(*f)->text().startsWith(QStringLiteral("Rig: Hamlib")), kWait);
        press(ui->Command3);
        QTRY_COMPARE_WITH_TIMEOUT(ui->Text4->text(), QStringLiteral("144.300.000"), kWait);

        // The operator types a frequency: the radio no longer moves it, nor the band, but the mode
        // still follows until the operator picks one.
        ui->Text4->setFocus(Qt::TabFocusReason);
        // With everything selected, the typed keys replace 144.300.000 instead of being inserted
        // into it.
        ui->Text4->selectAll();
        QTest::keyClicks(ui->Text4, QStringLiteral("144.2"));
        // While the field has focus the typed point shows as a comma. It turns back into a point
        // once focus moves to the mode box below.
        QCOMPARE(ui->Text4->text(), QStringLiteral("144,2"));
        QVERIFY(m_rigctld->command(QStringLiteral("F 432100000")));
        QVERIFY(m_rigctld->command(QStringLiteral("M CW 0")));
        // The mode was sent last, so its arrival proves that readings still reach the form while
        // the frequency holds. Without that, an unchanged frequency would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(ui->Combo1->currentText(), QStringLiteral("CW"), kWait);
        QCOMPARE(ui->Text4->text(), QStringLiteral("144,2"));
        // The band belongs to the typed frequency and is held with it: 2m stays although the radio
        // is now on 432100000 Hz.
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("2m"));

        // A mode picked by hand stays too.
        ui->Combo1->setFocus(Qt::TabFocusReason);
        ui->Combo1->setCurrentIndex(ui->Combo1->findText(QStringLiteral("FM")));
        Q_EMIT ui->Combo1->activated(ui->Combo1->currentIndex());
        QVERIFY(m_rigctld->command(QStringLiteral("M USB 0")));
        QVERIFY(m_rigctld->command(QStringLiteral("F 432110000")));
        QTest::qWait(600); // several readings go by
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("FM"));
        QCOMPARE(ui->Text4->text(), QStringLiteral("144.2")); // as the field shows it once left

        // The next contact follows the radio again.
        press(ui->Command3); // clear
        press(ui->Command3); // new QSO
        // This frequency was set while the form was ignoring the radio, and it is there without a
        // wait. The latest reading is therefore kept even when it is not shown.
        QCOMPARE(ui->Text4->text(), QStringLiteral("432.110.000"));
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("70cm"));
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("SSB"));
    }

    void editedContactIsNeverChanged()
    {
        QVERIFY(m_rigctld->command(QStringLiteral("F 144300000")));
        auto f = windowOn(*m_rigctld);
        Ui::FrmMain* ui = f->ui();
        // The stored contact differs in frequency, band and mode from what the radio is given
        // later, so a reading leaking into any of the three fields is caught.
        const qint64 key = f->addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ2CD")},
                                          {QStringLiteral("COL_TIME_ON"), QStringLiteral("2020-12-19 10:00")},
                                          {QStringLiteral("COL_FREQ"), QStringLiteral("1296200000")},
                                          {QStringLiteral("COL_BAND"), QStringLiteral("23cm")},
                                          {QStringLiteral("COL_MODE"), QStringLiteral("CW")}});
        QTRY_VERIFY_WITH_TIMEOUT(status(*f)->text().startsWith(QStringLiteral("Rig: Hamlib")), kWait);
        press(ui->Command1); // log view
        const QStringList lines = f->listLines();
        int row = -1;
        // The key closes each line. Matching the separator along with it keeps key 1 from matching
        // a line that ends in 11.
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].endsWith(QStringLiteral(" | ") + QString::number(key)))
                row = i;
        QVERIFY(row >= 0);
        f->pickLine(row);
        // The form must be in update mode before the radio is changed, or the test would watch a
        // form that is not yet editing.
        QTRY_COMPARE_WITH_TIMEOUT(f->main->draft().mode, EditMode::Update, kWait);
        QCOMPARE(ui->Text4->text(), QStringLiteral("1296.200.000"));

        QVERIFY(m_rigctld->command(QStringLiteral("F 145500000")));
        QVERIFY(m_rigctld->command(QStringLiteral("M FM 0")));
        QTest::qWait(600); // several readings go by
        QCOMPARE(ui->Text4->text(), QStringLiteral("1296.200.000"));
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("23cm"));
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("CW"));
    }

    void lostDaemonIsReportedAndRetried()
    {
        QVERIFY(m_rigctld->command(QStringLiteral("F 50313000")));
        auto f = windowOn(*m_rigctld);
        Ui::FrmMain* ui = f->ui();
        QTRY_COMPARE_WITH_TIMEOUT(status(*f)->text(), QStringLiteral("Rig: Hamlib NET rigctl"), kWait);

        m_rigctld->kill();
        // The test waits for anything but the connected text, as the wording of the failure is not
        // fixed here.
        QTRY_VERIFY_WITH_TIMEOUT(status(*f)->text() != QStringLiteral("Rig: Hamlib NET rigctl"), kWait);
        const QString lost = status(*f)->text();
        // "Rig: " is five characters long, so more than six means that at least two characters of
        // a reason follow it.
        QVERIFY2(lost.startsWith(QStringLiteral("Rig: ")) && lost.size() > 6, qPrintable(lost));
        QVERIFY(f->fake.prompter.messages.isEmpty()); // quietly: no message box

        // The window goes on working without its radio.
        press(ui->Command3);
        QCOMPARE(ui->Command3->text(), QStringLiteral("clear"));
        // The last reading, 50.313.000, is not used once the radio is lost. The new contact starts
        // from the form's own value.
        QCOMPARE(ui->Text4->text(), QStringLiteral("144.300"));

        // The daemon back: the radio is found again and followed.
        QVERIFY2(m_rigctld->start(), qPrintable(m_rigctld->error()));
        QVERIFY(m_rigctld->command(QStringLiteral("F 28074000")));
        // The daemon may return just after a failed attempt, so the limit allows one full retry
        // pause on top of the usual wait.
        QTRY_COMPARE_WITH_TIMEOUT(status(*f)->text(), QStringLiteral("Rig: Hamlib NET rigctl"),
                                  RigWorker::kRetryMs + kWait);
        // The contact was opened without a radio and nothing was typed in it, so it starts
        // following as soon as readings return.
        QTRY_COMPARE_WITH_TIMEOUT(ui->Text4->text(), QStringLiteral("28.074.000"), kWait);
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("10m"));
    }

    void nothingAnswersAtStart()
    {
        // The address is kept before the daemon is killed, which leaves a well-formed address
        // where nothing answers.
        const QString address = m_rigctld->address();
        m_rigctld->kill();
        MainFixture f([address](MainFixture& before) {
            RigSettings s;
            s.enabled = true;
            s.model = RigModels::netRigctlModel();
            s.port = address;
            s.write(*before.settings);
        });
        // "Rig: connecting" has the same prefix and must be ruled out, or the wait could end
        // before the attempt has failed.
        QTRY_VERIFY_WITH_TIMEOUT(status(f)->text().startsWith(QStringLiteral("Rig: ")) &&
                                     status(f)->text() != QStringLiteral("Rig: connecting"),
                                 kWait);
        QVERIFY(!status(f)->text().contains(QStringLiteral("NET rigctl")));
        press(f.ui()->Command3);
        QCOMPARE(f.ui()->Text4->text(), QStringLiteral("144.300"));
    }

    void dialog_data()
    {
        // The first two rows fail on the model and leave the port empty; the last two find a model
        // and fail on its port. The serial row counts on /dev/ttyUSB97 not existing on the
        // machine.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown model number") << "999999"
                                              << ""
                                              << "Hamlib knows no rig model 999999.";
        QTest::newRow("no model matches") << "no such radio"
                                          << ""
                                          << "Choose the rig model from the list.";
        QTest::newRow("serial port missing") << "IC-7300"
                                             << "/dev/ttyUSB97"
                                             << "The serial port /dev/ttyUSB97 does not exist.";
        QTest::newRow("network port without number")
            << "NET rigctl"
            << "localhost"
            << "Give the rigctld address as host:port, for example localhost:4532.";
    }
    void dialog()
    {
        QFETCH(QString, search);
        QFETCH(QString, port);
        QFETCH(QString, message);
        MainFixture f;
        f.ui()->mnuRig_control->trigger();
        // The dialog is fetched right after trigger() returns, so the menu entry must show it
        // without blocking the caller.
        FrmRig* dlg = f.main->rig().dialog();
        QVERIFY(dlg);
        QVERIFY(dlg->isVisible());
        Ui::FrmRig* ui = dlg->ui();
        ui->chkRigEnabled->setChecked(true);
        QTest::keyClicks(ui->txtRigSearch, search);
        // The port goes in after the search, because picking a model can fill this field by
        // itself, as the NET rigctl model does with localhost:4532.
        ui->txtRigPort->setText(port);
        QTest::mouseClick(ui->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(ui->labRigError->text(), message);
        QVERIFY(dlg->isVisible());
        // A key never written reads as an empty string, so this shows that the refused choice
        // stored nothing, not even "0".
        QCOMPARE(f.settings->read(QStringLiteral("rig_enabled")), QString());
        QVERIFY(!status(f)->isVisible());
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }

    void dialogEnablesAndDisables()
    {
        MainFixture f;
        QVERIFY(m_rigctld->command(QStringLiteral("F 145500000")));
        QVERIFY(m_rigctld->command(QStringLiteral("M FM 0")));
        f.ui()->mnuRig_control->trigger();
        Ui::FrmRig* ui = f.main->rig().dialog()->ui();
        ui->chkRigEnabled->setChecked(true);
        QTest::keyClicks(ui->txtRigSearch, QString::number(RigModels::netRigctlModel()));
        QCOMPARE(ui->txtRigPort->text(), QStringLiteral("localhost:4532")); // the daemon's usual port
        ui->txtRigPort->setText(m_rigctld->address());
        // The field is in seconds and the setting in milliseconds: 0.2 is stored as "200".
        ui->spnRigPoll->setValue(0.2);
        QTest::mouseClick(ui->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // dialog() gives null once the dialog is gone, which is polled for. The ui pointer taken
        // from it must not be used after this point.
        QTRY_VERIFY(!f.main->rig().dialog());
        QCOMPARE(f.settings->read(QStringLiteral("rig_enabled")), QStringLiteral("1"));
        QCOMPARE(f.settings->read(QStringLiteral("rig_model")), QString::number(RigModels::netRigctlModel()));
        QCOMPARE(f.settings->read(QStringLiteral("rig_port")), m_rigctld->address());
        QCOMPARE(f.settings->read(QStringLiteral("rig_poll_ms")), QStringLiteral("200"));
        QTRY_COMPARE_WITH_TIMEOUT(status(f)->text(), QStringLiteral("Rig: Hamlib NET rigctl"), kWait);
        press(f.ui()->Command3);
        QTRY_COMPARE_WITH_TIMEOUT(f.ui()->Text4->text(), QStringLiteral("145.500.000"), kWait);
        QCOMPARE(f.ui()->Combo1->currentText(), QStringLiteral("FM"));

        // The dialog opens on the stored choice; switching off stops following the radio.
        f.ui()->mnuRig_control->trigger();
        ui = f.main->rig().dialog()->ui();
        QVERIFY(ui->chkRigEnabled->isChecked());
        QCOMPARE(ui->lstRigModels->currentItem()->text(),
                 RigModels::find(RigModels::netRigctlModel())->caption());
        QCOMPARE(ui->txtRigPort->text(), m_rigctld->address());
        ui->chkRigEnabled->setChecked(false);
        QTest::mouseClick(ui->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(!f.main->rig().dialog());
        // Switching off writes "0" and does not remove the key, unlike a radio that was never set
        // up, which reads as empty.
        QCOMPARE(f.settings->read(QStringLiteral("rig_enabled")), QStringLiteral("0"));
        QVERIFY(!status(f)->isVisible());
        QVERIFY(m_rigctld->command(QStringLiteral("F 144390000")));
        QTest::qWait(600);
        // The contact is still open and untouched by hand, so with the radio still followed
        // 144.390.000 would show by now. The wait covers three readings at 200 ms.
        QCOMPARE(f.ui()->Text4->text(), QStringLiteral("145.500.000"));
    }

    void closingTheWindowLetsGoOfTheRadio()
    {
        auto f = windowOn(*m_rigctld);
        QTRY_COMPARE_WITH_TIMEOUT(status(*f)->text(), QStringLiteral("Rig: Hamlib NET rigctl"), kWait);
        press(f->ui()->Command3);
        // This test sets no frequency of its own, so it compares with whatever was shown before
        // closing.
        const QString shown = f->ui()->Text4->text();
        f->main->close();
        // Closing must ask for the program's end exactly once. The fake only counts the request,
        // so the test goes on and can still read the form.
        QCOMPARE(f->fake.ender.calls, 1);
        QVERIFY(m_rigctld->command(QStringLiteral("F 144390000")));
        QTest::qWait(600); // several readings would have gone by
        QCOMPARE(f->ui()->Text4->text(), shown);
    }
};

ORVALOG_TEST(TestRigWindow)
#include "tst_rig_window.moc"
