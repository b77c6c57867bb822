// The perpetual calendar on its own: the month grid, the ring, the year bar and the day click.
#include "calendar/CalendarOpener.h"
#include "calendar/FrmCalendar.h"
#include "entry/EntryDriver.h"
#include "entry/EntryModel.h"
#include "support/Fakes.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"
#include "ui_FrmCalendar.h"
#include "ui_FrmMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

// A calendar on a bare owner, with a clock the test sets and a plain line edit wired to its
// signal. The text of that edit is how a test sees which day was picked, or that none was.
struct CalendarFixture {
    FakeClock clock;
    QWidget owner;
    QLineEdit* dateField = new QLineEdit(&owner);
    // Becomes null when the calendar is deleted, which is how the tests see that it has closed.
    QPointer<FrmCalendar> cal;

    explicit CalendarFixture(const QDateTime& utcNow)
    {
        clock.set(utcNow);
        // A date known beforehand, so a click that must write nothing can be told from one that
        // writes.
        dateField->setText(QStringLiteral("2020-12-20"));
        cal = new FrmCalendar(clock, &owner);
        QObject::connect(cal, &FrmCalendar::picked, dateField, &QLineEdit::setText);
        cal->show();
    }
    // Runs before the members are destroyed, so the calendar goes ahead of its clock and its
    // owner. If it has already closed and been deleted, the pointer is null and the delete does
    // nothing.
    ~CalendarFixture() { delete cal; }

    QStringList cellTexts() const
    {
        QStringList out;
        for (int i = 0; i < FrmCalendar::CellCount; ++i)
            out << cal->cell(i)->text();
        return out;
    }
};

// Noon unless told otherwise, well away from a change of date.
QDateTime utc(int y, int mo, int d, int h = 12)
{
    return QDateTime(QDate(y, mo, d), QTime(h, 0), Qt::UTC);
}

// The name comes from the system's locale, so the tests hold in whatever language the desktop has.
// Many languages write months in lower case, hence the capital. The standalone form is the one for
// a name with no day beside it.
QString capitalisedMonth(int month)
{
    QString name = QLocale::system().standaloneMonthName(month, QLocale::LongFormat);
    name[0] = name[0].toUpper();
    return name;
}

} // namespace

