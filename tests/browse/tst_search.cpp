// The "&Search" entries, the date-range prompt and the double click on the log list.
#include "browse/LogList.h"
#include "browse/Searches.h"
#include "core/SettingsStore.h"
#include "entry/EntryDriver.h"
#include "support/MainFixture.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"
#include "ui_FrmMain.h"

#include <QFile>
#include <QListView>
#include <QLocale>
#include <QTest>
#include <sqlite3.h>

namespace {

// Builds the columns of a test contact, always on 2m. The time is passed as text, with or without
// seconds, so a test decides exactly what is stored. Callers append further columns, such as
// COL_GRIDSQUARE, to the returned list before handing it to addContact.
QList<ColumnValue> contact(const QString& call, const QString& timeOn, const QString& name = {},
                           const QString& mode = QStringLiteral("SSB"))
{
    return {{"COL_CALL", call},
            {"COL_time_on", timeOn},
            {"COL_band", "2m"},
            {"COL_mode", mode},
            {"COL_NAME", name}};
}

/// What the right button on "log view" does with the entry chosen from the pop-up.
void runEntry(MainFixture& f, QAction* entry)
{
    // Emptied first, so that a query found after the trigger can only come from this entry. An
    // entry that was cancelled leaves it empty, and the list is then not filled again.
    f.main->logList().query() = {};
    entry->trigger();
    if (!f.main->logList().query().isEmpty()) {
        // Set after the trigger, because the mode is part of the query the entry has just filled
        // in, and Popola_Lista needs it to read the rows as contacts.
        f.main->logList().query().mode = ListMode::Contacts;
        f.main->logList().Popola_Lista();
    }
}

/// The calls of the contact lines shown, top to bottom.
QStringList calls(const MainFixture& f)
{
    QStringList out;
    // A contact line looks like "2m - SSB - 2020-12-20 14:05 - QQ1AB -  -  | 1". The bar tells it
    // from the count line and the separators. Splitting at " - " gives band 0, mode 1, time 2 and
    // call 3; the dashes inside the date have no spaces and do not split, and a name or QTH
    // holding " - " comes after the call and shifts nothing.
    for (const QString& line : f.listLines())
        if (line.contains(QLatin1Char('|')))
            out << line.section(QStringLiteral(" - "), 3, 3);
    return out;
}

} // namespace

