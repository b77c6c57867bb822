// Picking a line of the log list: the contact loaded for editing, or the form reset.
#include "browse/LogList.h"
#include "browse/RecordDisplay.h"
#include "core/TextForms.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "entry/EntryModel.h"
#include "ui_FrmMain.h"

#include <QListView>
#include <QLocale>
#include <QTest>

namespace {

const QString kTimeOn = QStringLiteral("COL_TIME_ON");

/// A contact as the program writes it, with every field the form shows.
QList<ColumnValue> fullContact()
{
    // Sibling fields get different values (reports 59 and 57, serials 12 and 34, QSL dates 21 and
    // 28 December, locators JN35SB and JN44XK), so a value loaded into the wrong control fails a
    // check. Several tests assert these literals, so a change here must be carried into them.
    return {{"COL_CALL", "QQ1AB"},
            {"COL_time_on", "2020-12-19 14:05"},
            {"COL_time_off", "2020-12-19 14:05"},
            {"COL_FREQ", "144300000"},
            {"COL_band", "2m"},
            {"COL_mode", "SSB"},
            {"COL_rst_sent", "59"},
            {"COL_rst_rcvd", "57"},
            {"COL_stx", "12"},
            {"COL_srx", "34"},
            {"COL_NAME", "Mario"},
            {"COL_QTH", "Torino"},
            {"COL_COUNTRY", "Italy"},
            {"COL_CNTY", "TO - Torino"},
            {"COL_GRIDSQUARE", "JN35SB"},
            {"COL_MY_GRIDSQUARE", "JN44XK"},
            {"COL_DISTANCE", "0"},
            {"COL_COMMENT", "tnx"},
            {"COL_USER_DEFINED_0", "Contest Veneto"},
            {"COL_USER_DEFINED_2", "JN35"},
            {"COL_TEN_TEN", "0"},
            {"COL_QSL_SENT", "Y"},
            {"COL_QSLSDATE", "2020-12-21"},
            {"COL_QSL_SENT_VIA", "B"},
            {"COL_QSL_RCVD", "Y"},
            {"COL_QSLRDATE", "2020-12-28"},
            {"COL_QSL_RCVD_VIA", "B"},
            {"COL_QSO_COMPLETE", "Y"},
            {"COL_EQSL_QSL_RCVD", "Y"},
            {"COL_EQSL_QSL_SENT", "N"}};
}

// Gives back a copy of `values` with one column set. The list is taken by value, so the caller's
// list stays as it was and calls can be nested to change several columns.
QList<ColumnValue> with(QList<ColumnValue> values, const QString& column, const QVariant& value)
{
    // Names are compared without regard to case because the contact lists mix forms such as
    // COL_CALL and COL_time_on. An exact comparison could miss an entry and append the column a
    // second time.
    for (auto& v : values)
        if (v.first.compare(column, Qt::CaseInsensitive) == 0) {
            // Replaced in place through the reference: with(fullContact(), "COL_FREQ", "7050000")
            // still has 30 entries, with the frequency at its old position.
            v.second = value;
            return values;
        }
    values.append({column, value});
    return values;
}

// Finds the list line of a contact by the key that ends it, or gives -1 when no line has it. Only
// pick() checks for -1; tests that call this directly rely on the list having been filled already.
int lineOfKey(const MainFixture& f, qint64 key)
{
    // The separator is part of the match, so key 1 finds "... | 1" but not "... | 11".
    const QStringList lines = f.listLines();
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].endsWith(QStringLiteral(" | ") + QString::number(key)))
            return i;
    return -1;
}

/// The log view, then a pick of the line of `key`.
void pick(MainFixture& f, qint64 key)
{
    // The list has to be filled first, because the row is looked up in the lines it shows at that
    // moment.
    f.main->logList().RichiamaLog();
    const int row = lineOfKey(f, key);
    // A failed QVERIFY returns from this helper only: the failure is recorded, but the calling
    // test goes on to its next statement.
    QVERIFY(row >= 0);
    f.pickLine(row);
}

} // namespace