// Drives the calendar by itself, without the main window or the opener. The column of a month's
// first day, with Monday as 0, is its offset, and day d sits in cell offset + d - 1; the cell
// numbers below follow from that.
class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    void layout()
    {
        CalendarFixture f(utc(2020, 12, 20));
        QCOMPARE(f.cal->windowTitle(), QStringLiteral("Cal. Perpetuo"));
        QVERIFY(f.cal->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(f.cal->ui()->Label4->text(), QStringLiteral("lun  mar  mer  gio  ven  sab  dom"));
        // The whole header shows, "dom" included, whatever font the desktop has.
        const QLabel* header = f.cal->ui()->Label4;
        // Measured with the font in use, so a wide desktop font that would cut the header short
        // fails here.
        QVERIFY(header->fontMetrics().horizontalAdvance(header->text()) <= header->width());
        QVERIFY(header->geometry().right() < f.cal->width());
        QCOMPARE(f.cal->ui()->VScroll1->minimum(), 1500);
        QCOMPARE(f.cal->ui()->VScroll1->maximum(), 2500);
        QCOMPARE(f.cal->ui()->lstMESI->count(), 12);
        for (int m = 1; m <= 12; ++m) {
            const QString name = f.cal->ui()->lstMESI->item(m - 1)->text();
            QCOMPARE(name, capitalisedMonth(m));
            QVERIFY(name.at(0).isUpper());
        }
        QVERIFY(!f.cal->ui()->lstMESI->isVisible());
        // Cell i sits in column i mod 7 and row i div 7; the last row holds G_35 and G_36 only.
        QCOMPARE(f.cal->cell(0)->pos(), QPoint(4, 48));
        // One column is 24 pixels and the first row step 16: from (4, 48) that gives (28, 64).
        QCOMPARE(f.cal->cell(8)->pos(), QPoint(28, 64));
        // Column 1 again, so x is 28. The row is the sixth, and even steps of 16 would put it at
        // 128: the rows are not evenly spaced, and y cannot be worked out from the first step.
        QCOMPARE(f.cal->cell(36)->pos(), QPoint(28, 140));
        QVERIFY(f.cal->cell(36)->x() < f.cal->cell(6)->x());
    }

    // At 23:00 UTC it is already the 21st in zones to the east. The calendar must open on the 20th
    // there too, as its day is that of UTC.
    void openedOnToday()
    {
        CalendarFixture f(utc(2020, 12, 20, 23));
        QCOMPARE(f.cal->year(), 2020);
        QCOMPARE(f.cal->month(), 12);
        QCOMPARE(f.cal->ui()->lblANNO->text(), QStringLiteral("2020"));
        QCOMPARE(f.cal->ui()->lblMESE->text(), capitalisedMonth(12));
        QCOMPARE(f.cal->giorno(), 20);
        // 1 December 2020 is a Tuesday: second column.
        QCOMPARE(f.cal->cell(1)->text(), QStringLiteral("1"));
        QCOMPARE(f.cal->cell(0)->text(), QString());
        QCOMPARE(f.cal->cell(31)->text(), QStringLiteral("31"));
        // The offset is 1, so day 20 sits in cell 1 + 20 - 1 = 20.
        QCOMPARE(f.cal->ringCell(), 20);
        // The ring starts two pixels above and left of its cell, so as to go round the number.
        QCOMPARE(f.cal->ring()->pos(), f.cal->cell(20)->pos() - QPoint(2, 2));
        // The pointer changes over a cell with a day and not over an empty one.
        QVERIFY(f.cal->cell(20)->cursor().shape() != f.cal->cell(0)->cursor().shape());
    }

    void months_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        // The column of the first day, Monday being 0 and Sunday 6.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("days");
        QTest::newRow("December 2020") << 2020 << 12 << 1 << 31;
        // The fullest case: offset 6 and 31 days put the last day in cell 36, the last one checked
        // by the layout test.
        QTest::newRow("March 2020 begins on Sunday") << 2020 << 3 << 6 << 31;
        QTest::newRow("February 2023") << 2023 << 2 << 2 << 28;
        QTest::newRow("February 2024") << 2024 << 2 << 3 << 29;
        // The Gregorian rule runs back over the whole range: 1500 divides by 100 but not by 400,
        // so February has 28 days, where the Julian calendar gave it 29. The same holds for 2500.
        QTest::newRow("February 1500") << 1500 << 2 << 3 << 28;
        QTest::newRow("February 2500") << 2500 << 2 << 0 << 28;
    }
    void months()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, offset);
        QFETCH(int, days);
        CalendarFixture f(utc(2021, 6, 1));
        f.cal->setYear(year);
        f.cal->setMonth(month);
        QStringList expected;
        for (int i = 0; i < FrmCalendar::CellCount; ++i) {
            // The day a cell would hold, worked back from its number. For March 2020 cell 6 gives
            // 1, and cell 5 gives 0, which is no day and stays empty. The empty cells are compared
            // too, so a number left over from June 2021 would show.
            const int d = i - offset + 1;
            expected << (d >= 1 && d <= days ? QString::number(d) : QString());
        }
        QCOMPARE(f.cellTexts(), expected);
        QCOMPARE(f.cal->ui()->lblMESE->text(), capitalisedMonth(month));
    }

    // A change of month by setMonth leaves the day as it is, even where the month has no such day.
    // April 2021 has offset 3, so a 31st would sit in cell 33: the ring goes there, round an empty
    // cell. Moving by keys differs, and keysOnAShortMonth covers that.
    void ringKeepsDayPastMonthEnd()
    {
        CalendarFixture f(utc(2021, 1, 31));
        QCOMPARE(f.cal->giorno(), 31);
        f.cal->setMonth(4); // April 2021: Thursday first, 30 days
        QCOMPARE(f.cal->cell(32)->text(), QStringLiteral("30"));
        QCOMPARE(f.cal->ringCell(), 33);
        QCOMPARE(f.cal->cell(33)->text(), QString());
        QCOMPARE(f.cal->giorno(), 31);
    }

    void yearBar()
    {
        CalendarFixture f(utc(2020, 12, 20));
        QScrollBar* bar = f.cal->ui()->VScroll1;
        // The upper arrow raises the year, as the operator sees it.
        QStyleOptionSlider opt;
        // The bar's own method for filling this option is protected, so the fields that place the
        // arrows are copied by hand.
        opt.initFrom(bar);
        opt.subControls = QStyle::SC_All;
        opt.orientation = Qt::Vertical;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.upsideDown = bar->invertedAppearance();
        const QRect up =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, bar);
        // Guards the click: without a valid rectangle its centre would be no point on the arrow.
        QVERIFY(up.isValid());
        QTest::mouseClick(bar, Qt::LeftButton, {}, up.center());
        QCOMPARE(f.cal->year(), 2021);
        QCOMPARE(f.cal->ui()->lblANNO->text(), QStringLiteral("2021"));
        QCOMPARE(f.cal->cell(2)->text(), QStringLiteral("1"));    // 1 December 2021 is a Wednesday
        // Add lowers the year and Sub raises it, the reverse of a bar's usual sense. A change to
        // the bar must keep the actions and the arrows in step.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the lower arrow
        QCOMPARE(f.cal->year(), 2020);

        f.cal->setYear(2500);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(f.cal->year(), 2500);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(f.cal->year(), 2499);
        // A year out of range is brought to the nearest end, not refused: 1400 gives 1500.
        f.cal->setYear(1400);
        QCOMPARE(f.cal->year(), 1500);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(f.cal->year(), 1500);

        // The year label brings the current year back.
        QTest::mouseClick(f.cal->ui()->lblANNO, Qt::LeftButton);
        QCOMPARE(f.cal->year(), 2020);
    }

    // The month label opens the list and closes it again; choosing a month closes it as well.
    void monthList()
    {
        CalendarFixture f(utc(2020, 12, 20));
        QListWidget* list = f.cal->ui()->lstMESI;
        QTest::mouseClick(f.cal->ui()->lblMESE, Qt::LeftButton);
        QVERIFY(list->isVisible());
        QTest::mouseClick(f.cal->ui()->lblMESE, Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QTest::mouseClick(f.cal->ui()->lblMESE, Qt::LeftButton);
        // The list draws its items on the viewport, and visualItemRect is in its coordinates, so
        // the click goes there and not to the list. Items count from 0, so item 2 is March.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QVERIFY(!list->isVisible());
        QCOMPARE(f.cal->month(), 3);
        QCOMPARE(f.cal->ui()->lblMESE->text(), capitalisedMonth(3));
        QCOMPARE(f.cal->cell(6)->text(), QStringLiteral("1")); // March 2020
    }

    void clickOnDay()
    {
        CalendarFixture f(utc(2021, 3, 20));
        QCOMPARE(f.cal->cell(4)->text(), QStringLiteral("5")); // March 2021 begins on Monday
        QTest::mouseClick(f.cal->cell(4), Qt::LeftButton);
        QCOMPARE(f.dateField->text(), QStringLiteral("2021-03-05"));
        // Waits while the event loop runs, so a calendar that deletes itself a little later also
        // passes.
        QTRY_VERIFY(f.cal.isNull());
    }

    // March 2021 fills cells 0 to 30, so cell 35 has no day. A click there closes the calendar and
    // leaves the date as it was.
    void clickOnEmptyCell()
    {
        CalendarFixture f(utc(2021, 3, 20));
        QCOMPARE(f.cal->cell(35)->text(), QString());
        QTest::mouseClick(f.cal->cell(35), Qt::LeftButton);
        QCOMPARE(f.dateField->text(), QStringLiteral("2020-12-20"));
        QTRY_VERIFY(f.cal.isNull());
    }

    // The date written is made of the year and month shown and the cell clicked; today's day, 20,
    // has no part in it.
    void otherYearWritten()
    {
        CalendarFixture f(utc(2021, 3, 20));
        f.cal->setYear(1999);
        f.cal->setMonth(2); // February 1999 begins on Monday
        QTest::mouseClick(f.cal->cell(27), Qt::LeftButton);
        QCOMPARE(f.dateField->text(), QStringLiteral("1999-02-28"));
    }
};
ORVALOG_TEST(TestCalendar)

