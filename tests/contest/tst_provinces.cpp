// The province table, Display_Provincia and the worked-provinces count in the log list.
#include "browse/LogList.h"
#include "browse/Provinces.h"
#include "contest/ProvinceTable.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "entry/EntryForm.h"
#include "entry/EntryModel.h"
#include "ui_FrmMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyleOptionViewItem>
#include <QTest>

// Exercises the table of Italian provinces from the plain functions up to the main window: the
// lookup that turns a code into an entry, the combo box filled from the table, and the count of
// worked provinces shown in the log list. The first slots call free functions. The later ones
// build a MainFixture, whose optional callback stores contacts, settings or a clock time for the
// window to start from, then act on widgets and read back list lines, labels and the draft. The
// slots keep no state in the class, so none depends on another having run.
class TestProvinces : public QObject {
    Q_OBJECT
private slots:
    void table()
    {
        const QStringList t = ProvinceTable();
        QCOMPARE(t.size(), 110);
        QCOMPARE(t.first(), QStringLiteral("AG - Agrigento"));
        QCOMPARE(t.last(), QStringLiteral("VT - Viterbo"));
        QVERIFY(t.contains(QStringLiteral("FC - Forlì-Cesena")));
        QVERIFY(t.contains(QStringLiteral("AQ - L'Aquila")));
        // The order follows the names, not the codes: SP for La Spezia stands directly before AQ
        // for L'Aquila, although AQ sorts first as a code.
        QCOMPARE(t.indexOf(QStringLiteral("SP - La Spezia")) + 1, t.indexOf(QStringLiteral("AQ - L'Aquila")));
        QSet<QString> codes;
        for (const QString& p : t) {
            // Code and name are split by position, so each entry must have two characters, then
            // space, dash, space. For "AG - Agrigento", left(2) is "AG" and mid(2, 3) is " - ".
            QCOMPARE(p.mid(2, 3), QStringLiteral(" - "));
            QVERIFY2(p.at(0).isUpper() && p.at(1).isUpper(), qPrintable(p));
            codes.insert(p.left(2));
        }
        // A set drops duplicates, so 110 codes out of 110 entries proves that no code occurs
        // twice. With a repeated code the lookup by code would have two possible answers.
        QCOMPARE(codes.size(), 110);
    }