// Each test builds its own fixture, whose callback stores the contacts and hands out their keys,
// then picks a list line and compares the controls and the draft with what was stored. Nothing
// carries over from one test or data row to the next. Qt Test finds the tests as private slots,
// and a slot ending in _data supplies the rows for the test of the same name.
class TestRecordDisplay : public QObject {
    Q_OBJECT
private slots:
    // Picking a contact must fill the form and the draft together: the controls show display
    // forms, while the draft holds the mode, the key and the raw QSL values.
    void contactLoadedForEditing()
    {
        qint64 key = 0;
        // The key is captured by reference and read right after construction, so the callback must
        // have run by the time the constructor returns.
        MainFixture f([&key](MainFixture& before) { key = before.addContact(fullContact()); });
        pick(f, key);
        auto* ui = f.ui();
        QCOMPARE(f.main->draft().mode, EditMode::Update);
        QCOMPARE(f.main->draft().recordKey, qint64(key));
        // The button captions follow the mode: "save data" and "clear" while editing, "log view"
        // and "new QSO" when idle.
        QCOMPARE(ui->Command1->text(), QStringLiteral("save data"));
        QCOMPARE(ui->Command3->text(), QStringLiteral("clear"));
        QVERIFY(ui->Text3->isEnabled() && ui->Text4->isEnabled() && ui->Combo4->isEnabled() &&
                ui->Combo5->isEnabled() && ui->Combo1->isEnabled());
        // The one stored value "2020-12-19 14:05" is split over two controls, the day here and the
        // time in Text2.
        QCOMPARE(ui->Text1->text(), QStringLiteral("2020-12-19"));
        QCOMPARE(ui->Text2->text(), QStringLiteral("14:05"));
        QCOMPARE(ui->Text3->text(), QStringLiteral("QQ1AB"));
        QCOMPARE(ui->Text4->text(), QStringLiteral("144.300.000"));
        QCOMPARE(ui->Combo1->currentText(), QStringLiteral("SSB"));
        QCOMPARE(ui->Combo4->currentText(), QStringLiteral("2m"));
        QCOMPARE(ui->Text5->text(), QStringLiteral("59"));
        QCOMPARE(ui->Text6->text(), QStringLiteral("57"));
        QCOMPARE(ui->Text7->text(), QStringLiteral("Torino"));
        QCOMPARE(ui->Text11->text(), QStringLiteral("Italy"));
        QCOMPARE(ui->Combo3->currentText(), QStringLiteral("TO - Torino"));
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN35SB"));
        QCOMPARE(ui->Text9->text(), QStringLiteral("Mario"));
        QCOMPARE(ui->Text10->text(), QStringLiteral("tnx"));
        // The date is shown in the short format of the system locale, so the expected text is
        // built the same way instead of being written out. The draft keeps the stored form,
        // 2020-12-21.
        QCOMPARE(ui->Combo2->currentText(),
                 QLocale::system().toString(QDate(2020, 12, 21), QLocale::ShortFormat));
        QVERIFY(ui->Check3->isChecked());
        QVERIFY(ui->Check1->isChecked());
        // COL_EQSL_QSL_SENT is the only flag of the contact stored as N, and this is the only one
        // of the three boxes expected to be clear.
        QVERIFY(!ui->Check2->isChecked());
        QCOMPARE(ui->Combo5->currentText(), QStringLiteral("Contest Veneto"));
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr.12"));
        QCOMPARE(f.main->draft().qsoSerial, 12);
        QCOMPARE(ui->Text12->text(), QStringLiteral("34"));
        QCOMPARE(f.main->draft().qsl.sentFlag, QStringLiteral("Y"));
        QCOMPARE(f.main->draft().qsl.sentDate, QStringLiteral("2020-12-21"));
        QCOMPARE(f.main->draft().qsl.rcvdDate, QStringLiteral("2020-12-28"));
        // The distance is computed for the six-character locator.
        QVERIFY(!ui->labDistance->text().isEmpty());
    }