// Qt Test runs every private slot as a test, except that a slot ending in _data supplies the rows
// for the test of the same name, which then runs once per row. Each test makes its own
// MainFixture, so no logbook, setting or queued answer passes from one to the next.
class TestSearches : public QObject {
    Q_OBJECT
private slots:
    void callSearchLowerCaseFragment()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact(contact("QQ1AB", "2020-12-01 10:00"));
            before.addContact(contact("QQ1AB/P", "2020-12-05 10:00"));
            before.addContact(contact("DL1AA", "2020-12-06 10:00"));
            before.addContact(contact("QQ1AB", "2020-12-07 10:00"));
        });
        // Answers are queued before the entry runs and used up one per prompt. A prompt that finds
        // the queue empty counts as cancelled.
        f.fake.prompter.inputAnswers << QStringLiteral("q1ab");
        runEntry(f, f.ui()->mnuSearch_for_CALL);
        QCOMPARE(f.fake.prompter.inputPrompts, QStringList{"search by CALL"});
        QCOMPARE(f.fake.prompter.inputTitles, QStringList{"Orvalog"});
        // Newest first: 7, 5 and 1 December. The fragment matches inside the call, whatever comes
        // before or after it, so the /P call is found as well and DL1AA is not.
        QCOMPARE(calls(f), (QStringList{"QQ1AB", "QQ1AB/P", "QQ1AB"}));
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 3 QSO"));
        // The text is saved in upper case, not as it was typed, and it is this saved form that the
        // next prompt proposes.
        QCOMPARE(f.settings->read(QStringLiteral("Last_call")), QStringLiteral("Q1AB"));
        // Proposed the next time.
        f.fake.prompter.inputAnswers << QStringLiteral("DL1");
        runEntry(f, f.ui()->mnuSearch_for_CALL);
        QCOMPARE(f.fake.prompter.inputProposals.last(), QStringLiteral("Q1AB"));
        QCOMPARE(calls(f), QStringList{"DL1AA"});
    }

    // A logbook made before the call index: the first call search builds it, saying how far it got,
    // and finds what the search always found; the next one starts at once.
    void firstCallSearchOfAnOlderLogbookShowsItsProgress()
    {
        if (TestLogbook::onServer())
            QSKIP("a server logbook has no call index");
        MainFixture f([](MainFixture& before) {
            // A second connection, straight to the file, takes away the index table and its
            // triggers. It has to do so before the contacts are added: they then go into the
            // logbook without any trigger noting them, as in a logbook that never had the index.
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(before.logbookPath()).constData(), &db);
            // sqlite3_exec runs the statements in turn and stops at the first that fails, so one
            // SQLITE_OK proves that the table and all three triggers existed and are gone.
            QCOMPARE(
                sqlite3_exec(db,
                             "DROP TABLE ORVALOG_CALL_INDEX; DROP TRIGGER ORVALOG_CALL_INDEX_INSERT; "
                             "DROP TRIGGER ORVALOG_CALL_INDEX_DELETE; DROP TRIGGER ORVALOG_CALL_INDEX_UPDATE",
                             nullptr, nullptr, nullptr),
                SQLITE_OK);
            sqlite3_close(db);
            before.addContact(contact("QQ1AB", "2020-12-01 10:00"));
            before.addContact(contact("qq1ab/p", "2020-12-05 10:00"));
            before.addContact(contact("DL1AA", "2020-12-06 10:00"));
        });
        // Drops whatever was reported while the fixture started, so that the first text checked
        // below belongs to the search.
        f.fake.prompter.progressTexts.clear();
        f.fake.prompter.inputAnswers << QStringLiteral("q1ab");
        runEntry(f, f.ui()->mnuSearch_for_CALL);
        // The call stored in lower case is found too and is listed as stored; the newly built
        // index must not change what is shown.
        QCOMPARE(calls(f), (QStringList{"qq1ab/p", "QQ1AB"}));
        // At least three texts: 0 %, 100 % and the empty one that ends the display. Steps in
        // between may add more, so the exact number is left open.
        QVERIFY(f.fake.prompter.progressTexts.size() >= 3);
        QCOMPARE(f.fake.prompter.progressTexts.first(),
                 QStringLiteral("indexing the calls of the logbook: 0 %"));
        QCOMPARE(f.fake.prompter.progressTexts.last(), QString());
        QVERIFY(f.fake.prompter.progressTexts.contains(
            QStringLiteral("indexing the calls of the logbook: 100 %")));
        QVERIFY(f.fake.prompter.messages.isEmpty());

        // Cleared again to show that the second search reports nothing at all, not even the
        // closing empty text: the index built by the first search is still there and is used as it
        // is.
        f.fake.prompter.progressTexts.clear();
        f.fake.prompter.inputAnswers << QStringLiteral("DL1");
        runEntry(f, f.ui()->mnuSearch_for_CALL);
        QCOMPARE(calls(f), QStringList{"DL1AA"});
        QCOMPARE(f.fake.prompter.progressTexts, QStringList{});
    }

    // SQLite's built-in LIKE folds the case of ASCII letters only, so ò and Ò would not match by
    // it alone. The accent itself still counts: Nicola is the newest contact and must stay out of
    // the result.
    void nameSearchIgnoresCaseOfAccentedLetters()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact(contact("QQ1AB", "2020-12-01 10:00", QString::fromUtf8("Nicolò")));
            before.addContact(contact("QQ2CD", "2020-12-02 10:00", QString::fromUtf8("NICOLÒ")));
            before.addContact(contact("QQ3EF", "2020-12-03 10:00", QStringLiteral("Nicola")));
        });
        f.fake.prompter.inputAnswers << QString::fromUtf8("nicolò");
        runEntry(f, f.ui()->mnuSearch_for_NAME);
        QCOMPARE(f.fake.prompter.inputPrompts, QStringList{"search by NAME"});
        QCOMPARE(calls(f), (QStringList{"QQ2CD", "QQ1AB"}));
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 2 QSO"));
    }

    void emptyCallSearchListsTheWholeLog()
    {
        MainFixture f([](MainFixture& before) {
            // Calls run from QQ0AA to QQ29AA, and the remainder keeps the day between 1 and 28: i
            // = 27 gives 28, i = 28 starts again at 1. Only the number of contacts is checked, not
            // their order.
            for (int i = 0; i < 30; ++i)
                before.addContact(contact(QStringLiteral("QQ%1AA").arg(i),
                                          QStringLiteral("2020-11-%1 10:00").arg(i % 28 + 1)));
        });
        // A saved text that would match just 11 of the calls, QQ1AA and QQ10AA to QQ19AA. A count
        // of 30 therefore proves that the proposal is not searched for when the prompt is
        // cancelled, and the check after it that the saved text is kept.
        f.settings->write(QStringLiteral("Last_call"), QStringLiteral("QQ1"));
        runEntry(f, f.ui()->mnuSearch_for_CALL); // Cancel
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 30 QSO"));
        QCOMPARE(f.settings->read(QStringLiteral("Last_call")), QStringLiteral("QQ1"));
    }

    // Each search lists the lines, in the order, that reading the whole contacts it finds gives: on
    // contacts of the same minute, without a name or a QTH, on other bands and modes.
    void searchesListWhatTheWholeContactsGive_data()
    {
        // The columns are the entry to run, the answers in the order of its prompts, and the SQL
        // condition with its bound values that should find the same contacts. An empty condition
        // means that the test asks the store for it.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariantList>("binds");
        // The call searches' condition is the logbook's own (its call index, where it has one).
        QTest::newRow("call, by the index") << "call" << QStringList{"q1a"} << "" << QVariantList{};
        QTest::newRow("call, every call read") << "call" << QStringList{"1"} << "" << QVariantList{};
        QTest::newRow("whole log") << "call" << QStringList{} << "1 = 1" << QVariantList{};
        // The bound value shows what the search does with the answer: upper case, with % on both
        // sides to match anywhere in the column.
        QTest::newRow("name") << "name" << QStringList{"mar"} << "COL_NAME like ?" << QVariantList{"%MAR%"};
        QTest::newRow("locator") << "locator" << QStringList{"jn"} << "COL_GRIDSQUARE like ?"
                                 << QVariantList{"%JN%"};
        QTest::newRow("mode") << "mode" << QStringList{"s"} << "COL_mode like ?" << QVariantList{"%S%"};
        QTest::newRow("date") << "date" << QStringList{"2020-12-05", "2020-12-06"}
                              << "COL_time_on between ? and ?"
                              << QVariantList{"2020-12-05 00:00", "2020-12-06 23:59"};
        // The prompts ask for the two dates first and the mode last, while the condition has the
        // mode first, so answers and binds are in different orders here.
        QTest::newRow("mode and date") << "mode and date" << QStringList{"2020-12-01", "2020-12-05", "ssb"}
                                       << "COL_mode like ? and COL_time_on between ? and ?"
                                       << QVariantList{"%SSB%", "2020-12-01 00:00", "2020-12-05 23:59"};
    }
    void searchesListWhatTheWholeContactsGive()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, answers);
        QFETCH(QString, condition);
        QFETCH(QVariantList, binds);
        MainFixture f([](MainFixture& before) {
            // Name and QTH are QVariant rather than QString so that a contact can be stored with
            // no value there.
            const auto add = [&](const QString& call, const QString& timeOn, const QVariant& name,
                                 const QVariant& qth, const QString& band, const QString& mode) {
                before.addContact({{"COL_CALL", call},
                                   {"COL_time_on", timeOn},
                                   {"COL_band", band},
                                   {"COL_mode", mode},
                                   {"COL_NAME", name},
                                   {"COL_QTH", qth},
                                   {"COL_GRIDSQUARE", "JN45AB"},
                                   {"COL_CNTY", "TO"}});
            };
            // Four contacts share 2020-12-05 10:00. Sorting by time alone does not settle their
            // order, so a search has to leave such ties as the reference query does.
            add("QQ1AB", "2020-12-05 10:00", "Mario", "Torino", "2m", "SSB");
            add("QQ1AC/P", "2020-12-05 10:00", QVariant(), QVariant(), "70cm", "FM");
            // The time has seconds, and the QTH contains the same " - " that separates the fields
            // of a list line.
            add("DL1AA", "2020-12-01 08:30:15", "Marta", "Berlin - Mitte", "2m", "CW");
            add("QQ1AD", "2020-12-05 10:00", "Mario", "Asti", "23cm", "SSB");
            add("qq1ae", "2020-12-06 23:59", "Maria", QVariant(), "2m", "SSB");
            add("QQ1AF", "2020-12-05 10:00", "Marco", "Torino", "6m", "FSK441");
            add("S51XY", "2020-12-03 12:00", QVariant(), "Ljubljana", "2m", "SSB");
        });
        // Only the call rows leave the condition empty. The answer is put in upper case here
        // because the store is asked directly, without the entry that would otherwise do it.
        if (condition.isEmpty()) {
            const LogbookCondition byCall = f.store->callContains(answers.first().toUpper());
            condition = byCall.sql;
            binds = byCall.binds;
        }
        // The reference: every column of the matching contacts, newest first, turned into lines by
        // the same LogLines code. The list must agree with it however few columns the search
        // itself reads.
        const LogbookResult whole = f.store->query(
            QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where %1 order by COL_time_on desc;")
                .arg(condition),
            binds);
        QVERIFY(whole.ok());
        QStringList expected;
        for (const LogLine& line : LogLines::fromResult(whole, ListMode::Contacts))
            expected << line.text;
        // Guards against two empty lists agreeing. The smallest row, mode and date, finds three
        // contacts (QQ1AB, QQ1AD and S51XY), so more than three lines means that the closing lines
        // are there too.
        QVERIFY(expected.size() > 3);

        for (const QString& answer : answers)
            f.fake.prompter.inputAnswers << answer;
        // The last branch takes any name not listed above it, so a new row with a new entry name
        // needs its own branch here or it would run the mode and date search.
        QAction* const action = entry == "call"      ? f.ui()->mnuSearch_for_CALL
                                : entry == "name"    ? f.ui()->mnuSearch_for_NAME
                                : entry == "locator" ? f.ui()->mnuSearch_for_LOCATOR
                                : entry == "mode"    ? f.ui()->mnuSearch_fo_MODE
                                : entry == "date"    ? f.ui()->mnuSearch_for_DATE
                                                     : f.ui()->mnuSearch_for_MODE_and_DATE;
        runEntry(f, action);
        // Compares the full text of every line, closing lines included, and not just the calls.
        QCOMPARE(f.listLines(), expected);
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }

    void apostropheAndWildcardsAreText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("apostrophe") << "o'brien" << QStringList{"EI1AB"};
        // Looked for as a name, quotes included. No contact has that name, so nothing is found.
        QTest::newRow("statement text") << "x' or '1'='1" << QStringList{};
        QTest::newRow("part of a name") << "brie" << QStringList{"EI1AB"};
    }
    void apostropheAndWildcardsAreText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        MainFixture f([](MainFixture& before) {
            before.addContact(contact("EI1AB", "2020-12-01 10:00", "O'Brien"));
            before.addContact(contact("QQ1AB", "2020-12-02 10:00", "Mario"));
        });
        f.fake.prompter.inputAnswers << typed;
        runEntry(f, f.ui()->mnuSearch_for_NAME);
        QCOMPARE(calls(f), found);
        // The typed text is saved even when the search finds nothing, with its apostrophes
        // unchanged.
        QCOMPARE(f.settings->read(QStringLiteral("Last_call_name")), typed.toUpper());
        // An empty result is "no data", not an engine error.
        if (found.isEmpty())
            QCOMPARE(f.fake.prompter.messageTexts(), QStringList{"no data"});
        else
            QVERIFY(f.fake.prompter.messages.isEmpty());
        QCOMPARE(f.contacts().size(), 2);
    }

    void locatorAndModeSearches()
    {
        MainFixture f([](MainFixture& before) {
            auto a = contact("QQ1AB", "2020-12-01 10:00", {}, "FM");
            a << ColumnValue{"COL_GRIDSQUARE", "JN45AB"};
            before.addContact(a);
            auto b = contact("QQ2CD", "2020-12-02 10:00", {}, "FSK441");
            b << ColumnValue{"COL_GRIDSQUARE", "JN33CD"};
            before.addContact(b);
        });
        f.fake.prompter.inputAnswers << QStringLiteral("jn45");
        runEntry(f, f.ui()->mnuSearch_for_LOCATOR);
        QCOMPARE(calls(f), QStringList{"QQ1AB"});
        QCOMPARE(f.settings->read(QStringLiteral("Last_call_locator")), QStringLiteral("JN45"));
        // Both modes start with F, so only the whole fragment tells FSK441 from FM.
        f.fake.prompter.inputAnswers << QStringLiteral("fsk");
        runEntry(f, f.ui()->mnuSearch_fo_MODE);
        QCOMPARE(f.fake.prompter.inputPrompts.last(), QStringLiteral("search by mode"));
        QCOMPARE(calls(f), QStringList{"QQ2CD"});
        QCOMPARE(f.settings->read(QStringLiteral("last_mode_search")), QStringLiteral("FSK"));
    }

    void oneDayRange()
    {
        MainFixture f([](MainFixture& before) {
            // The contacts lie on both sides of each limit of the day, to fix which of them belong
            // to it.
            before.addContact(contact("QQ0EVE", "2020-12-19 23:59:59"));
            before.addContact(contact("QQ1MID", "2020-12-20 00:00"));
            before.addContact(contact("QQ2NOO", "2020-12-20 12:00"));
            before.addContact(contact("QQ3LAS", "2020-12-20 23:59"));
            before.addContact(contact("QQ4SEC", "2020-12-20 23:59:30"));
            before.addContact(contact("QQ5NEX", "2020-12-21 00:00"));
        });
        f.fake.prompter.inputAnswers << QStringLiteral("2020-12-20") << QStringLiteral("2020-12-20");
        runEntry(f, f.ui()->mnuSearch_for_DATE);
        QCOMPARE(f.fake.prompter.inputPrompts, (QStringList{"QSO date start", "QSO date stop"}));
        QCOMPARE(f.fake.prompter.inputTitles, (QStringList{"Orvalog", "Orvalog"}));
        // Both prompts propose today's UTC date.
        QCOMPARE(f.fake.prompter.inputProposals, (QStringList{"2020-12-20", "2020-12-20"}));
        // The range runs from 00:00 to 23:59 inclusive. QQ1MID, exactly at 00:00, is in; QQ4SEC at
        // 23:59:30 comes after the upper limit and is out, like the contacts of the days before
        // and after.
        QCOMPARE(calls(f), (QStringList{"QQ3LAS", "QQ2NOO", "QQ1MID"}));
        QVERIFY(f.main->searches().dateRange());
        QCOMPARE(f.main->searches().dateRange()->first, QDate(2020, 12, 20));
        QCOMPARE(f.main->searches().dateRange()->last, QDate(2020, 12, 20));
    }

    // A day typed in the date field and the same text typed at the date prompts are one day.
    void oneDateReaderForTheFormAndThePrompts_data()
    {
        QTest::addColumn<QString>("typed");
        // Each row is another way to write 19 December 2020.
        QTest::newRow("year first with slashes") << "2020/12/19";
        QTest::newRow("day first with points") << "19.12.2020";
        QTest::newRow("day first with dashes") << "19-12-2020";
        QTest::newRow("Italian short") << "19/12/20";
    }
    void oneDateReaderForTheFormAndThePrompts()
    {
        QFETCH(QString, typed);
        // Makes Italian the default locale for this test. The member saved is constructed before
        // the constructor body runs and so holds the earlier default; the destructor puts it back
        // even when a failed check returns early. Declared ahead of the fixture, it is destroyed
        // after it, so the fixture lives wholly under the Italian locale.
        struct ItalianDesktop {
            QLocale saved;
            ItalianDesktop() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
            ~ItalianDesktop() { QLocale::setDefault(saved); }
        } italian;
        MainFixture f([](MainFixture& before) { before.addContact(contact("QQ9ZZ", "2020-12-18 10:00")); });
        entrydriver::activate(f);
        entrydriver::startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        f.ui()->Text1->setText(typed);
        entrydriver::saveData(f);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        // The new contact comes first because it is later than the one of 18 December. The day is
        // the typed one, joined to the time 14:05:00.
        QCOMPARE(f.contacts().first().text(QStringLiteral("COL_time_on")),
                 QStringLiteral("2020-12-19 14:05:00"));

        // The same text answers both prompts, giving a range of one day that holds the contact
        // just saved and not the older QQ9ZZ.
        f.fake.prompter.inputAnswers << typed << typed;
        runEntry(f, f.ui()->mnuSearch_for_DATE);
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        QCOMPARE(calls(f), QStringList{"QQ1AB"});
    }

    void modeAndDate()
    {
        MainFixture f([](MainFixture& before) {
            // Only this contact meets both conditions: QQ2CD has the right day but another mode,
            // QQ3EF the right mode but a day before the range.
            before.addContact(contact("QQ1AB", "2020-12-20 10:00", {}, "CW"));
            before.addContact(contact("QQ2CD", "2020-12-20 11:00", {}, "SSB"));
            before.addContact(contact("QQ3EF", "2020-12-10 11:00", {}, "CW"));
        });
        f.fake.prompter.inputAnswers << QStringLiteral("2020-12-15") << QStringLiteral("2020-12-20")
                                     << QStringLiteral("cw");
        runEntry(f, f.ui()->mnuSearch_for_MODE_and_DATE);
        QCOMPARE(f.fake.prompter.inputPrompts,
                 (QStringList{"QSO date start", "QSO date stop", "search by mode"}));
        QCOMPARE(calls(f), QStringList{"QQ1AB"});
    }

    void cancelling_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("answers");
        // Counts the prompts shown, including the one that is cancelled, so it is one more than
        // the number of answers. The call entry has no row because cancelling it lists the whole
        // log.
        QTest::addColumn<int>("prompts");
        QTest::newRow("name") << "mnuSearch_for_NAME" << QStringList{} << 1;
        QTest::newRow("locator") << "mnuSearch_for_LOCATOR" << QStringList{} << 1;
        QTest::newRow("mode") << "mnuSearch_fo_MODE" << QStringList{} << 1;
        QTest::newRow("date, first prompt") << "mnuSearch_for_DATE" << QStringList{} << 1;
        QTest::newRow("date, second prompt") << "mnuSearch_for_DATE" << QStringList{"2020-12-01"} << 2;
        QTest::newRow("mode and date, first") << "mnuSearch_for_MODE_and_DATE" << QStringList{} << 1;
        QTest::newRow("mode and date, second")
            << "mnuSearch_for_MODE_and_DATE" << QStringList{"2020-12-01"} << 2;
        QTest::newRow("mode and date, mode")
            << "mnuSearch_for_MODE_and_DATE" << QStringList{"2020-12-01", "2020-12-20"} << 3;
    }
    void cancelling()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, answers);
        QFETCH(int, prompts);
        MainFixture f([](MainFixture& before) { before.addContact(contact("QQ1AB", "2020-12-01 10:00")); });
        f.main->logList().RichiamaLog();
        const QStringList shown = f.listLines();
        // A range left from an earlier search, put there to see that a cancelled date prompt
        // clears it.
        f.main->searches().dateRange() = DateRange{QDate(2019, 1, 1), QDate(2019, 1, 1)};
        for (const QString& a : answers)
            f.fake.prompter.inputAnswers << a;
        // The entry is looked up by object name, so the names in the rows must be those of the
        // actions in the form.
        runEntry(f, f.main->findChild<QAction*>(entry));
        QCOMPARE(f.fake.prompter.inputPrompts.size(), prompts);
        // The entry set no query, so runEntry did not refill the list and the lines shown before
        // are still there.
        QVERIFY(f.main->logList().query().isEmpty());
        QCOMPARE(f.listLines(), shown);
        // A cancelled date prompt leaves no range behind, not even the one given before.
        if (entry.contains(QLatin1String("DATE")) && prompts <= 2)
            QVERIFY(!f.main->searches().dateRange());
    }

    void unreadableDateAskedAgain()
    {
        MainFixture f([](MainFixture& before) { before.addContact(contact("QQ1AB", "2020-12-20 10:00")); });
        // Used in turn: "abc" is refused and the start is asked again, 2020-12-20 is taken,
        // "20.12.x" is refused and the stop is asked again, 2020-12-20 is taken. Only the refused
        // date is repeated; the start already given is kept.
        f.fake.prompter.inputAnswers << QStringLiteral("abc") << QStringLiteral("2020-12-20")
                                     << QStringLiteral("20.12.x") << QStringLiteral("2020-12-20");
        runEntry(f, f.ui()->mnuSearch_for_DATE);
        QCOMPARE(f.fake.prompter.inputPrompts,
                 (QStringList{"QSO date start", "QSO date start", "QSO date stop", "QSO date stop"}));
        QCOMPARE(f.fake.prompter.messages.size(), 2);
        QVERIFY(f.fake.prompter.messages[0].text.contains(QStringLiteral("abc")));
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Critical);
        QVERIFY(f.fake.prompter.messages[1].text.contains(QStringLiteral("20.12.x")));
        QCOMPARE(calls(f), QStringList{"QQ1AB"});
    }

    void unreadableDateThenCancel()
    {
        MainFixture f;
        f.fake.prompter.inputAnswers << QStringLiteral("yesterday");
        // Calls the date prompts directly, without a menu entry. The single answer is refused, the
        // repeated prompt finds no answer and is cancelled, and the function returns false.
        QVERIFY(!f.main->searches().ImpostaDate());
        QCOMPARE(f.fake.prompter.inputPrompts, (QStringList{"QSO date start", "QSO date start"}));
        // The refused text is proposed again, so that it can be corrected instead of typed anew.
        QCOMPARE(f.fake.prompter.inputProposals.last(), QStringLiteral("yesterday"));
        QVERIFY(!f.main->searches().dateRange());
    }

    void doubleClick_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<LogLineKind>("kind");
        QTest::addColumn<QString>("typedCall");
        QTest::addColumn<QStringList>("found");
        // The two province rows show that the whole text of the line is compared with COL_CNTY:
        // "CN - Cuneo" does not find the contact stored with "CN", nor the other way round.
        QTest::newRow("province line") << "CN - Cuneo" << LogLineKind::Province << "" << QStringList{"IQ1CN"};
        QTest::newRow("bare code") << "CN" << LogLineKind::Province << "" << QStringList{"IQ1CC"};
        // The call is matched as a fragment, as in the call search, so QQ1AB/P is listed too.
        QTest::newRow("call being typed")
            << "2m - SSB - 2020-12-20 14:05 - QQ1AB -  -  | 1" << LogLineKind::Contact << "QQ1AB"
            << QStringList{"QQ1AB/P", "QQ1AB"};
    }
    void doubleClick()
    {
        QFETCH(QString, line);
        QFETCH(LogLineKind, kind);
        QFETCH(QString, typedCall);
        QFETCH(QStringList, found);
        MainFixture f([](MainFixture& before) {
            auto a = contact("IQ1CN", "2020-12-01 10:00");
            a << ColumnValue{"COL_CNTY", "CN - Cuneo"};
            before.addContact(a);
            auto b = contact("IQ1CC", "2020-12-02 10:00");
            b << ColumnValue{"COL_CNTY", "CN"};
            before.addContact(b);
            before.addContact(contact("QQ1AB", "2020-12-03 10:00"));
            before.addContact(contact("QQ1AB/P", "2020-12-04 10:00"));
        });
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton); // a new QSO: the click loads nothing
        f.ui()->Text3->setText(typedCall);
        // The lines are set by hand, so the test depends only on the text and kind of the picked
        // line and not on a search that would have produced it.
        f.main->logList().model().setLines(
            {{line, kind, kind == LogLineKind::Contact ? 1 : 0},
             {QString(), LogLineKind::Separator, 0},
             {QStringLiteral("### end of query, nr. 1 QSO"), LogLineKind::Count, 0}});
        f.pickLine(0);
        // Called directly, without mouse events, so that only the double click's own work is
        // tested; the draft must still be a new QSO afterwards.
        f.main->searches().onDoubleClick();
        QCOMPARE(calls(f), found);
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
    }

    void doubleClickOnContactLineListsItsCall()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact(contact("QQ1AB", "2020-12-03 10:00"));
            before.addContact(contact("DL1AA", "2020-12-04 10:00"));
            before.addContact(contact("QQ1AB", "2020-12-05 10:00"));
        });
        f.main->logList().RichiamaLog();
        QListView* list = f.ui()->List1;
        // The log is listed newest first, so row 1 is DL1AA of 4 December, between the two QQ1AB
        // contacts.
        const QRect second = list->visualRect(list->model()->index(1, 0));
        // A real double click starts with a single click. That one loads the contact into the
        // form, which is why the draft is in Update mode and Text3 holds the call at the end.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(calls(f), (QStringList{"DL1AA"}));
        QCOMPARE(f.main->draft().mode, EditMode::Update);
        // No line of the new list is picked by the double click itself.
        QVERIFY(!f.lineSelected());
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("DL1AA"));
    }

    void doubleClickDoingNothing_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<LogLineKind>("kind");
        QTest::newRow("count line") << "### end of query, nr. 2 QSO" << LogLineKind::Count;
        QTest::newRow("empty line") << "" << LogLineKind::Separator;
        // Three and four characters are neither a bare two-letter code such as "CN" nor a "CN -
        // Cuneo" line, so no search starts from them.
        QTest::newRow("short province text") << "CNX" << LogLineKind::Province;
        QTest::newRow("four characters") << "ROMA" << LogLineKind::Province;
    }
    void doubleClickDoingNothing()
    {
        QFETCH(QString, line);
        QFETCH(LogLineKind, kind);
        MainFixture f([](MainFixture& before) { before.addContact(contact("QQ1AB", "2020-12-03 10:00")); });
        // The line under test is in row 1, below a valid province line that must not be used in
        // its place.
        f.main->logList().model().setLines(
            {{QStringLiteral("AL - Alessandria"), LogLineKind::Province, 0}, {line, kind, 0}});
        f.pickLine(1);
        const QStringList before = f.listLines();
        // A query that could be run is left in place. The province line set above is in no
        // contact, so running the query again would change the list and be noticed.
        f.main->logList().query() = {
            QStringLiteral("SELECT distinct COL_CNTY FROM TABLE_HRD_CONTACTS_V01;"), {}, ListMode::Provinces};
        f.main->searches().onDoubleClick();
        QCOMPARE(f.listLines(), before);
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }
};
// The .moc file included below is needed because the Q_OBJECT class is declared in this .cpp and
// not in a header.
ORVALOG_TEST(TestSearches)

#include "tst_search.moc"
