// The call history: the callsign field's filter and triggers, the duplicate question, the fields
// copied from the newest earlier contact.
#include "browse/LogList.h"
#include "core/ProgramSettings.h"
#include "entry/EntryForm.h"
#include "entry/FormWarning.h"
#include "lookup/CallHistory.h"
#include "support/MainFixture.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"
#include "ui_FrmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Gives a complete contact as column and value pairs. The order of the pairs counts:
// duplicateInAContest() replaces the band by its position, so a new column belongs after COL_band.
QList<ColumnValue> earlier(const QString& call, const QString& timeOn)
{
    return {{"COL_CALL", call},          {"COL_time_on", timeOn},   {"COL_band", "2m"},
            {"COL_mode", "SSB"},         {"COL_FREQ", "144300000"}, {"COL_NAME", "Mario"},
            {"COL_QTH", "Torino"},       {"COL_COUNTRY", "Italy"},  {"COL_CNTY", "TO - Torino"},
            {"COL_GRIDSQUARE", "JN35SB"}};
}

/// "new QSO", then the call typed and the field left with Enter.
void typeCall(MainFixture& f, const QString& call)
{
    // Command3 starts a QSO when none is being entered; in one already begun it clears the form.
    // Pressing it for a second call would wipe what the test put there, such as the hand-typed
    // name in lowerCaseRetypingStartsNoLookup().
    if (!f.main->draft().inserting())
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton);
    f.ui()->Text3->setFocus();
    // A second typeCall() finds the earlier call still in the field, and keyClicks() adds to what
    // is there: without the clearing "QQ1AB" would become "QQ1ABqq1ab".
    f.ui()->Text3->clear();
    QTest::keyClicks(f.ui()->Text3, call);
    // The history lookup runs inside this key event, so its values are in the form when typeCall()
    // returns and the tests compare them without waiting.
    QTest::keyClick(f.ui()->Text3, Qt::Key_Return);
}

} // namespace

