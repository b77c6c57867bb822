/*
 * Keeps one calendar window at a time: the guarded pointer turns null once the window is
 * destroyed, so open() can tell a calendar still there from one already gone, and place a new one
 * next to the date field.
 */
#include "calendar/CalendarOpener.h"

#include "calendar/FrmCalendar.h"

#include <QLineEdit>
#include <QScreen>
#include <QWidget>

CalendarOpener::CalendarOpener(QLineEdit* dateField, const Clock& clock, QWidget* window)
    : QObject(nullptr), m_dateField(dateField), m_clock(clock), m_owner(window)
{
}

CalendarOpener::~CalendarOpener() = default;

FrmCalendar* CalendarOpener::window() const
{
    return m_window;
}

void CalendarOpener::open()
{
    if (m_window) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    QLineEdit* dateField = m_dateField;
    m_window = new FrmCalendar(dateField, m_clock, m_owner);

    // Just under the date field, kept on the screen when the window stands near its bottom edge.
    QPoint at = dateField->mapToGlobal(QPoint(0, dateField->height()));
    if (const QScreen* screen = m_owner->screen()) {
        const QRect avail = screen->availableGeometry();
        // No room below: the calendar goes above the field, its lower edge meeting the field's
        // top.
        if (at.y() + m_window->height() > avail.bottom())
            at.setY(dateField->mapToGlobal(QPoint(0, 0)).y() - m_window->height());
        // The inner qMax keeps qBound's limits in order when the calendar is wider than the
        // screen; the left edge then wins.
        at.setX(qBound(avail.left(), at.x(), qMax(avail.left(), avail.right() - m_window->width())));
        at.setY(qMax(avail.top(), at.y()));
    }
    m_window->move(at);
    m_window->show();
    m_window->raise();
}
