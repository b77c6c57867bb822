// A contest weekend at the real window: a session run across 00:00 UTC by the fake clock, with the
// serials, the date field, the score line and a duplicate; and the save when the settings cannot be
// written.
#include "EntryDriver.h"
#include "support/TestMain.h"

#include "core/LogbookStore.h"
#include "core/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace entrydriver;

namespace {

const QString kIaru = QStringLiteral("Contest IARU reg. 1 144 MHz");

QList<ColumnValue> stored(const QString& timeOn, const QString& call, const QString& contest, int stx,
                          int distance)
{
    return {{QStringLiteral("COL_CALL"), call},
            {QStringLiteral("COL_time_on"), timeOn},
            {QStringLiteral("COL_time_off"), timeOn},
            {QStringLiteral("COL_band"), QStringLiteral("2m")},
            {QStringLiteral("COL_mode"), QStringLiteral("SSB")},
            {QStringLiteral("COL_FREQ"), QStringLiteral("144300000")},
            {QStringLiteral("COL_USER_DEFINED_0"), contest},
            {QStringLiteral("COL_stx"), QString::number(stx)},
            {QStringLiteral("COL_srx"), QStringLiteral("1")},
            {QStringLiteral("COL_DISTANCE"), QString::number(distance)},
            {QStringLiteral("COL_TEN_TEN"), QStringLiteral("0")}};
}

QDateTime utc(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute), Qt::UTC);
}

/// The contact in the form (already started) gets `call`, a locator 167 km away and a received
/// serial, then "save data".
void logIt(MainFixture& f, const QString& call, const QString& srx)
{
    Ui::FrmMain* ui = f.ui();
    ui->Text3->setText(call);
    QTest::keyClick(ui->Text3, Qt::Key_Return);
    f.main->txtLoc(1)->setText(QStringLiteral("JN45AB"));
    QTest::keyClick(f.main->txtLoc(1), Qt::Key_Return);
    ui->Text12->setText(srx);
    saveData(f);
}

QString column(const LogbookRow& row, const char* name)
{
    return row.text(QLatin1String(name));
}

} // namespace