    void displayProvincia_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("code") << "AL"
                              << "AL - Alessandria";
        // One entry has its name in lower case. The lookup must return it exactly as the table
        // holds it, since the same text fills the province box.
        QTest::newRow("lower-case name kept") << "MO"
                                              << "MO - modena";
        QTest::newRow("unknown code") << "XX"
                                      << "XX";
        // Codes are matched with their case, so "cn" does not find "CN - Cuneo" and comes back as
        // it was typed.
        QTest::newRow("lower-case code") << "cn"
                                         << "cn";
        // Feeding a result back in changes nothing, so a value that is already expanded can go
        // through the function again without harm.
        QTest::newRow("full text again") << "CN - Cuneo"
                                         << "CN - Cuneo";
        // Only "TO" decides here. The rest of the input is thrown away and replaced by the table's
        // own name.
        QTest::newRow("first two characters only") << "TOrino"
                                                   << "TO - Torino";
        // Input shorter than a code must pass through unchanged, as must the empty text below.
        QTest::newRow("one letter") << "A"
                                    << "A";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("last entry") << "VT"
                                    << "VT - Viterbo";
    }
    void displayProvincia()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(Display_Provincia(in), out);
    }

    void provinceBoxHoldsTheTable()
    {
        MainFixture f;
        QStringList items;
        for (int i = 0; i < f.ui()->Combo3->count(); ++i)
            items << f.ui()->Combo3->itemText(i);
        // Comparing whole lists checks the order as well as the content, and would also catch an
        // extra blank entry at the top of the box.
        QCOMPARE(items, ProvinceTable());
    }

    // Calls the count directly while a new contact is open, and checks both the lines it writes
    // and what it leaves alone in the form, the draft and the list's query.
    void waipCount()
    {
        MainFixture f([](MainFixture& before) {
            const QString t = QStringLiteral("COL_TIME_ON");
            before.addContact({{"COL_CALL", "IQ1AA"}, {t, "2020-12-01 10:00"}, {"COL_CNTY", "CN - Cuneo"}});
            // The second contact with Cuneo must not add a line: provinces are counted once each,
            // not once per contact.
            before.addContact({{"COL_CALL", "IQ1AB"}, {t, "2020-12-02 10:00"}, {"COL_CNTY", "CN - Cuneo"}});
            // A bare code counts as a province and is listed as saved, without being expanded to
            // "TO - Torino".
            before.addContact({{"COL_CALL", "IQ1AC"}, {t, "2020-12-03 10:00"}, {"COL_CNTY", "TO"}});
            before.addContact({{"COL_CALL", "IQ1AD"}, {t, "2020-12-04 10:00"}, {"COL_CNTY", ""}});
            // Two blanks are treated like the empty text, and DL1AA below is stored with no
            // province at all. None of these three contacts may raise the count above 2.
            before.addContact({{"COL_CALL", "IQ1AE"}, {t, "2020-12-04 11:00"}, {"COL_CNTY", "  "}});
            before.addContact({{"COL_CALL", "DL1AA"}, {t, "2020-12-05 10:00"}});
        });
        // A new contact in the form: the list's count line picks no contact, and the right button
        // offers the contacts again while the left one still drops the contact.
        f.main->entry().onCommand3();
        QCOMPARE(f.ui()->Command1->text(), QStringLiteral("save data"));
        f.main->showMapBehindButtons();
        f.main->provinces().CalcolaWaip();
        // The empty text saved for "no province" is no province: neither listed nor counted.
        QCOMPARE(f.listLines(),
                 (QStringList{"CN - Cuneo", "TO", "", "### end of query, nr. 2 italian provinces"}));
        // Lines count from 0: two provinces, an empty separator, then the count line at index 3,
        // which must end up current and selected.
        QCOMPARE(f.currentLine(), 3);
        QVERIFY(f.lineSelected());
        QVERIFY(f.ui()->List1->isVisible());
        QCOMPARE(f.ui()->Command1->text(), QStringLiteral("log view"));
        QCOMPARE(f.ui()->Command3->text(), QStringLiteral("clear"));
        // Moving the selection to the count line must not load anything into the form, so the
        // draft is still the new contact begun above.
        QCOMPARE(f.main->draft().mode, EditMode::Insert);
        // The count leaves no query of its own behind. Otherwise a later refresh of the list would
        // not show the contacts.
        QVERIFY(f.main->logList().query().isEmpty());
        QVERIFY(f.main->logList().query().mode == ListMode::Contacts);
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }

    // The menu entry and a click on Label4 must both lead to the same count.
    void waipFromMenuAndLabel()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact({{"COL_CALL", "IQ1AA"},
                               {"COL_TIME_ON", "2020-12-01 10:00"},
                               {"COL_CNTY", "AL - Alessandria"}});
        });
        f.ui()->mnuWaip_count->trigger();
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 1 italian provinces"));
        // Emptying the list first makes sure the lines checked next come from the click and not
        // from the menu run.
        f.main->logList().model().clear();
        QTest::mouseClick(f.ui()->Label4, Qt::LeftButton);
        QCOMPARE(f.listLines().first(), QStringLiteral("AL - Alessandria"));
    }

    // With nothing to count, the user gets a message and the list stays empty, without a line
    // saying 0 provinces.
    void waipOnLogWithoutProvinces()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact({{"COL_CALL", "DL1AA"}, {"COL_TIME_ON", "2020-12-01 10:00"}});
            before.addContact({{"COL_CALL", "DL1AB"}, {"COL_TIME_ON", "2020-12-01 11:00"}, {"COL_CNTY", ""}});
        });
        f.main->provinces().CalcolaWaip();
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{"no data"});
        QVERIFY(f.listLines().isEmpty());
        // The next refresh is a plain contact list again.
        f.main->logList().RichiamaLog();
        QVERIFY(f.listLines().last().endsWith(QStringLiteral(" QSO")));
    }

    // The count is a look at the log between two contacts: the form keeps the day and time it shows
    // (typed or proposed), and the next contact of the day goes on with the day's serial numbers.
    void waipKeepsTheDayAndItsSerials()
    {
        MainFixture f([](MainFixture& before) {
            before.fake.clock.set(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
            // The stored day equals the clock's day, so the serial 9 is still valid and the next
            // contact of that day gets 10.
            before.settings->write(QStringLiteral("last_day"), QStringLiteral("2020-12-20"));
            before.settings->write(QStringLiteral("last_qso_day"), QStringLiteral("9"));
            before.addContact(
                {{"COL_CALL", "IQ1AA"}, {"COL_TIME_ON", "2020-12-20 10:00"}, {"COL_CNTY", "AL"}});
        });
        Ui::FrmMain* ui = f.ui();
        QCOMPARE(ui->Text1->text(), QStringLiteral("2020-12-20"));
        // The typed time differs from the clock's 14:05, so a count that refreshed the time would
        // be noticed below.
        ui->Text2->setText(QStringLiteral("13:58")); // typed by the operator
        ui->mnuWaip_count->trigger();
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 1 italian provinces"));
        QCOMPARE(ui->Text1->text(), QStringLiteral("2020-12-20"));
        QCOMPARE(ui->Text2->text(), QStringLiteral("13:58"));
        QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));

        QTest::mousePress(ui->Command3, Qt::LeftButton); // new QSO
        QCOMPARE(ui->Label2->text(), QStringLiteral("stx nr. 10"));
        // The 10 continues the stored 9. It cannot come from counting the log, which holds a
        // single contact.
        QCOMPARE(f.main->draft().qsoSerial, 10);
    }

    // Counting while a stored contact is being edited leaves that edit: the form is idle, with the
    // current day and time ready for the next contact.
    void waipWhileEditingLeavesAnIdleForm()
    {
        qint64 key = 0;
        MainFixture f([&](MainFixture& before) {
            // The clock and the stored contact are on different days, so the date in the form
            // tells whether it shows the edited contact or the present.
            before.fake.clock.set(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
            key = before.addContact(
                {{"COL_CALL", "IQ1AA"}, {"COL_TIME_ON", "2020-11-02 10:00"}, {"COL_CNTY", "AL"}});
        });
        Ui::FrmMain* ui = f.ui();
        f.main->logList().RichiamaLog();
        // Picking the line loads the contact into the form and turns the draft to Update, the
        // state the count has to end.
        f.pickLine(0);
        QCOMPARE(f.main->draft().mode, EditMode::Update);
        QCOMPARE(ui->Text1->text(), QStringLiteral("2020-11-02"));
        ui->mnuWaip_count->trigger();
        QCOMPARE(f.main->draft().mode, EditMode::Idle);
        QCOMPARE(ui->Command3->text(), QStringLiteral("new QSO"));
        QCOMPARE(ui->Command1->text(), QStringLiteral("log view"));
        QVERIFY(!ui->Text3->isEnabled());
        QCOMPARE(ui->Text3->text(), QString());
        QCOMPARE(ui->Text1->text(), QStringLiteral("2020-12-20"));
        QCOMPARE(ui->Text2->text(), QStringLiteral("14:05"));
        QVERIFY(key > 0);
    }

    // Passing through the province box, or opening its list and closing it without a choice, leaves
    // the province as it was.
    void provinceKeptWhenPassingThrough_data()
    {
        QTest::addColumn<QString>("province");
        QTest::newRow("an entry of the list") << "TO - Torino";
        QTest::newRow("none") << "";
        QTest::newRow("a typed code") << "cn";
    }
    void provinceKeptWhenPassingThrough()
    {
        QFETCH(QString, province);
        MainFixture f;
        f.main->activateWindow();
        QApplication::setActiveWindow(f.main.get());
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        Ui::FrmMain* ui = f.ui();
        QComboBox* box = ui->Combo3;
        // For "cn" and the empty text findText gives -1, so no entry is selected and the text set
        // on the next line stands alone. For "TO - Torino" both the index and the text are set.
        box->setCurrentIndex(box->findText(province));
        box->setEditText(province);

        // Tab into the box from the country field and on out of it.
        ui->Text11->setFocus(Qt::TabFocusReason);
        // Focus in an editable combo box may be reported on the box or on its line edit, so either
        // counts as being inside.
        const auto inBox = [box] {
            QWidget* w = QApplication::focusWidget();
            return w == box || w == box->lineEdit();
        };
        // The limit of 40 ends the loop when the box cannot be reached by Tab. The check after it
        // then fails with a message instead of the test hanging.
        for (int i = 0; i < 40 && !inBox(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(inBox(), "the Tab chain does not reach the province box");
        QCOMPARE(box->currentText(), province);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->currentText(), province);

        // The list opened and closed with Escape.
        box->setFocus(Qt::TabFocusReason);
        box->showPopup();
        // The popup shows and hides through the event loop, so its state is polled rather than
        // checked once.
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Escape);
        QTRY_VERIFY(!box->view()->isVisible());
        // Focus moves away once more before the text is read, because leaving an editable box is a
        // moment when it may still change its text.
        ui->Text10->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->currentText(), province);
    }

    // Narrow while not in use (the province code shows), its open list wide enough for every name.
    void provinceBoxSizes()
    {
        MainFixture f;
        QComboBox* box = f.ui()->Combo3;
        // Its code shows whole, a province's name does not.
        QVERIFY(box->width() >= box->minimumSizeHint().width());
        QVERIFY(box->width() < box->fontMetrics().horizontalAdvance(QStringLiteral("PC - Piacenza")));
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
        QAbstractItemView* list = box->view();
        // The viewport is the area rows are drawn in, without frame or scroll bar, so this is the
        // width really left for a name.
        const int room = list->viewport()->width();
        for (int i = 0; i < box->count(); ++i) {
            const QModelIndex index = list->model()->index(i, 0);
            QStyleOptionViewItem option;
            option.initFrom(list);
            option.font = list->font();
            option.features |= QStyleOptionViewItem::HasDisplay;
            option.text = box->itemText(i);
            // The delegate reports the width it wants for the row, which includes its own margins
            // and not just the length of the text.
            const int needed = list->itemDelegate()->sizeHint(option, index).width();
            QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 needs %2 px, the list has %3")
                                                    .arg(box->itemText(i))
                                                    .arg(needed)
                                                    .arg(room)));
        }
        box->hidePopup();
    }
};
// The .moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file and not in a header.
ORVALOG_TEST(TestProvinces)

#include "tst_provinces.moc"
