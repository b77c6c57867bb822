// Deleting the contact of the selected line, and the serial prompt on the "stx nr." label.
#include "browse/LogList.h"
#include "browse/RowDeleter.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"
#include "ui_FrmMain.h"

#include <QListView>
#include <QTest>

namespace {

/// `n` contacts QQ<i>AA, one a day, the newest last.
void addContacts(MainFixture& f, int n)
{
    const QDateTime first(QDate(2020, 1, 1), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < n; ++i)
        f.addContact({{"COL_CALL", QStringLiteral("QQ%1AA").arg(i)},
                      {"COL_time_on", first.addDays(i).toString(QStringLiteral("yyyy-MM-dd hh:mm"))},
                      {"COL_band", "2m"},
                      {"COL_mode", "SSB"},
                      {"COL_stx", QString::number(i + 1)}});
}

// Splits at a dash with a blank on each side and takes the field at index 3, the fourth. The
// dashes inside the date have no blanks round them, so "2m - SSB - 2020-01-28 10:00 - QQ27AA - "
// gives QQ27AA. Empty fields still count.
QString callOfLine(const QString& line)
{
    return line.section(QStringLiteral(" - "), 3, 3);
}

// Asks the store and not the list, so a contact that merely dropped out of the displayed lines is
// still found.
bool contains(MainFixture& f, const QString& call)
{
    return !f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = ?"), {call})
                .isEmpty();
}

} // namespace

// The deletion tests store contacts, have the list read them, pick a line and then send a key or
// mouse event. A yes has to be queued in the fake prompter before that event, because the question
// is asked while the event is being handled.
class TestDelete : public QObject {
    Q_OBJECT
private slots:
    void deleteThirdLine()
    {
        MainFixture f([](MainFixture& before) { addContacts(before, 30); });
        f.main->logList().RichiamaLog();
        QListView* list = f.ui()->List1;
        f.pickLine(2);
        const QString gone = callOfLine(f.listLines().at(2));
        // The record's key is what follows the last bar of the line; the question has to name this
        // same key.
        const QString key = f.listLines().at(2).section(QStringLiteral("| "), -1);
        const QString next = callOfLine(f.listLines().at(3));
        f.fake.prompter.questionAnswers << true;
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);