class TestCalendarOpener : public QObject {
    Q_OBJECT
private slots:
    void opensUnderTheDateFieldOnce()
    {
        MainFixture f;
        QLineEdit* date = f.ui()->Text1;
        QTest::mouseClick(date, Qt::LeftButton);
        QPointer<FrmCalendar> first = f.main->calendar().window();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        // Under the date field, or over it when the screen ends below the field.
        const QPoint under = date->mapToGlobal(QPoint(0, date->height()));
        const QRect screen = f.main->screen()->availableGeometry();
        // Works out from the real screen which of the two places is right, so the test holds on a
        // low screen as well. When placed over the field, the calendar's lower edge meets the
        // field's upper one.
        if (under.y() + first->height() <= screen.bottom())
            QCOMPARE(first->pos(), under);
        else
            QCOMPARE(first->y() + first->height(), date->mapToGlobal(QPoint(0, 0)).y());
        QVERIFY(screen.contains(first->geometry()));
        // A second click brings the same calendar to the front.
        f.main->calendar().open();
        QCOMPARE(f.main->calendar().window(), first.data());
        // Counts the children too, since a second calendar could exist without being the one the
        // opener returns.
        QCOMPARE(f.main->findChildren<FrmCalendar*>().size(), 1);

        // The ring is on today by the fixture's clock, so this click writes that date.
        QTest::mouseClick(first->cell(first->ringCell()), Qt::LeftButton);
        QCOMPARE(date->text(), QStringLiteral("2020-12-20"));
        QTRY_VERIFY(!f.main->calendar().window());
        // Each opening starts again from today.
        f.fake.clock.set(QDateTime(QDate(2021, 3, 5), QTime(8, 0), Qt::UTC));
        f.main->calendar().open();
        QCOMPARE(f.main->calendar().window()->month(), 3);
        QCOMPARE(f.main->calendar().window()->giorno(), 5);
        // March 2021 has offset 0, so cell 10 is the 11th.
        QTest::mouseClick(f.main->calendar().window()->cell(10), Qt::LeftButton);
        QCOMPARE(date->text(), QStringLiteral("2021-03-11"));
    }

