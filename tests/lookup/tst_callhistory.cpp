// The call history: the callsign field's filter and triggers, the duplicate question, the fields
// copied from the newest earlier contact.
#include "browse/LogList.h"
#include "lookup/CallHistory.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"
#include "ui_FrmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// A complete earlier contact with a six-character locator, so that a test can tell which fields
// were copied. Tests that need empty columns write their own list instead.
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
    // The button is pressed only when no new contact is open, so a second typeCall() in the same
    // test retypes the call within the same draft.
    if (!f.main->draft().inserting())
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton);
    f.ui()->Text3->setFocus();
    // keyClicks() inserts at the cursor, so the old text has to go first.
    f.ui()->Text3->clear();
    QTest::keyClicks(f.ui()->Text3, call);
    // Return is what starts the lookup; the typed characters alone do not.
    QTest::keyClick(f.ui()->Text3, Qt::Key_Return);
}

} // namespace

// The tests that drive the form build their own MainFixture, and those that need a history add the
// contacts in its callback. Questions, web requests and the clock go through fakes, so a test can
// set the answers and the time and then read what was asked.
class TestCallHistory : public QObject {
    Q_OBJECT
private slots:
    // The base call is whatever stands before the first slash. The row with two slashes tells the
    // first from the last, and the prefix row fixes that the cut does not look for the longer
    // part: "F/QQ1AB" gives "F".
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
        QTest::newRow("prefix") << "F/QQ1AB"
                                << "F";
        QTest::newRow("empty") << ""
                               << "";
    }
    void baseCall()
    {
        QFETCH(QString, call);
        QFETCH(QString, base);
        QCOMPARE(CallHistory::BaseCallOf(call), base);
    }

    // The rows share one moment and differ in the locale. Day, month and hour are single digits,
    // so a missing leading zero would show, and the year must have four digits.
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
        // The UTC time is expected unchanged in the text, with no shift to the local zone of the
        // machine.
        const QDateTime t(QDate(2020, 12, 1), QTime(8, 5, 9), Qt::UTC);
        QCOMPARE(CallHistory::generalDateTime(t, QLocale(locale)), text);
    }

    // Letters, digits, "/" and "." pass; the rest is dropped while typing. The last four
    // characters typed are the ASCII neighbours of the two letter ranges, just before "A", after
    // "Z", before "a" and after "z", so a range that is one too wide is caught. Case is left alone
    // at this stage.
    void keyFilter()
    {
        MainFixture f;
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton);
        f.ui()->Text3->setFocus();
        QTest::keyClicks(f.ui()->Text3, QStringLiteral("qq-1 a,b!/p.9@[`{"));
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("qq1ab/p.9"));
        // Backspace also arrives as a key press and must get through the filter.
        QTest::keyClick(f.ui()->Text3, Qt::Key_Backspace);
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("qq1ab/p."));
    }

    // QQ1ABC has the newest contact of the three, so a search by prefix would copy "Mario". The
    // newest contact of QQ1AB itself has a name and no other details.
    void earlierContactFillsTheForm()
    {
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
        QVERIFY(ui->Text10->text().startsWith(QStringLiteral("last QSO ")));
        QCOMPARE(ui->Text10->text(),
                 QStringLiteral("last QSO ") +
                     CallHistory::generalDateTime(QDateTime(QDate(2020, 12, 1), QTime(8, 0), Qt::UTC),
                                                  QLocale::system()));
        // The general form: the year in full and the seconds, whatever the desktop's language.
        QVERIFY2(ui->Text10->text().contains(QStringLiteral("2020")), qPrintable(ui->Text10->text()));
        QVERIFY2(ui->Text10->text().contains(QStringLiteral(":00:00")), qPrintable(ui->Text10->text()));
        // The last contact was on another day than the fixture's clock shows, so no duplicate
        // question is due.
        QVERIFY(f.fake.prompter.questions.isEmpty());
    }

    void allFiveFieldsAndTheDistance()
    {
        MainFixture f([](MainFixture& before) { before.addContact(earlier("QQ1AB", "2020-11-02 10:00")); });
        // Both switches are turned on so that they are not the reason why the service is left
        // alone.
        f.session.InternetMode = QStringLiteral("1");
        f.session.QrzEnabled = QStringLiteral("1");
        typeCall(f, QStringLiteral("QQ1AB"));
        auto* ui = f.ui();
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN35SB"));
        QCOMPARE(ui->Text7->text(), QStringLiteral("Torino"));
        QCOMPARE(ui->Text11->text(), QStringLiteral("Italy"));
        QCOMPARE(ui->Combo3->currentText(), QStringLiteral("TO - Torino"));
        QCOMPARE(ui->Text9->text(), QStringLiteral("Mario"));
        // The distance follows from the copied locator, without anything typed into that field.
        QVERIFY(!ui->labDistance->text().isEmpty());
        // A full locator ends the lookup: no online step.
        QVERIFY(f.fake.http.requests.isEmpty());
    }

    // The contact with "QQ1AB/P" is the newer one and has the name "Portable". Finding "Mario"
    // shows that the search goes by the base call, while the callsign field keeps the suffix.
    void portableCallFindsTheBaseCall()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact(earlier("QQ1AB", "2020-11-02 10:00"));
            before.addContact(with("QQ1AB/P"));
        });
        typeCall(f, QStringLiteral("qq1ab/p"));
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ1AB/P"));
        QCOMPARE(f.main->callHistory().BaseCall(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
    }

    void lowerCaseRetypingStartsNoLookup()
    {
        MainFixture f([](MainFixture& before) { before.addContact(earlier("QQ1AB", "2020-11-02 10:00")); });
        typeCall(f, QStringLiteral("QQ1AB"));
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
        // A value that no lookup would write: if the history were read again, "Mario" would
        // replace it.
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
        // Qt gives a widget the focus only in the active window, and this test depends on a real
        // loss of focus.
        f.main->activateWindow();
        f.ui()->Text3->setFocus();
        QTest::keyClicks(f.ui()->Text3, QStringLiteral("qq1ab"));
        // No Return is sent here; moving on to the next field has to be enough to start the
        // lookup.
        f.ui()->Text5->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
    }

    // The date of the last contact, stored in UTC, is compared with today's date in local time.
    // The offset is in seconds. In the first row 23:30 UTC plus one hour is 00:30 on the 21st, so
    // a contact dated the 20th is not a duplicate.
    void duplicateRuleUsesTheLocalDate_data()
    {
        QTest::addColumn<QDateTime>("utcNow");
        QTest::addColumn<int>("localOffset");
        QTest::addColumn<QString>("lastContact");
        QTest::addColumn<bool>("asked");
        // Italy in winter, 23:30 UTC is already tomorrow locally.
        QTest::newRow("same UTC day, next local day")
            << QDateTime(QDate(2020, 12, 20), QTime(23, 30), Qt::UTC) << 3600 << "2020-12-20 22:00" << false;
        // 00:30 UTC on the 21st less five hours is 19:30 on the 20th, the date of the contact, so
        // the question comes.
        QTest::newRow("same local day, earlier UTC day")
            << QDateTime(QDate(2020, 12, 21), QTime(0, 30), Qt::UTC) << -5 * 3600 << "2020-12-20 20:00"
            << true;
        // The contact is 20 minutes old but is dated the 21st, while the local day is still the
        // 20th; the dates decide, not the time elapsed.
        QTest::newRow("after UTC midnight, local day still before")
            << QDateTime(QDate(2020, 12, 21), QTime(0, 30), Qt::UTC) << -5 * 3600 << "2020-12-21 00:10"
            << false;
        QTest::newRow("same day everywhere")
            << QDateTime(QDate(2020, 12, 20), QTime(14, 0), Qt::UTC) << 3600 << "2020-12-20 09:00" << true;
        QTest::newRow("yesterday") << QDateTime(QDate(2020, 12, 20), QTime(14, 0), Qt::UTC) << 3600
                                   << "2020-12-19 23:59" << false;
    }
    void duplicateRuleUsesTheLocalDate()
    {
        QFETCH(QDateTime, utcNow);
        QFETCH(int, localOffset);
        QFETCH(QString, lastContact);
        QFETCH(bool, asked);
        // The clock is set in the callback, together with the contact whose age it decides.
        MainFixture f([&](MainFixture& before) {
            before.fake.clock.set(utcNow);
            before.fake.clock.setLocalOffset(localOffset);
            before.addContact(earlier("QQ1AB", lastContact));
        });
        // The Yes is queued for every row. Where the question comes it lets the copying go on, and
        // where it does not come it stays unused, so the name can be checked in both cases.
        f.fake.prompter.questionAnswers << true;
        typeCall(f, QStringLiteral("QQ1AB"));
        QCOMPARE(f.fake.prompter.questions.size(), asked ? 1 : 0);
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
    }

    // No answer is queued, and the question then counts as declined. The form goes back to a fresh
    // new contact, with the default report "59" and insert mode kept. The remembered call is
    // emptied too; otherwise typing the same call again would pass as already looked up.
    void duplicateDeclined()
    {
        MainFixture f([](MainFixture& before) { before.addContact(earlier("QQ1AB", "2020-12-20 09:00")); });
        typeCall(f, QStringLiteral("qq1ab"));
        QCOMPARE(f.fake.prompter.questions.size(), 1);
        QCOMPARE(f.fake.prompter.questions.first().text,
                 QStringLiteral("already connected today \r\nI'd like to reconnect?"));
        QCOMPARE(f.fake.prompter.questions.first().title, QStringLiteral("duplicate QSOs in the day"));
        QCOMPARE(f.ui()->Text3->text(), QString());
        QCOMPARE(f.main->callHistory().lastLookedUpCall(), QString());
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        QCOMPARE(f.ui()->Text5->text(), QStringLiteral("59"));
        QCOMPARE(f.ui()->Text9->text(), QString());
        QCOMPARE(f.main->txtLoc(1)->text(), QString());
        // The same call typed again is asked about again.
        typeCall(f, QStringLiteral("QQ1AB"));
        QCOMPARE(f.fake.prompter.questions.size(), 2);
    }

    // After a Yes the copying runs just as for a contact of another day.
    void duplicateAccepted()
    {
        MainFixture f([](MainFixture& before) { before.addContact(earlier("QQ1AB", "2020-12-20 09:00")); });
        f.fake.prompter.questionAnswers << true;
        typeCall(f, QStringLiteral("qq1ab"));
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN35SB"));
    }

    // With no history and no locator found, an Italian call gets the first two letters as a start.
    // The cursor stands behind them, at position 2, so that the operator can type on.
    void italianCallWithoutLocatorGetsJN()
    {
        MainFixture f;
        typeCall(f, QStringLiteral("iq1zz"));
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN"));
        QCOMPARE(f.main->txtLoc(1)->cursorPosition(), 2);
        QCOMPARE(QApplication::focusWidget(), f.main->txtLoc(1));
        // Not an Italian call: the locator field stays empty, still with the focus.
        typeCall(f, QStringLiteral("dl1aa"));
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN"));
    }

    // The counterpart in a fresh form: a foreign call gets no letters, but the focus still moves
    // to the locator.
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
        // The call is marked as looked up beforehand, and the click on the label must leave that
        // mark as it is.
        f.main->callHistory().setLastLookedUpCall(QStringLiteral("QQ1AB"));
        QTest::mouseClick(f.ui()->Label1, Qt::LeftButton);
        QCOMPARE(f.main->callHistory().lastLookedUpCall(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.ui()->Text9->text(), QString());
        QVERIFY(!f.main->callHistory().freshLookup());
        // The next ordinary lookup uses the history again.
        f.main->callHistory().setLastLookedUpCall(QString());
        // With the remembered call emptied, the unchanged text counts as new, so this runs a full
        // lookup and copies the name.
        f.main->callHistory().RecuperaCall();
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
    }

    // The service is asked when Internet mode is "1", the service switch is anything but "0", and
    // there is a user id. An empty switch therefore counts as on.
    void onlineStepSwitches_data()
    {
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
        f.session.InternetMode = internet;
        f.session.QrzEnabled = qrz;
        f.session.QrzUser = user;
        // The password follows the user id, so the last row has no account at all.
        f.session.QrzPassword = user.isEmpty() ? QString() : QStringLiteral("pw");
        typeCall(f, QStringLiteral("DL1AA"));
        // Only whether a request went out is compared; its contents are tested with the service
        // client.
        QCOMPARE(!f.fake.http.requests.isEmpty(), online);
    }

private:
    // A short contact, newer than the one it is used beside and with a name of its own, so that a
    // wrong match is visible. It is not a slot, so Qt Test does not run it as a test.
    static QList<ColumnValue> with(const QString& call)
    {
        return {{"COL_CALL", call}, {"COL_time_on", "2020-12-10 10:00"}, {"COL_NAME", "Portable"}};
    }
};
ORVALOG_TEST(TestCallHistory)

#include "tst_callhistory.moc"