class TestContestWeekend : public QObject {
    Q_OBJECT
private slots:
    void sessionAcrossMidnight()
    {
        MainFixture f([](MainFixture& before) {
            before.fake.clock.set(utc(6, 23, 50));
            before.settings->write(QStringLiteral("CONTEST_ID"), kIaru);
            // The daily counter the settings remember lags behind the contest's serials.
            before.settings->write(QStringLiteral("last_day"), QStringLiteral("2026-06-06"));
            before.settings->write(QStringLiteral("last_qso_day"), QStringLiteral("3"));
            before.addContact(
                stored(QStringLiteral("2026-06-06 14:00"), QStringLiteral("QQ1AB"), kIaru, 16, 100));
            before.addContact(
                stored(QStringLiteral("2025-06-07 10:00"), QStringLiteral("QQ2AB"), kIaru, 250, 900));
            before.addContact(stored(QStringLiteral("2026-06-06 20:00"), QStringLiteral("QQ3AB"),
                                     QStringLiteral("Contest Veneto"), 40, 50));
        });
        activate(f);
        Ui::FrmMain* ui = f.ui();

        // 23:55: the contest goes on from its 16th contact of the afternoon.
        f.fake.clock.set(utc(6, 23, 55));
        newQso(f);
        QCOMPARE(ui->Combo5->currentText(), kIaru);
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 17"));
        f.fake.clock.set(utc(6, 23, 56));
        logIt(f, QStringLiteral("IW1QQQ"), QStringLiteral("5"));
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        LogbookRow newest = f.contacts().first();
        QCOMPARE(column(newest, "COL_time_on"), QStringLiteral("2026-06-06 23:56:00"));
        QCOMPARE(column(newest, "COL_stx"), QStringLiteral("17"));
        QCOMPARE(ui->Label13->text(), QStringLiteral("Score for this contest :  267 km. - 2m squares 1"));

        // The form idles across 00:00 UTC; "new QSO" at 00:01 takes the new day, and the serial
        // goes on.
        f.fake.clock.set(utc(7, 0, 1));
        // A look at the list's closing line meanwhile leaves the idle form as it was.
        f.pickLine(int(f.listLines().size()) - 1);
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QCOMPARE(ui->Text1->text(), QStringLiteral("2026-06-06"));
        newQso(f);
        QCOMPARE(ui->Text1->text(), QStringLiteral("2026-06-07"));
        QCOMPARE(ui->Text2->text(), QStringLiteral("00:01"));
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 18"));
        f.fake.clock.set(utc(7, 0, 2));
        logIt(f, QStringLiteral("IK2AAA"), QStringLiteral("9"));
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        newest = f.contacts().first();
        QCOMPARE(column(newest, "COL_CALL"), QStringLiteral("IK2AAA"));
        QCOMPARE(column(newest, "COL_time_on"), QStringLiteral("2026-06-07 00:02:00"));
        QCOMPARE(column(newest, "COL_stx"), QStringLiteral("18"));
        // The score sums both days of the contest.
        QCOMPARE(ui->Label13->text(), QStringLiteral("Score for this contest :  434 km. - 2m squares 1"));

        // IW1QQQ again on 2 m: logged on the operator's word, a duplicate scoring 0.
        f.fake.clock.set(utc(7, 0, 5));
        newQso(f);
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 19"));
        f.fake.prompter.questionAnswers << true; // should the form ask whether to log it again
        logIt(f, QStringLiteral("IW1QQQ"), QStringLiteral("6"));
        newest = f.contacts().first();
        QCOMPARE(column(newest, "COL_CALL"), QStringLiteral("IW1QQQ"));
        QCOMPARE(column(newest, "COL_stx"), QStringLiteral("19"));
        QCOMPARE(column(newest, "COL_DISTANCE"), QStringLiteral("167"));
        QCOMPARE(ui->Label13->text(),
                 QStringLiteral("Score for this contest :  434 km. - dupes 1 - 2m squares 1"));
        QCOMPARE(f.contacts().size(), 6);

        // Another contest has serials of its own, and coming back finds the first one's again.
        newQso(f);
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 20"));
        setCombo(ui->Combo5, QStringLiteral("Contest Lario"));
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 1"));
        QCOMPARE(f.main->draft().qsoSerial, 1);
        setCombo(ui->Combo5, QStringLiteral("Contest Veneto"));
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 41"));
        setCombo(ui->Combo5, kIaru);
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 20"));
        QCOMPARE(f.main->draft().qsoSerial, 20);
    }

    // A contact started before 00:00 UTC and saved after it is stamped with the clock's new day as
    // well as its time.
    void savedAfterMidnightTakesTheNewDay()
    {
        MainFixture f([](MainFixture& before) { before.fake.clock.set(utc(6, 23, 59)); });
        activate(f);
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        QCOMPARE(f.ui()->Text1->text(), QStringLiteral("2026-06-06"));
        f.fake.clock.set(utc(7, 0, 1));
        saveData(f);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        QCOMPARE(column(f.contacts().first(), "COL_time_on"), QStringLiteral("2026-06-07 00:01:00"));

        // A date the operator typed (logging from paper) stays, with the clock's time.
        f.fake.clock.set(utc(7, 0, 3));
        newQso(f);
        typeInto(f.ui()->Text1, QString());
        f.ui()->Text1->selectAll();
        QTest::keyClicks(f.ui()->Text1, QStringLiteral("2026-06-05"));
        f.ui()->Text3->setText(QStringLiteral("QQ2AB"));
        QTest::keyClick(f.ui()->Text3, Qt::Key_Return);
        f.main->txtLoc(1)->setText(QStringLiteral("JN45AB"));
        QTest::keyClick(f.main->txtLoc(1), Qt::Key_Return);
        saveData(f);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        const LogbookResult rows = f.contacts(); // newest first: the day typed is the oldest
        QCOMPARE(column(rows[rows.size() - 1], "COL_time_on"), QStringLiteral("2026-06-05 00:03:00"));
    }