    // From the keyboard alone: F4 (or Alt+Down) in the date field opens the calendar with the keys;
    // Escape closes it with the date unchanged; the arrows, Page Up/Down and Home/End move the ring,
    // across months and years, and Return writes the ringed day. The focus comes back to the field.
    void pickedFromTheKeyboard_data()
    {
        QTest::addColumn<QList<int>>("keys"); // Qt::Key values; a negative one is with Ctrl
        QTest::addColumn<QString>("written"); // the date field afterwards ("" : unchanged)
        // A braced list cannot be streamed into a row as it is; this turns it into the type of the
        // column.
        const auto keys = [](std::initializer_list<int> k) { return QList<int>(k); };
        QTest::newRow("Escape") << keys({Qt::Key_Escape}) << "";
        QTest::newRow("Return on today") << keys({Qt::Key_Return}) << "2020-12-20";
        QTest::newRow("a day on") << keys({Qt::Key_Right, Qt::Key_Return}) << "2020-12-21";
        // 20 + 7 - 1 = 26. The last key is the keypad's Enter, which must act as Return does.
        QTest::newRow("a week on, a day back")
            << keys({Qt::Key_Down, Qt::Key_Left, Qt::Key_Enter}) << "2020-12-26";
        // Two weeks on from 20 December is the 34th, that is 3 January.
        QTest::newRow("into the next year")
            << keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) << "2021-01-03";
        QTest::newRow("a week back") << keys({Qt::Key_Up, Qt::Key_Return}) << "2020-12-13";
        QTest::newRow("a month back") << keys({Qt::Key_PageUp, Qt::Key_Return}) << "2020-11-20";
        QTest::newRow("a year on") << keys({-Qt::Key_PageDown, Qt::Key_Return}) << "2021-12-20";
        // Home goes to 1 December, and one day back from there crosses into November.
        QTest::newRow("month's first day")
            << keys({Qt::Key_Home, Qt::Key_Left, Qt::Key_Return}) << "2020-11-30";
        QTest::newRow("month's last day") << keys({Qt::Key_End, Qt::Key_Return}) << "2020-12-31";
        QTest::newRow("moved, then Escape") << keys({Qt::Key_Right, Qt::Key_Escape}) << "";
    }
    void pickedFromTheKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, written);
        MainFixture f;
        f.main->activateWindow();
        QApplication::setActiveWindow(f.main.get());
        // Focus works only in an active window; without this wait the focus checks below would
        // depend on the desktop.
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        QLineEdit* date = f.ui()->Text1;
        // A day before today by the clock. So "unchanged" and "today" read differently, and the
        // rows show that the ring starts from the clock and not from the field.
        date->setText(QStringLiteral("2020-12-19"));
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClick(date, Qt::Key_F4);
        QPointer<FrmCalendar> cal = f.main->calendar().window();
        QVERIFY(cal);
        QTRY_VERIFY(cal->hasFocus());
        for (const int k : keys) {
            // The calendar must still be open before each key: the last one closes it, and none
            // before that may.
            QVERIFY(cal);
            // Sent to whichever widget has the focus and not to the calendar by name, so the keys
            // take the way an operator's would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(qAbs(k)),
                            k < 0 ? Qt::ControlModifier : Qt::NoModifier);
        }
        QTRY_VERIFY(cal.isNull());
        QCOMPARE(date->text(), written.isEmpty() ? QStringLiteral("2020-12-19") : written);
        QTRY_VERIFY(date->hasFocus());
        // Nothing else in the window moved: the contact form stays idle.
        QCOMPARE(f.ui()->Command3->text(), QStringLiteral("new QSO"));
    }

    // Alt+Down opens it too; the ring moves with the keys on a month that runs short of the day.
    void keysOnAShortMonth()
    {
        MainFixture f;
        f.fake.clock.set(QDateTime(QDate(2021, 1, 31), QTime(8, 0), Qt::UTC));
        QLineEdit* date = f.ui()->Text1;
        QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
        FrmCalendar* cal = f.main->calendar().window();
        QVERIFY(cal);
        // The ring was on the 31st. By key the day is brought back to the last one of the month,
        // 28, so Return would have a real date to write; setMonth by itself keeps 31.
        QTest::keyClick(cal, Qt::Key_PageDown); // February 2021 has 28 days
        QCOMPARE(cal->month(), 2);
        QCOMPARE(cal->ringDate(), QDate(2021, 2, 28));
        QCOMPARE(cal->cell(cal->ringCell())->text(), QStringLiteral("28"));
        QTest::keyClick(cal, Qt::Key_Right);
        QCOMPARE(cal->ringDate(), QDate(2021, 3, 1));
        QCOMPARE(cal->ui()->lblMESE->text(), capitalisedMonth(3));
        // The year bar's ends hold from the keyboard too.
        cal->goTo(QDate(2500, 12, 31));
        // The next day would be in 2501, beyond the end of the bar, so the ring stays and Return
        // still writes a date within range.
        QTest::keyClick(cal, Qt::Key_Right);
        QCOMPARE(cal->ringDate(), QDate(2500, 12, 31));
        QTest::keyClick(cal, Qt::Key_Return);
        QCOMPARE(date->text(), QStringLiteral("2500-12-31"));
    }

    // The calendar writes no field: the day picked is handed over, and the date field shows it
    // only as the contact's date, which the window sets from it.
    void pickIsHandedOverNotWritten()
    {
        // The opener stands alone here, with nothing connected that sets the field, so a change of
        // the field could come only from the calendar or the opener. The clock is declared first
        // and so outlives both.
        FakeClock clock;
        clock.set(utc(2020, 12, 20));
        QWidget owner;
        auto* date = new QLineEdit(&owner);
        date->setText(QStringLiteral("2020-12-01"));
        owner.show();
        CalendarOpener opener(date, clock, &owner);
        // In place before the calendar opens, since a spy records only what is sent after it is
        // made.
        QSignalSpy picked(&opener, &CalendarOpener::datePicked);
        opener.open();
        QPointer<FrmCalendar> cal = opener.window();
        QVERIFY(cal);
        QTest::keyClick(cal, Qt::Key_Right);
        QTest::keyClick(cal, Qt::Key_Return);
        QTRY_VERIFY(cal.isNull());
        QCOMPARE(picked.size(), 1);
        // The date travels as text, year first, in the form the field uses. The field keeps the
        // 1st, which is neither today nor the day picked.
        QCOMPARE(picked.first().first().toString(), QStringLiteral("2020-12-21"));
        QCOMPARE(date->text(), QStringLiteral("2020-12-01"));
    }

    // A day picked for a new contact is the contact's: the model holds it, and the saved row has it.
    void pickedDayIsTheSavedContacts()
    {
        using namespace entrydriver;
        MainFixture f;
        activate(f);
        startContact(f, QStringLiteral("QQ1AB"), QStringLiteral("JN45AB"));
        QLineEdit* date = f.ui()->Text1;
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClick(date, Qt::Key_F4);
        QPointer<FrmCalendar> cal = f.main->calendar().window();
        QVERIFY(cal);
        QTRY_VERIFY(cal->hasFocus());
        QTest::keyClick(cal, Qt::Key_Up); // a week back
        QTest::keyClick(cal, Qt::Key_Return);
        QTRY_VERIFY(cal.isNull());
        // Checked before the save, so a failure tells whether the pick missed the model or the
        // save missed the date.
        QCOMPARE(f.main->model().text(EntryModel::Field::Date), QStringLiteral("2020-12-13"));
        QCOMPARE(date->text(), QStringLiteral("2020-12-13"));
        saveData(f);
        // A message from the prompter would mean the save was questioned; its text goes into the
        // failure.
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        const LogbookResult rows = f.contacts();
        QCOMPARE(rows.size(), 1);
        // The column holds date and time together; the first ten characters are the date.
        QCOMPARE(rows.first().text(QStringLiteral("COL_time_on")).left(10), QStringLiteral("2020-12-13"));
    }
};
// Both test classes are defined in this source and not in a header, so the moc output included
// below is what gives them their slots and signals at run time.
ORVALOG_TEST(TestCalendarOpener)

#include "tst_calendar.moc"
