/*
 * Checks the contact list of the main window through a real window built on a test logbook. Each
 * test fills the logbook in the fixture's callback, then makes the list load by a direct call, a
 * button or Ctrl+L, and reads back the lines, the model's roles or the entry form. A query placed
 * in the list's `query()` is used by one `Popola_Lista()` and then cleared, while `RichiamaLog()`
 * fills the list with the newest contacts. A filled list holds the data lines, an empty separator
 * and a count line, so the expected sizes are the data lines plus two.
 */
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "browse/LogList.h"
#include "browse/LogListModel.h"
#include "core/LogbookStore.h"
#include "ui_FrmMain.h"

#include <QApplication>
#include <QListView>
#include <QTest>

namespace {

QList<ColumnValue> contact(const QString& call, const QString& timeOn)
{
    // Band, mode, time, call, name and QTH are the six parts a list line shows, so a test can
    // spell out the whole line: "2m - SSB - 2020-12-20 14:05 - QQ1AB - Mario - Torino".
    return {{QStringLiteral("COL_CALL"), call},
            {QStringLiteral("COL_band"), QStringLiteral("2m")},
            {QStringLiteral("COL_mode"), QStringLiteral("SSB")},
            {QStringLiteral("COL_time_on"), timeOn},
            {QStringLiteral("COL_NAME"), QStringLiteral("Mario")},
            {QStringLiteral("COL_QTH"), QStringLiteral("Torino")}};
}

/// n contacts one minute apart from 2020-12-20 10:00, calls QQ1A00, QQ1A01, ...
void addContacts(MainFixture& f, int n)
{
    // UTC has no daylight saving, so adding seconds moves the clock text by exactly that much on
    // any machine.
    const QDateTime start(QDate(2020, 12, 20), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < n; ++i)
        f.addContact(contact(QStringLiteral("QQ1A%1").arg(i, 2, 10, QLatin1Char('0')),
                             start.addSecs(60 * i).toString(QStringLiteral("yyyy-MM-dd hh:mm"))));
}

} // namespace