    // Digits are grouped in threes from the right, and whatever is left forms the first group:
    // 7050000 becomes 7.050.000.
    void frequencyShown_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2 m") << "144300000"
                             << "144.300.000";
        QTest::newRow("6 m") << "50150000"
                             << "50.150.000";
        QTest::newRow("21 MHz") << "21150000"
                                << "21.150.000";
        QTest::newRow("40 m, 7 digits") << "7050000"
                                        << "7.050.000";
        // With six digits nothing is left for the first group, so a 0 stands there: 136000 becomes
        // 0.136.000.
        QTest::newRow("136 kHz, 6 digits") << "136000"
                                           << "0.136.000";
        // The first group is not split again, giving 10368 and not 10.368. The value is also above
        // 4294967295, so it would not survive a 32-bit integer.
        QTest::newRow("10 GHz") << "10368100000"
                                << "10368.100.000";
        // The same text is expected in nullHeavyImportedRow, where the contact has no COL_FREQ at
        // all.
        QTest::newRow("NULL") << ""
                              << "000.000";
    }
    void frequencyShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        qint64 key = 0;
        MainFixture f(
            [&](MainFixture& before) { key = before.addContact(with(fullContact(), "COL_FREQ", stored)); });
        pick(f, key);
        QCOMPARE(f.ui()->Text4->text(), shown);
    }

    // The text depends on the flag first, and the date matters only for Y: a real date is shown
    // itself, while 00:00:00 counts as no date and gives "Sended". Q gives "Queued". The words
    // must match the program's spelling exactly.
    void qslSentShown_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("queued") << "Q"
                                << "00:00:00"
                                << "Queued";
        QTest::newRow("sent with a date")
            << "Y"
            << "2020-12-21" << QLocale::system().toString(QDate(2020, 12, 21), QLocale::ShortFormat);
        QTest::newRow("sent without a date") << "Y"
                                             << "00:00:00"
                                             << "Sended";
        QTest::newRow("sent, NULL date") << "Y"
                                         << ""
                                         << "Sended";
        QTest::newRow("requested") << "R"
                                   << "00:00:00"
                                   << "";
        QTest::newRow("none") << ""
                              << "00:00:00"
                              << "";
    }
    void qslSentShown()
    {
        QFETCH(QString, flag);
        QFETCH(QString, date);
        QFETCH(QString, shown);
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) {
            key = before.addContact(with(with(fullContact(), "COL_QSL_SENT", flag), "COL_QSLSDATE", date));
        });
        pick(f, key);
        QCOMPARE(f.ui()->Combo2->currentText(), shown);
        // The draft keeps the raw flag whatever the combo shows, so a flag such as R, which has no
        // text of its own, is still known after loading.
        QCOMPARE(f.main->draft().qsl.sentFlag, flag);
    }

    // The banner needs both a matching contest in COL_USER_DEFINED_0 and a bonus in COL_TEN_TEN.
    // The last row keeps the bonus of 500 and changes only the contest, to show that the amount
    // alone is not enough.
    void bonusBanner_data()
    {
        QTest::addColumn<QString>("contest");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("banner");
        // The banner uses the first four characters of the locator, so JN33AB gives JN33. The two
        // spaces before 500 are part of the expected text.
        QTest::newRow("IAC 2018 bonus") << "IAC 2018 144 MHz"
                                        << "500"
                                        << "JN33 = bonus  500 punti";
        QTest::newRow("no bonus") << "IAC 2018 144 MHz"
                                  << "0"
                                  << "";
        QTest::newRow("other contest") << "Contest Veneto"
                                       << "500"
                                       << "";
    }
    void bonusBanner()
    {
        QFETCH(QString, contest);
        QFETCH(QString, bonus);
        QFETCH(QString, banner);
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) {
            auto c = with(with(fullContact(), "COL_USER_DEFINED_0", contest), "COL_TEN_TEN", bonus);
            key = before.addContact(with(c, "COL_GRIDSQUARE", "JN33AB"));
        });
        // Some other text is put in the banner first, so a pick that leaves the banner alone
        // cannot pass for one that clears it.
        f.main->model().setBanner(QStringLiteral("display locator text"));
        pick(f, key);
        QCOMPARE(f.ui()->Label24->text(), banner);
    }

    // The last two lines of the list belong to no contact, and picking either must drop the loaded
    // contact and bring the form back to idle.
    void otherLinesResetTheForm()
    {
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) {
            key = before.addContact(fullContact());
            before.addContact(with(fullContact(), "COL_CALL", "QQ2CD"));
        });
        pick(f, key);
        QCOMPARE(f.main->draft().mode, EditMode::Update);
        const int count = int(f.listLines().size());
        // The expected day and time come from the fixture's fake clock, so the result does not
        // depend on when the test runs.
        const QDateTime now = f.fake.clock.utcNow();
        for (int row : {count - 1, count - 2}) {
            // The contact is loaded again for each row; otherwise the second row would start from
            // a form that the first had already reset.
            pick(f, key);
            f.pickLine(row);
            QCOMPARE(f.main->draft().mode, EditMode::Idle);
            // Idle, as "clear" leaves it: its captions, and the current day and time (the date
            // decides the next serial number, so it is never left empty).
            QCOMPARE(f.ui()->Command3->text(), QStringLiteral("new QSO"));
            QCOMPARE(f.ui()->Command1->text(), QStringLiteral("log view"));
            QCOMPARE(f.ui()->Text1->text(), TextForms::dateText(now));
            QCOMPARE(f.ui()->Text2->text(), TextForms::timeText(now));
            QCOMPARE(f.ui()->Text3->text(), QString());
            QVERIFY(!f.ui()->Text3->isEnabled());
            QCOMPARE(f.ui()->Text9->text(), QString());
            QCOMPARE(f.ui()->Combo5->currentText(), QString());
        }
    }

    // A pick while a new contact is being entered must change neither the mode nor what has been
    // typed.
    void pickIgnoredWhileNewQso()
    {
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) { key = before.addContact(fullContact()); });
        f.main->logList().RichiamaLog();
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton); // new QSO
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        f.main->logList().RichiamaLog();
        // The typed call and name differ from the stored QQ1AB and Mario, so a contact loaded by
        // mistake would show.
        f.ui()->Text3->setText(QStringLiteral("QQ9ZZ"));
        f.ui()->Text9->setText(QStringLiteral("Anna"));
        f.pickLine(lineOfKey(f, key));
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ9ZZ"));
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Anna"));
    }

    // A row holding only a call and a start time must load without error, and must not keep
    // anything from the contact loaded before it.
    void nullHeavyImportedRow()
    {
        qint64 full = 0, bare = 0;
        MainFixture f([&](MainFixture& before) {
            full = before.addContact(fullContact());
            bare = before.addContact({{"COL_CALL", "QQ3EF"}, {"COL_time_on", "2020-12-18 09:30"}});
        });
        // A contact with a serial first, so a stale value would show.
        pick(f, full);
        // Makes sure that a serial really was loaded; without this, the 0 expected after the
        // second pick would prove nothing.
        QCOMPARE(f.main->draft().qsoSerial, 12);
        f.pickLine(lineOfKey(f, bare));
        QCOMPARE(f.main->draft().mode, EditMode::Update);
        QCOMPARE(f.main->draft().recordKey, qint64(bare));
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ3EF"));
        QCOMPARE(f.ui()->Text1->text(), QStringLiteral("2020-12-18"));
        QCOMPARE(f.ui()->Text2->text(), QStringLiteral("09:30"));
        // Nothing invented: every other control keeps its reset value.
        QCOMPARE(f.ui()->Text4->text(), QStringLiteral("000.000"));
        QCOMPARE(f.ui()->Combo1->currentText(), QStringLiteral("mode"));
        QCOMPARE(f.ui()->Combo4->currentText(), QStringLiteral("band"));
        for (QLineEdit* e : {f.ui()->Text5, f.ui()->Text6, f.ui()->Text7, f.ui()->Text9, f.ui()->Text10,
                             f.ui()->Text11, f.main->txtLoc(1)})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        // This control resets to 0 and not to empty, which is why it is left out of the loop
        // above.
        QCOMPARE(f.ui()->Text12->text(), QStringLiteral("0"));
        QCOMPARE(f.ui()->Combo2->currentText(), QString());
        QCOMPARE(f.ui()->Combo3->currentText(), QString());
        QCOMPARE(f.ui()->Combo5->currentText(), QString());
        QVERIFY(!f.ui()->Check1->isChecked() && !f.ui()->Check2->isChecked() && !f.ui()->Check3->isChecked());
        QCOMPARE(f.main->draft().qsoSerial, 0);
        QCOMPARE(f.ui()->Label2->text(), QStringLiteral("stx nr.0"));
        QCOMPARE(f.main->draft().qsl.sentFlag, QString());
        QCOMPARE(f.main->draft().qsl.sentDate, QString());
        QCOMPARE(f.main->draft().qsl.rcvdDate, QString());
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }

    // A contact without a serial is saved with 0, and not with the 12 of the contact picked before
    // it.
    void nullSerialSavedBackAsZero()
    {
        qint64 full = 0, bare = 0;
        MainFixture f([&](MainFixture& before) {
            full = before.addContact(fullContact());
            // Only COL_stx matters here; the frequency, band, mode and locator are filled in so
            // that the contact can be saved from the form.
            bare = before.addContact({{"COL_CALL", "QQ3EF"},
                                      {"COL_time_on", "2020-12-18 09:30"},
                                      {"COL_FREQ", "144300000"},
                                      {"COL_band", "2m"},
                                      {"COL_mode", "SSB"},
                                      {"COL_GRIDSQUARE", "JN45AB"}});
        });
        pick(f, full);
        f.pickLine(lineOfKey(f, bare));
        // The answer is queued before the press because the question comes up while the save is
        // running.
        f.fake.prompter.questionAnswers << true; // no distance yet: "locator is correct ?"
        QTest::mousePress(f.ui()->Command1, Qt::LeftButton);
        // Read straight from the store, so the check covers what was written and not what the form
        // shows.
        const LogbookResult r = f.store->query(
            QStringLiteral("SELECT COL_stx FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?"), {bare});
        QCOMPARE(r.first().text(QStringLiteral("COL_stx")), QStringLiteral("0"));
    }

    // Loading a contact and saving it untouched must not alter any column, including those the
    // form does not show. Two saves are made: the first brings the row to the form this program
    // writes, the second is the one being compared.
    void unchangedSaveKeepsEveryColumn()
    {
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) { key = before.addContact(fullContact()); });
        // Stored as a save of this program would leave it (the distance it computes, for one).
        pick(f, key);
        f.fake.prompter.questionAnswers << true;
        QTest::mousePress(f.ui()->Command1, Qt::LeftButton);
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        const QString byKey =
            QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?");
        // The snapshot is taken after the first save. Taken earlier, it would differ in columns
        // the save computes, such as COL_DISTANCE, which starts as 0.
        const LogbookResult before = f.store->query(byKey, {key});

        // The save left the form idle, so the contact has to be picked again before it can be
        // saved a second time.
        pick(f, key);
        f.fake.prompter.questionAnswers << true;
        QTest::mousePress(f.ui()->Command1, Qt::LeftButton);
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        const LogbookResult after = f.store->query(byKey, {key});
        // The column sets are compared first because the loop below walks the names of the earlier
        // row and looks them up in the later one.
        QCOMPARE(after.columnNames(), before.columnNames());
        for (const QString& column : before.columnNames())
            QVERIFY2(after.first().value(column) == before.first().value(column),
                     qPrintable(column + ": " + before.first().text(column) + " -> " +
                                after.first().text(column)));
        // And what this program writes is what was stored to begin with.
        for (const ColumnValue& v : fullContact())
            if (v.first != QLatin1String("COL_DISTANCE") && !v.first.startsWith(QLatin1String("COL_QSL")))
                QVERIFY2(after.first().text(v.first).startsWith(v.second.toString()), qPrintable(v.first));
        // The loop above skips names starting with COL_QSL, so the sent flag and the two dates are
        // checked here. The COL_EQSL columns do not start that way and are covered by the loop.
        // Prefixes are compared, which lets the store return a longer text for a date or time.
        QCOMPARE(after.first().text(QStringLiteral("COL_QSL_SENT")), QStringLiteral("Y"));
        QVERIFY(after.first().text(QStringLiteral("COL_QSLSDATE")).startsWith(QStringLiteral("2020-12-21")));
        QVERIFY(after.first().text(QStringLiteral("COL_QSLRDATE")).startsWith(QStringLiteral("2020-12-28")));
    }

    // The contact disappears from the store after the list was filled, so its line can still be
    // picked although there is no row left to load.
    void contactDeletedElsewhere()
    {
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) {
            key = before.addContact(fullContact());
            before.addContact(with(fullContact(), "COL_CALL", "QQ2CD"));
        });
        // Must come before the delete: filled afterwards, the list would have no line for this
        // key.
        f.main->logList().RichiamaLog();
        QVERIFY(f.store->execute(
            QStringLiteral("delete FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY=?;"), {key}));
        f.pickLine(lineOfKey(f, key));
        // The pick still switches to editing under the old key, but with empty fields and no
        // message.
        QCOMPARE(f.main->draft().mode, EditMode::Update);
        QCOMPARE(f.main->draft().recordKey, qint64(key));
        QCOMPARE(f.ui()->Command1->text(), QStringLiteral("save data"));
        QCOMPARE(f.ui()->Text3->text(), QString());
        // Unlike the reset to idle, which puts the current day here, this path leaves the date
        // empty.
        QCOMPARE(f.ui()->Text1->text(), QString());
        QCOMPARE(f.main->draft().qsoSerial, 0);
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }
};
ORVALOG_TEST(TestRecordDisplay)

#include "tst_record.moc"
