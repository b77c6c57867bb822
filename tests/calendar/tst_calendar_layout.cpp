// The calendar's layout: whole day numbers and header at any font, the ring on its day wherever the
// layout puts it, and the day grid taking the room the window is given.
#include "calendar/FrmCalendar.h"
#include "support/Fakes.h"
#include "support/Readable.h"
#include "support/TestMain.h"
#include "ui_FrmCalendar.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>

namespace {
struct Calendar {
    DesktopFont desktop;
    FakeClock clock;
    QWidget owner;
    QPointer<FrmCalendar> cal;

    explicit Calendar(double fontFactor = 1.0) : desktop(fontFactor)
    {
        // September 2021: the longest month name, 30 days from a Wednesday, the ring on the 29th.
        clock.set(QDateTime(QDate(2021, 9, 29), QTime(12, 0), Qt::UTC));
        cal = new FrmCalendar(clock, &owner);
        cal->show();
    }
    ~Calendar() { delete cal; }

    /// The cells that show less than two digits need.
    QStringList narrowCells() const
    {
        QStringList out;
        for (int i = 0; i < FrmCalendar::CellCount; ++i) {
            QLabel* c = cal->cell(i);
            const int needs = c->fontMetrics().horizontalAdvance(QStringLiteral("30"));
            if (c->width() < needs || c->height() < c->fontMetrics().height())
                out << c->objectName();
        }
        return out;
    }
};
} // namespace

class TestCalendarLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // At the usual font and larger ones (the desktop's, or set on the calendar while it is open):
    // every caption and day number whole, the header inside the window and over the seven columns,
    // the ring around its day, and the columns in the order of the week.
    void readsWhole_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("whileOpen");
        QTest::newRow("usual font") << 1.0 << false;
        QTest::newRow("desktop font x1.5") << 1.5 << false;
        QTest::newRow("desktop font x2") << 2.0 << false;
        QTest::newRow("font x2 set while open") << 2.0 << true;
    }
    void readsWhole()
    {
        QFETCH(double, factor);
        QFETCH(bool, whileOpen);
        Calendar c(whileOpen ? 1.0 : factor);
        FrmCalendar* cal = c.cal;
        const QSize usual(161, 165); // the form's own size
        if (whileOpen)
            enlargeFont(cal, factor);
        QCOMPARE(cal->ui()->lblMESE->font().pointSizeF(), cal->font().pointSizeF());
        const QStringList clipped = clippedCaptions(cal);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        QVERIFY2(c.narrowCells().isEmpty(), qPrintable(c.narrowCells().join(QLatin1Char(' '))));
        if (factor > 1.0) {
            QVERIFY(cal->width() > usual.width());
            QVERIFY(cal->height() > usual.height());
        }

        const QLabel* header = cal->ui()->Label4;
        QVERIFY(header->fontMetrics().horizontalAdvance(header->text()) <= header->width());
        QVERIFY(cal->rect().contains(header->geometry()));
        QVERIFY(header->geometry().right() >= cal->cell(6)->geometry().right());
        // Readable: the header is shrunk by a quarter at most from the cells' font.
        QVERIFY(header->font().pointSizeF() >= 0.75 * cal->cell(0)->font().pointSizeF());
        QVERIFY(cal->cell(0)->font().pointSizeF() >= 8.25 * factor - 0.01);

        for (int i = 0; i + 1 < FrmCalendar::CellCount; ++i) {
            const QRect a = cal->cell(i)->geometry();
            const QRect b = cal->cell(i + 1)->geometry();
            if (i % 7 != 6)
                QVERIFY2(a.right() < b.left() && a.top() == b.top(), qPrintable(cal->cell(i)->objectName()));
            else // a new week: a row lower, with room between the two rows' numbers
                QVERIFY2(b.left() < a.left() && b.top() > a.bottom() + 2,
                         qPrintable(cal->cell(i)->objectName()));
        }
        QCOMPARE(cal->ringCell(), 30); // 29 September 2021, the 30th cell from Monday 30 August
        QVERIFY(cal->ring()->geometry().contains(cal->cell(30)->geometry()));
        QCOMPARE(cal->ring()->pos(), cal->cell(30)->pos() - QPoint(2, 2));
        QVERIFY(cal->rect().contains(cal->cell(36)->geometry()));

        // The month list opens over the calendar with every month name whole.
        QTest::mouseClick(cal->ui()->lblMESE, Qt::LeftButton);
        QListWidget* list = cal->ui()->lstMESI;
        QVERIFY(list->isVisible());
        QVERIFY(cal->ui()->pctCAL->rect().contains(list->geometry()));
        QVERIFY(list->viewport()->width() >= list->sizeHintForColumn(0));
    }

    // Given more room, the day grid spreads over it and the month label widens; the year label and
    // the header line keep their height, and the ring follows its day.
    void daysTakeTheRoom()
    {
        Calendar c;
        FrmCalendar* cal = c.cal;
        const QRect sunday = cal->cell(6)->geometry();
        const QRect last = cal->cell(36)->geometry();
        const int month = cal->ui()->lblMESE->width();
        const int year = cal->ui()->lblANNO->width();
        const int title = cal->ui()->lblMESE->height();
        cal->resize(cal->width() + 140, cal->height() + 120);
        QTRY_VERIFY(cal->cell(6)->x() > sunday.x() + 100);
        QVERIFY(cal->cell(36)->y() > last.y() + 80);
        QCOMPARE(cal->cell(0)->pos(), QPoint(4, 48));
        QVERIFY(cal->ui()->lblMESE->width() > month + 100);
        QCOMPARE(cal->ui()->lblANNO->width(), year);
        QCOMPARE(cal->ui()->lblMESE->height(), title);
        QCOMPARE(cal->ring()->pos(), cal->cell(30)->pos() - QPoint(2, 2));
    }
};
ORVALOG_TEST(TestCalendarLayout)

#include "tst_calendar_layout.moc"