class TestLogList : public QObject {
    Q_OBJECT
private slots:
    void lineWithNullNameAndQth()
    {
        // Name and QTH are left out of the insert rather than given as empty text, which makes
        // them null in the logbook.
        MainFixture f([](MainFixture& before) {
            before.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")},
                               {QStringLiteral("COL_band"), QStringLiteral("2m")},
                               {QStringLiteral("COL_mode"), QStringLiteral("SSB")},
                               {QStringLiteral("COL_time_on"), QStringLiteral("2020-12-20 14:05")}});
        });
        // The key is read from the stored row, as the line ends with it and its value is up to the
        // database.
        const qint64 key = f.contacts().first().value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong();
        QVERIFY(f.contacts().first().isNull(QStringLiteral("COL_NAME")));
        f.main->logList().RichiamaLog();
        // A null part keeps its place between the dashes, which leaves " -  -  | " before the key.
        QCOMPARE(f.listLines(),
                 QStringList({QStringLiteral("2m - SSB - 2020-12-20 14:05 - QQ1AB -  -  | %1").arg(key),
                              QString(), QStringLiteral("### end of query, nr. 1 QSO")}));
    }

    void linesCarryTheirKindAndKey()
    {
        qint64 older = 0, newer = 0;
        // The callback writes both keys through its reference capture, so the variables have to be
        // declared ahead of the fixture.
        MainFixture f([&](MainFixture& before) {
            older = before.addContact(contact(QStringLiteral("QQ1AB"), QStringLiteral("2020-12-20 10:00")));
            newer = before.addContact(contact(QStringLiteral("QQ2CD"), QStringLiteral("2020-12-20 11:00")));
        });
        f.main->logList().RichiamaLog();
        // What the view shows, and what picking a line reads: the engine's key, not the line's text.
        const QAbstractItemModel* shown = f.ui()->List1->model();
        // Newest first: the 11:00 contact precedes the 10:00 one. The two closing lines belong to
        // no contact and carry key 0.
        const QList<QPair<LogLineKind, qint64>> expected{{LogLineKind::Contact, newer},
                                                         {LogLineKind::Contact, older},
                                                         {LogLineKind::Separator, 0},
                                                         {LogLineKind::Count, 0}};
        // Checked before the loop, so that a short list fails here and not on an invalid index.
        QCOMPARE(shown->rowCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const QModelIndex index = shown->index(i, 0);
            QCOMPARE(index.data(LogListModel::KindRole).value<LogLineKind>(), expected[i].first);
            QCOMPARE(index.data(LogListModel::KeyRole).toLongLong(), expected[i].second);
        }
    }

    void countLine_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::addColumn<int>("shown");
        QTest::newRow("3 contacts") << 3 << 3;
        // The newest-contacts list stops at 24, so 30 contacts make 26 lines: 24 contacts, the
        // separator and the count.
        QTest::newRow("30 contacts, newest 24") << 30 << 24;
    }
    void countLine()
    {
        QFETCH(int, contacts);
        QFETCH(int, shown);
        MainFixture f([contacts](MainFixture& before) { addContacts(before, contacts); });
        // "log view" in the idle form.
        QTest::mouseClick(f.ui()->Command1, Qt::LeftButton);
        const QStringList lines = f.listLines();
        QCOMPARE(lines.size(), shown + 2);
        // With 30 contacts the first line must be number 29, QQ1A29 at 10:29.
        QVERIFY2(
            lines.first().startsWith(
                QStringLiteral("2m - SSB - ") +
                QDateTime(QDate(2020, 12, 20), QTime(10, 0), Qt::UTC)
                    .addSecs(60 * (contacts - 1))
                    .toString(QStringLiteral("yyyy-MM-dd hh:mm")) +
                QStringLiteral(" - QQ1A%1 - Mario - Torino | ").arg(contacts - 1, 2, 10, QLatin1Char('0'))),
            qPrintable(lines.first()));
        QVERIFY(lines.at(shown - 1).contains(
            QStringLiteral("QQ1A%1").arg(contacts - shown, 2, 10, QLatin1Char('0'))));
        QCOMPARE(lines.at(shown), QString());
        // The count is that of the lines listed, 24, and not the 30 contacts in the logbook.
        QCOMPARE(lines.last(), QStringLiteral("### end of query, nr. %1 QSO").arg(shown));
        QVERIFY(f.ui()->List1->isVisible());
        QVERIFY(!f.lineSelected());
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }

    void emptyLogSaysNoData()
    {
        MainFixture f;
        // Provinces is set on purpose, although the query asks for contacts: the return to
        // Contacts checked below would otherwise prove nothing.
        f.main->logList().query() = {LogList::newestQuery(), {}, ListMode::Provinces};
        f.main->logList().Popola_Lista();
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral("no data")});
        QCOMPARE(f.listLines(), QStringList());
        // The query is used up even when it finds nothing, so it cannot leak into the next
        // refresh.
        QVERIFY(f.main->logList().query().isEmpty());
        QVERIFY(f.main->logList().query().mode == ListMode::Contacts);
    }

    void provinceLinesForOneRefresh()
    {
        MainFixture f([](MainFixture& before) {
            // One contact has a province and the other has none, so the distinct query returns two
            // values: null and "TO - Torino".
            auto c = contact(QStringLiteral("QQ1AB"), QStringLiteral("2020-12-20 10:00"));
            c << ColumnValue{QStringLiteral("COL_CNTY"), QStringLiteral("TO - Torino")};
            before.addContact(c);
            before.addContact(contact(QStringLiteral("QQ1AC"), QStringLiteral("2020-12-20 10:01")));
        });
        f.main->logList().query() = {
            QStringLiteral("SELECT distinct COL_CNTY FROM TABLE_HRD_CONTACTS_V01 order by COL_CNTY"),
            {},
            ListMode::Provinces};
        f.main->logList().Popola_Lista();
        // Null sorts first and becomes an empty line of its own, which the count includes: 2
        // provinces from one named province.
        QCOMPARE(f.listLines(), QStringList({QString(), QStringLiteral("TO - Torino"), QString(),
                                             QStringLiteral("### end of query, nr. 2 italian provinces")}));
        QVERIFY(f.main->logList().query().isEmpty());
        QVERIFY(f.main->logList().query().mode == ListMode::Contacts);
        // With the query cleared, the next refresh lists contacts again and its last line counts
        // QSOs.
        f.main->logList().RichiamaLog();
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 2 QSO"));
    }

    void refreshShowsTheHiddenList()
    {
        MainFixture f([](MainFixture& before) { addContacts(before, 1); });
        f.main->showMapBehindButtons();
        QVERIFY(!f.ui()->List1->isVisible());
        f.main->logList().RichiamaLog();
        QVERIFY(f.ui()->List1->isVisible());
    }

    // Ctrl+L gives the list the keys from wherever the focus is, filling it with the newest
    // contacts when it is empty: the arrows move along the lines without loading any, and Return
    // loads the line reached into the form, as a click on it does.
    void fromTheKeyboard()
    {
        MainFixture f([](MainFixture& before) { addContacts(before, 3); });
        auto* u = f.ui();
        f.main->activateWindow();
        QApplication::setActiveWindow(f.main.get());
        // Focus and shortcuts need an active window, so the test waits for activation before it
        // sends keys.
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        f.main->showMapBehindButtons(); // the map over the list
        u->Text10->setFocus(Qt::TabFocusReason);
        QTest::keyClick(u->Text10, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(u->List1->isVisible());
        QVERIFY(u->List1->hasFocus());
        QCOMPARE(f.listLines().size(), 5);
        QCOMPARE(f.currentLine(), 0);
        QVERIFY(!f.lineSelected());
        QCOMPARE(f.main->draft().mode, EditMode::Idle);

        QTest::keyClick(u->List1, Qt::Key_Down);
        QTest::keyClick(u->List1, Qt::Key_Down);
        QTest::keyClick(u->List1, Qt::Key_Up);
        QCOMPARE(f.currentLine(), 1);
        QVERIFY(!f.lineSelected());
        QCOMPARE(u->Text3->text(), QString()); // moving loads nothing
        QTest::keyClick(u->List1, Qt::Key_Q);  // nor does typing
        QVERIFY(!f.lineSelected());

        QTest::keyClick(u->List1, Qt::Key_Return);
        QVERIFY(f.lineSelected());
        QCOMPARE(f.main->draft().mode, EditMode::Update);
        QCOMPARE(u->Text3->text(), QStringLiteral("QQ1A01")); // the second line, newest first
        QCOMPARE(u->Command1->text(), QStringLiteral("save data"));

        // End and Home reach the last and first lines; Return on the count line loads no contact.
        QTest::keyClick(u->List1, Qt::Key_End);
        QCOMPARE(f.currentLine(), 4);
        QTest::keyClick(u->List1, Qt::Key_Return);
        // The contact loaded before is dropped too: the form goes from Update back to Idle.
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QTest::keyClick(u->List1, Qt::Key_Home);
        // The keypad's Enter is a different key code from Return, so it is tried separately.
        QTest::keyClick(u->List1, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(u->Text3->text(), QStringLiteral("QQ1A02"));
        QCOMPARE(f.fake.prompter.messages.size(), 0);
    }

    // A list already showing a search keeps it: Ctrl+L only takes the keys there.
    void keyboardKeepsTheListShown()
    {
        MainFixture f([](MainFixture& before) { addContacts(before, 30); });
        auto* u = f.ui();
        f.main->activateWindow();
        QApplication::setActiveWindow(f.main.get());
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        // This query has no limit and gives 30 + 2 = 32 lines, while a refill with the newest
        // contacts would give 26. The size after Ctrl+L therefore tells whether the list was
        // reloaded.
        f.main->logList().query() = {
            QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;"),
            {},
            ListMode::Contacts};
        f.main->logList().Popola_Lista();
        QCOMPARE(f.listLines().size(), 32);
        QTest::keyClick(u->Text5, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(f.listLines().size(), 32);
        QVERIFY(u->List1->hasFocus());
        // Page Down moves by a screen of lines, and End to the last.
        QTest::keyClick(u->List1, Qt::Key_PageDown);
        QVERIFY(f.currentLine() > 1);
        QTest::keyClick(u->List1, Qt::Key_End);
        QCOMPARE(f.currentLine(), 31);
        QVERIFY(!f.lineSelected());
    }
};
ORVALOG_TEST(TestLogList)

#include "tst_loglist.moc"