// The tests that need the form build a MainFixture of their own, so no call, draft or warning
// passes from one to the next. A slot whose name ends in _data fills the table for the slot of the
// same name without it, which Qt Test runs once per row.
class TestCallHistory : public QObject {
    Q_OBJECT
private slots:
    // The rows rule out the simple ways to cut at a slash: the text before the first one would
    // turn "F/QQ1AB" into "F", and the text after the last one would turn "QQ1AB/P/M" into "M".
    void baseCall_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("base");
        QTest::newRow("plain") << "QQ1AB"
                               << "QQ1AB";
        QTest::newRow("portable") << "QQ1AB/P"
                                  << "QQ1AB";
        QTest::newRow("two slashes") << "QQ1AB/P/M"
                                     << "QQ1AB";
        // The station's own call, not the country it works from.
        QTest::newRow("prefix") << "F/QQ1AB"
                                << "QQ1AB";
        QTest::newRow("empty") << ""
                               << "";
    }
    void baseCall()
    {
        QFETCH(QString, call);
        QFETCH(QString, base);
        QCOMPARE(CallHistory::BaseCallOf(call), base);
    }

    // One moment in three locales. Day 1 and month 12 cannot change places unseen, and 8 hours, 5
    // minutes and 9 seconds need their leading zeros; between the rows only the date separator
    // differs.
    void generalDateTime_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("Italian") << "it_IT"
                                 << "01/12/2020 08:05:09";
        QTest::newRow("German") << "de_DE"
                                << "01.12.2020 08:05:09";
        QTest::newRow("British") << "en_GB"
                                 << "01/12/2020 08:05:09";
    }
    void generalDateTime()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        const QDateTime t(QDate(2020, 12, 1), QTime(8, 5, 9), Qt::UTC);
        QCOMPARE(CallHistory::generalDateTime(t, QLocale(locale)), text);
    }

    void keyFilter()
    {
        MainFixture f;
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton);
        f.ui()->Text3->setFocus();
        // The letters, the digits, "/" and "." stay. In ASCII "@" and "[" stand just before "A"
        // and just after "Z", "`" and "{" just before "a" and just after "z", so a range check
        // that is off by one lets one of them through.
        QTest::keyClicks(f.ui()->Text3, QStringLiteral("qq-1 a,b!/p.9@[`{"));
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("qq1ab/p.9"));
        QTest::keyClick(f.ui()->Text3, Qt::Key_Backspace);
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("qq1ab/p."));
    }

    void earlierContactFillsTheForm()
    {
        // Mario's contact is the older and Luigi's the newer one of the same call. QQ1ABC has the
        // latest date of the three, so a search for calls that merely begin with QQ1AB would bring
        // back Mario, Torino and JN35SB.
        MainFixture f([](MainFixture& before) {
            before.addContact(earlier("QQ1AB", "2020-11-02 10:00"));
            before.addContact(
                {{"COL_CALL", "QQ1AB"}, {"COL_time_on", "2020-12-01 08:00"}, {"COL_NAME", "Luigi"}});
            before.addContact(earlier("QQ1ABC", "2020-12-10 08:00"));
        });
        typeCall(f, QStringLiteral("qq1ab"));
        auto* ui = f.ui();
        QCOMPARE(ui->Text3->text(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.main->callHistory().lastLookedUpCall(), QStringLiteral("QQ1AB"));
        // The newest contact only: its empty columns do not reach back to older contacts.
        QCOMPARE(ui->Text9->text(), QStringLiteral("Luigi"));
        QCOMPARE(ui->Text7->text(), QString());
        QCOMPARE(f.main->txtLoc(1)->text(), QString());
        // When it was last worked is told in the form's line; the comment stays the operator's.
        QCOMPARE(ui->Text10->text(), QString());
        const QString line = f.main->entry().warning().text();
        QVERIFY2(line.startsWith(QStringLiteral("last QSO ") +
                                 CallHistory::generalDateTime(
                                     QDateTime(QDate(2020, 12, 1), QTime(8, 0), Qt::UTC), QLocale::system())),
                 qPrintable(line));
        // The general form: the year in full and the seconds, whatever the desktop's language.
        QVERIFY2(line.contains(QStringLiteral("2020")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral(":00:00")), qPrintable(line));
        QVERIFY(!f.main->entry().warning().alarming());
        QVERIFY(f.fake.prompter.questions.isEmpty());
    }

    void allFiveFieldsAndTheDistance()
    {
        MainFixture f([](MainFixture& before) { before.addContact(earlier("QQ1AB", "2020-11-02 10:00")); });
        // With either switch off no request would go out in any case, and the empty request list
        // at the end would say nothing about the locator.
        f.session.InternetMode = true;
        f.session.QrzEnabled = TriState::On;
        typeCall(f, QStringLiteral("QQ1AB"));
        auto* ui = f.ui();
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN35SB"));
        QCOMPARE(ui->Text7->text(), QStringLiteral("Torino"));
        QCOMPARE(ui->Text11->text(), QStringLiteral("Italy"));
        QCOMPARE(ui->Combo3->currentText(), QStringLiteral("TO - Torino"));
        QCOMPARE(ui->Text9->text(), QStringLiteral("Mario"));
        QVERIFY(!ui->labDistance->text().isEmpty());
        // A full locator ends the lookup: no online step.
        QVERIFY(f.fake.http.requests.isEmpty());
    }

    // A portable call: the locator only from the call as typed (the station moves), the name,
    // QTH, country and province from it or, when it has none, from another form of the call.
    void portableCall_data()
    {
        QTest::addColumn<QString>("typed");
        // portableCall() splits each string at "|" and reads four parts without checking their
        // number, so the separators must be there even around an empty part. An empty name or
        // locator leaves its column out of the contact.
        QTest::addColumn<QStringList>("stored"); // call|time|name|locator
        QTest::addColumn<QString>("locator");
        QTest::addColumn<QString>("name");
        // The newer contact, under the call as typed, has a locator but no name: JN45AB comes from
        // it and Mario from QQ1AB. The call is typed in small letters, so the search has to work
        // on its capital form.
        QTest::newRow("own locator, the base call's name")
            << "qq1ab/p"
            << QStringList{"QQ1AB|2020-11-02 10:00|Mario|JN35SB", "QQ1AB/P|2020-12-10 10:00||JN45AB"}
            << "JN45AB"
            << "Mario";
        QTest::newRow("only the base call: no locator from it")
            << "QQ1AB/P" << QStringList{"QQ1AB|2020-11-02 10:00|Mario|JN35SB"} << ""
            << "Mario";
        QTest::newRow("a prefixed form gives the name")
            << "QQ1AB" << QStringList{"I/QQ1AB/P|2020-11-02 10:00|Mario|JN35SB"} << ""
            << "Mario";
        // QQ1AB is the later contact here, 12 December against 10, and still loses: a name stored
        // under the call as typed goes before a newer one under another form.
        QTest::newRow("the call as typed has a name of its own")
            << "QQ1AB/P"
            << QStringList{"QQ1AB|2020-12-12 10:00|Mario|JN35SB", "QQ1AB/P|2020-12-10 10:00|Portable|"} << ""
            << "Portable";
        QTest::newRow("a longer call is another station")
            << "QQ1AB/P" << QStringList{"QQ1ABC|2020-11-02 10:00|Mario|JN35SB"} << ""
            << "";
    }
    void portableCall()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, stored);
        QFETCH(QString, locator);
        QFETCH(QString, name);
        MainFixture f([&](MainFixture& before) {
            for (const QString& line : stored) {
                const QStringList v = line.split(QLatin1Char('|'));
                QList<ColumnValue> contact{{"COL_CALL", v[0]}, {"COL_time_on", v[1]}, {"COL_band", "2m"}};
                // Name and province are stored together or not at all, which lets the check at the
                // end derive the expected province from the expected name.
                if (!v[2].isEmpty())
                    contact << ColumnValue{"COL_NAME", v[2]} << ColumnValue{"COL_CNTY", "TO - Torino"};
                if (!v[3].isEmpty())
                    contact << ColumnValue{"COL_GRIDSQUARE", v[3]};
                before.addContact(contact);
            }
        });
        typeCall(f, typed);
        QCOMPARE(f.ui()->Text3->text(), typed.toUpper());
        QCOMPARE(f.main->callHistory().BaseCall(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.main->txtLoc(1)->text(), locator);
        // A server finds a prefixed form only with the prefix typed.
        if (TestLogbook::onServer() && QByteArray(QTest::currentDataTag()).contains("prefixed"))
            name.clear();
        QCOMPARE(f.ui()->Text9->text(), name);
        QCOMPARE(f.ui()->Combo3->currentText(), name.isEmpty() ? QString() : QStringLiteral("TO - Torino"));
        QVERIFY(!f.main->entry().warning().alarming());
    }

    void lowerCaseRetypingStartsNoLookup()
    {
        MainFixture f([](MainFixture& before) { before.addContact(earlier("QQ1AB", "2020-11-02 10:00")); });
        typeCall(f, QStringLiteral("QQ1AB"));
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
        // This text shows whether a second lookup runs, which would empty the field or put Mario
        // back.
        f.ui()->Text9->setText(QStringLiteral("typed by hand"));
        typeCall(f, QStringLiteral("qq1ab"));
        // No second lookup: nothing cleared or copied again.
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("typed by hand"));
        // Leaving the field again does nothing either.
        f.ui()->Text3->setFocus();
        f.ui()->Text5->setFocus();
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("typed by hand"));
    }

    void leavingTheFieldLooksUp()
    {
        MainFixture f([](MainFixture& before) { before.addContact(earlier("QQ1AB", "2020-11-02 10:00")); });
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton);
        // Qt sends focus events only within the active window; without this the move to Text5
        // could pass without the event that starts the lookup.
        f.main->activateWindow();
        f.ui()->Text3->setFocus();
        QTest::keyClicks(f.ui()->Text3, QStringLiteral("qq1ab"));
        f.ui()->Text5->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
    }

    // Outside a contest the same band on the same UTC day is a duplicate, whatever the local
    // clock's day; it is told in the form, never asked.
    void duplicateRuleUsesTheUtcDay_data()
    {
        QTest::addColumn<QDateTime>("utcNow");
        // Seconds to add to UTC for the local clock: 3600 is one hour ahead, -5 * 3600 five hours
        // behind.
        QTest::addColumn<int>("localOffset");
        QTest::addColumn<QString>("lastContact");
        QTest::addColumn<bool>("duplicate");
        // Italy in winter, 23:30 UTC is already tomorrow locally.
        QTest::newRow("same UTC day, next local day")
            << QDateTime(QDate(2020, 12, 20), QTime(23, 30), Qt::UTC) << 3600 << "2020-12-20 22:00" << true;
        // 00:30 UTC on the 21st is 19:30 on the 20th locally, and the contact at 20:00 UTC was at
        // 15:00 on that same local day. The UTC days differ, so it is no duplicate.
        QTest::newRow("same local day, earlier UTC day")
            << QDateTime(QDate(2020, 12, 21), QTime(0, 30), Qt::UTC) << -5 * 3600 << "2020-12-20 20:00"
            << false;
        // Both times lie on the 21st in UTC, though the local clock shows 19:30 and 19:10 on the
        // 20th.
        QTest::newRow("after UTC midnight, local day still before")
            << QDateTime(QDate(2020, 12, 21), QTime(0, 30), Qt::UTC) << -5 * 3600 << "2020-12-21 00:10"
            << true;
        QTest::newRow("same day everywhere")
            << QDateTime(QDate(2020, 12, 20), QTime(14, 0), Qt::UTC) << 3600 << "2020-12-20 09:00" << true;
        // Only 14 hours and 1 minute lie between the two, so a rule of "within 24 hours" would
        // fail this row.
        QTest::newRow("yesterday") << QDateTime(QDate(2020, 12, 20), QTime(14, 0), Qt::UTC) << 3600
                                   << "2020-12-19 23:59" << false;
    }
    void duplicateRuleUsesTheUtcDay()
    {
        QFETCH(QDateTime, utcNow);
        QFETCH(int, localOffset);
        QFETCH(QString, lastContact);
        QFETCH(bool, duplicate);
        MainFixture f([&](MainFixture& before) {
            before.fake.clock.set(utcNow);
            before.fake.clock.setLocalOffset(localOffset);
            before.addContact(earlier("QQ1AB", lastContact));
        });
        typeCall(f, QStringLiteral("QQ1AB"));
        QVERIFY(f.fake.prompter.questions.isEmpty());
        const FormWarning& line = f.main->entry().warning();
        QCOMPARE(line.duplicatePending(), duplicate);
        QCOMPARE(line.alarming(), duplicate);
        QCOMPARE(line.text().contains(QStringLiteral("duplicate")), duplicate);
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
        QCOMPARE(f.ui()->Text10->text(), QString());
    }

    // Same call as stored, same band, same contest: a duplicate; another band or contest is not.
    void duplicateInAContest_data()
    {
        QTest::addColumn<QString>("storedBand");
        QTest::addColumn<QString>("storedContest");
        QTest::addColumn<QString>("storedCall");
        QTest::addColumn<bool>("duplicate");
        // Must stay the same text as the CONTEST_ID that duplicateInAContest() writes, or the row
        // expected to be a duplicate no longer matches.
        const QString iaru = QStringLiteral("Contest IARU reg. 1 144 MHz");
        QTest::newRow("same band and contest") << "2m" << iaru << "QQ1AB" << true;
        QTest::newRow("other band") << "70cm" << iaru << "QQ1AB" << false;
        QTest::newRow("other contest") << "2m"
                                       << "Contest Lario"
                                       << "QQ1AB" << false;
        QTest::newRow("portable is another station") << "2m" << iaru << "QQ1AB/P" << false;
    }
    void duplicateInAContest()
    {
        QFETCH(QString, storedBand);
        QFETCH(QString, storedContest);
        QFETCH(QString, storedCall);
        QFETCH(bool, duplicate);
        MainFixture f([&](MainFixture& before) {
            before.settings->write(QStringLiteral("CONTEST_ID"),
                                   QStringLiteral("Contest IARU reg. 1 144 MHz"));
            before.settings->write(QStringLiteral("last_band"), QStringLiteral("2m"));
            // The evening before, across 00:00 UTC: still the same contest.
            QList<ColumnValue> c = earlier(storedCall, "2020-12-19 22:10");
            // Position 2 is the COL_band pair of earlier().
            c[2].second = storedBand;
            c.append({"COL_USER_DEFINED_0", storedContest});
            before.addContact(c);
        });
        typeCall(f, QStringLiteral("QQ1AB"));
        QVERIFY(f.fake.prompter.questions.isEmpty());
        QCOMPARE(f.main->entry().warning().duplicatePending(), duplicate);
    }

    void italianCallWithoutLocatorGetsJN()
    {
        MainFixture f;
        typeCall(f, QStringLiteral("iq1zz"));
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN"));
        // The caret stands behind the two letters, so that typing goes on from "JN" and does not
        // go before it.
        QCOMPARE(f.main->txtLoc(1)->cursorPosition(), 2);
        QCOMPARE(QApplication::focusWidget(), f.main->txtLoc(1));
        // Not an Italian call: the locator field stays empty, still with the focus.
        typeCall(f, QStringLiteral("dl1aa"));
        // The text compared is the "JN" left from the first call. What such a call gives in a
        // fresh form is checked in otherCallEmptyLocator().
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN"));
    }

    void otherCallEmptyLocator()
    {
        MainFixture f;
        typeCall(f, QStringLiteral("dl1aa"));
        QCOMPARE(f.main->txtLoc(1)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f.main->txtLoc(1));
    }

    void callLabelSkipsTheHistory()
    {
        MainFixture f([](MainFixture& before) { before.addContact(earlier("QQ1AB", "2020-11-02 10:00")); });
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton);
        f.ui()->Text3->setText(QStringLiteral("QQ1AB"));
        // An unchanged call starts no ordinary lookup, so with QQ1AB marked as looked up, leaving
        // the field cannot fill the form from the log. What follows comes from the click on the
        // label.
        f.main->callHistory().setLastLookedUpCall(QStringLiteral("QQ1AB"));
        QTest::mouseClick(f.ui()->Label1, Qt::LeftButton);
        QCOMPARE(f.main->callHistory().lastLookedUpCall(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.ui()->Text9->text(), QString());
        QVERIFY(!f.main->callHistory().freshLookup());
        QVERIFY(!f.main->entry().warning().duplicatePending());
        // The next ordinary lookup uses the history again.
        f.main->callHistory().setLastLookedUpCall(QString());
        // The last call had to be emptied first, since RecuperaCall() would otherwise find the
        // call unchanged and copy nothing.
        f.main->callHistory().RecuperaCall();
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
    }

    // The "Call" label looks the call up online only, but a duplicate is told all the same.
    void callLabelStillTellsADuplicate()
    {
        // No clock or band is set here: the contact is a duplicate only while the fixture's own
        // clock stands on 20 December 2020 UTC and the form starts on 2m. Changing either default
        // breaks this test.
        MainFixture f([](MainFixture& before) { before.addContact(earlier("QQ1AB", "2020-12-20 09:00")); });
        typeCall(f, QStringLiteral("QQ1AB"));
        QVERIFY(f.main->entry().warning().duplicatePending());
        QTest::mouseClick(f.ui()->Label1, Qt::LeftButton);
        // typeCall() had copied Mario; the label's lookup empties the field and does not fill it
        // from the log again.
        QCOMPARE(f.ui()->Text9->text(), QString());
        QVERIFY(f.main->entry().warning().duplicatePending());
        QVERIFY(f.fake.prompter.questions.isEmpty());
    }

    void onlineStepSwitches_data()
    {
        // Both switches are given as the text kept in the settings and go through their decode(),
        // so the reading of that text is tested too. An empty service switch counts as on, unlike
        // "0".
        QTest::addColumn<QString>("internet");
        QTest::addColumn<QString>("qrz");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("user");
        const QString user = QStringLiteral("QQ0ORV");
        QTest::newRow("both on") << "1"
                                 << "1" << true << user;
        QTest::newRow("service enable never set") << "1"
                                                  << "" << true << user;
        QTest::newRow("service off") << "1"
                                     << "0" << false << user;
        QTest::newRow("Internet mode off") << "0"
                                           << "1" << false << user;
        // No account to log into: nothing is asked of the service.
        QTest::newRow("no user id") << "1"
                                    << "1" << false << QString();
    }
    void onlineStepSwitches()
    {
        QFETCH(QString, internet);
        QFETCH(QString, qrz);
        QFETCH(bool, online);
        QFETCH(QString, user);
        MainFixture f;
        f.session.InternetMode = Setting::InternetMode.decode(internet);
        f.session.QrzEnabled = Setting::QrzEnabled.decode(qrz);
        f.session.QrzUser = user;
        f.session.QrzPassword = user.isEmpty() ? QString() : QStringLiteral("pw");
        // The log holds no contact with this call, so no full locator ends the lookup before the
        // online step.
        typeCall(f, QStringLiteral("DL1AA"));
        QCOMPARE(!f.fake.http.requests.isEmpty(), online);
    }
};
// A class with Q_OBJECT defined in a .cpp file needs its generated .moc included after it, or the
// program does not link.
ORVALOG_TEST(TestCallHistory)

#include "tst_callhistory.moc"