        QCOMPARE(f.fake.prompter.questions.size(), 1);
        QCOMPARE(f.fake.prompter.questions[0].title, QStringLiteral("deleting records"));
        QCOMPARE(f.fake.prompter.questions[0].text,
                 QStringLiteral("confirm the deletion of the record with ID: %1 ?").arg(key));
        QVERIFY(!contains(f, gone));
        QCOMPARE(f.contacts().size(), 29);
        // 24 contacts, the empty line and the count line. The log still has 29 contacts, so the
        // gap is filled by an older one at the end.
        QCOMPARE(f.listLines().size(), 26);
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 24 QSO"));
        // The contact now at the third place is loaded for editing.
        QCOMPARE(f.currentLine(), 2);
        QVERIFY(f.lineSelected());
        QCOMPARE(callOfLine(f.listLines().at(2)), next);
        QCOMPARE(f.ui()->Text3->text(), next);
        QCOMPARE(f.main->draft().mode, EditMode::Update);
    }

    void deleteFirstLine()
    {
        MainFixture f([](MainFixture& before) { addContacts(before, 5); });
        f.main->logList().RichiamaLog();
        QListView* list = f.ui()->List1;
        f.pickLine(0);
        QCOMPARE(f.main->draft().mode, EditMode::Update);
        f.fake.prompter.questionAnswers << true;
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY(!contains(f, QStringLiteral("QQ4AA")));
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 4 QSO"));
        QVERIFY(!f.lineSelected());
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QCOMPARE(f.ui()->Text3->text(), QString());
        QCOMPARE(f.ui()->Command3->text(), QStringLiteral("new QSO"));
        QCOMPARE(f.ui()->Command1->text(), QStringLiteral("log view"));
    }

    // No answer is queued here. A refusal must leave the log, the lines, the current line, the
    // loaded call and the update mode as they were.
    void answerNo()
    {
        MainFixture f([](MainFixture& before) { addContacts(before, 5); });
        f.main->logList().RichiamaLog();
        QListView* list = f.ui()->List1;
        f.pickLine(1);
        const QStringList lines = f.listLines();
        const QString call = f.ui()->Text3->text();
        QTest::keyClick(list, Qt::Key_Delete); // the fake answers No
        QCOMPARE(f.fake.prompter.questions.size(), 1);
        QCOMPARE(f.contacts().size(), 5);
        QCOMPARE(f.listLines(), lines);
        QCOMPARE(f.currentLine(), 1);
        QCOMPARE(f.ui()->Text3->text(), call);
        QCOMPARE(f.main->draft().mode, EditMode::Update);
    }

    void rightButtonDeletesTheSelectedLine()
    {
        MainFixture f([](MainFixture& before) { addContacts(before, 5); });
        f.main->logList().RichiamaLog();
        QListView* list = f.ui()->List1;
        f.pickLine(1);
        const QString selected = callOfLine(f.listLines().at(1));
        f.fake.prompter.questionAnswers << true;
        // Pressed over another line: the selection does not move first.
        QTest::mousePress(list->viewport(), Qt::RightButton, {},
                          list->visualRect(list->model()->index(3, 0)).center());
        QVERIFY(!contains(f, selected));
        QCOMPARE(f.contacts().size(), 4);
        QCOMPARE(f.currentLine(), 1);
    }

    void deleteInLongSearchResult()
    {
        MainFixture f([](MainFixture& before) { addContacts(before, 40); });
        // This query has no limit, so all 40 contacts are listed, plus the empty line and the
        // count line: 42 lines.
        f.main->logList().query() = {
            QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;"),
            {},
            ListMode::Contacts};
        f.main->logList().Popola_Lista();
        QListView* list = f.ui()->List1;
        QCOMPARE(f.listLines().size(), 42);
        f.pickLine(34);
        const QString gone = callOfLine(f.listLines().at(34));
        f.fake.prompter.questionAnswers << true;
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY(!contains(f, gone));
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 24 QSO"));
        QVERIFY(!f.lineSelected());
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
    }

    void linesOfNoContactAreIgnored_data()
    {
        QTest::addColumn<int>("fromEnd");
        QTest::newRow("count line") << 1;
        QTest::newRow("empty line") << 2;
    }
    void linesOfNoContactAreIgnored()
    {
        QFETCH(int, fromEnd);
        MainFixture f([](MainFixture& before) { addContacts(before, 3); });
        f.main->logList().RichiamaLog();
        QListView* list = f.ui()->List1;
        f.pickLine(int(f.listLines().size()) - fromEnd);
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY(f.fake.prompter.questions.isEmpty());
        QCOMPARE(f.contacts().size(), 3);
    }

    // An empty label marks an answer that must change nothing; the serial of such a row is not
    // compared.
    void serialPrompt_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("label");
        QTest::addColumn<float>("serial");
        QTest::newRow("15") << "15"
                            << "stx nr. 15" << 15.0f;
        // The leading digits are enough: "15abc" counts as 15, while "abc" has none and is ignored
        // like 0 and -3.
        QTest::newRow("number first") << "15abc"
                                      << "stx nr. 15" << 15.0f;
        QTest::newRow("0") << "0"
                           << "" << 0.0f;
        QTest::newRow("abc") << "abc"
                             << "" << 0.0f;
        QTest::newRow("empty") << ""
                               << "" << 0.0f;
        QTest::newRow("negative") << "-3"
                                  << "" << 0.0f;
    }
    void serialPrompt()
    {
        QFETCH(QString, answer);
        QFETCH(QString, label);
        QFETCH(float, serial);
        MainFixture f;
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton); // new QSO: serial 1 of the day
        const QString before = f.ui()->Label2->text();
        const float next = f.main->draft().nextSerial;
        f.ui()->Label2->show();
        f.fake.prompter.inputAnswers << answer;
        QTest::mouseClick(f.ui()->Label2, Qt::LeftButton);
        QCOMPARE(f.fake.prompter.inputPrompts, QStringList{"renumbered QSO : "});
        QCOMPARE(f.fake.prompter.inputTitles, QStringList{"renumbered QSO daily"});
        // The serial is a float in the draft but is proposed as a whole number, "1" here, without
        // decimals.
        QCOMPARE(f.fake.prompter.inputProposals, QStringList{QString::number(qint64(next))});
        if (label.isEmpty()) {
            QCOMPARE(f.ui()->Label2->text(), before);
            QCOMPARE(f.main->draft().qsoSerial, next);
            QCOMPARE(f.main->draft().nextSerial, next);
        } else {
            // An accepted answer renumbers the contact being entered and also the serial kept for
            // the next one.
            QCOMPARE(f.ui()->Label2->text(), label);
            QCOMPARE(f.main->draft().qsoSerial, serial);
            QCOMPARE(f.main->draft().nextSerial, serial);
        }
    }

    // The newest of three contacts has serial 3. Renumbering it to 9 while it is being edited must
    // not make 9 the next serial.
    void serialPromptInUpdateModeChangesOnlyThatContact()
    {
        MainFixture f([](MainFixture& before) { addContacts(before, 3); });
        f.main->logList().RichiamaLog();
        f.pickLine(0);
        QCOMPARE(f.main->draft().qsoSerial, 3);
        // Zeroed so that the proposal of 3 can only come from the loaded contact.
        f.main->draft().nextSerial = 0;
        f.fake.prompter.inputAnswers << QStringLiteral("9");
        f.main->rowDeleter().renumber();
        QCOMPARE(f.fake.prompter.inputProposals, QStringList{"3"});
        QCOMPARE(f.main->draft().qsoSerial, 9);
        // The zero has been replaced by the contact's old serial, 3, and not by the answer, 9.
        QCOMPARE(f.main->draft().nextSerial, 3);
        QCOMPARE(f.ui()->Label2->text(), QStringLiteral("stx nr. 9"));
    }
};
ORVALOG_TEST(TestDelete)

#include "tst_delete.moc"