    // Saving after 00:00 UTC stores the contest serial the operator was shown and sent, even when
    // the new day is a new year; without a contest the contact counts in its new day.
    void serialWhenSavedAfterMidnight()
    {
        MainFixture f([](MainFixture& before) {
            before.fake.clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59), Qt::UTC));
            before.settings->write(QStringLiteral("last_day"), QStringLiteral("2026-12-31"));
            before.settings->write(QStringLiteral("last_qso_day"), QStringLiteral("41"));
            before.addContact(
                stored(QStringLiteral("2026-12-31 20:00"), QStringLiteral("QQ1AB"), kIaru, 16, 100));
        });
        activate(f);
        Ui::FrmMain* ui = f.ui();
        newQso(f);
        setCombo(ui->Combo5, kIaru);
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 17"));
        f.fake.clock.set(QDateTime(QDate(2027, 1, 1), QTime(0, 1), Qt::UTC));
        logIt(f, QStringLiteral("IW1QQQ"), QStringLiteral("5"));
        QCOMPARE(column(f.contacts().first(), "COL_time_on"), QStringLiteral("2027-01-01 00:01:00"));
        QCOMPARE(column(f.contacts().first(), "COL_stx"), QStringLiteral("17"));
        // The contest goes on from there in the new year.
        newQso(f);
        setCombo(ui->Combo5, kIaru);
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 18"));
        QTest::mousePress(ui->Command3, Qt::LeftButton); // clear

        // Without a contest the serial counts the day's contacts (the contest's one of the 1st
        // included): started on the 1st, saved on the 2nd, it is the 2nd's first contact.
        f.fake.clock.set(QDateTime(QDate(2027, 1, 1), QTime(23, 59), Qt::UTC));
        newQso(f);
        setCombo(ui->Combo5, QString());
        QCOMPARE(f.main->draft().qsoSerial, 18);
        f.fake.clock.set(QDateTime(QDate(2027, 1, 2), QTime(0, 1), Qt::UTC));
        logIt(f, QStringLiteral("IK2AAA"), QStringLiteral("0"));
        QCOMPARE(column(f.contacts().first(), "COL_time_on"), QStringLiteral("2027-01-02 00:01:00"));
        QCOMPARE(column(f.contacts().first(), "COL_stx"), QStringLiteral("1"));
    }

    // The settings file cannot be written (here: a folder stands where it was, as unwritable for
    // root as a full disk): every save says so, and contest serials go on from the logbook.
    void settingsThatCannotBeWritten()
    {
        MainFixture f([](MainFixture& before) { before.fake.clock.set(utc(6, 14, 0)); });
        activate(f);
        Ui::FrmMain* ui = f.ui();
        const QString ini = f.settings->fileName();
        QVERIFY(QFile::remove(ini));
        QVERIFY(QDir().mkpath(ini + QStringLiteral("/blocked")));
        for (int serial = 1; serial <= 3; ++serial) {
            newQso(f);
            setCombo(ui->Combo5, kIaru);
            QCOMPARE(ui->Label2->text(),
                     QStringLiteral("stx nr.") + QLatin1Char(' ') + QString::number(serial));
            f.fake.prompter.clear();
            logIt(f, QStringLiteral("QQ%1AB").arg(serial), QStringLiteral("1"));
            QCOMPARE(f.contacts().size(), serial);
            QCOMPARE(column(f.contacts().first(), "COL_stx"), QString::number(serial));
            const QStringList shown = f.fake.prompter.messageTexts();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().contains(QStringLiteral("settings could not be written")) &&
                         shown.first().contains(ini),
                     qPrintable(shown.first()));
            QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
            // The contact is saved: the form is idle again.
            QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));
        }
    }
};
ORVALOG_TEST(TestContestWeekend)

#include "tst_contest_weekend.moc"
