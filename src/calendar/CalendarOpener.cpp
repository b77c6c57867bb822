#include "calendar/CalendarOpener.h"

#include "app/FrmMain.h"
#include "calendar/FrmCalendar.h"
#include "ui_FrmMain.h"

#include <QLineEdit>
#include <QScreen>

CalendarOpener::CalendarOpener(FrmMain& main) : QObject(nullptr), m(main) {}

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
    QLineEdit* dateField = m.ui()->Text1;
    m_window = new FrmCalendar(dateField, *m.platform().clock, &m);

    // Just under the date field, kept on the screen when the window stands near its bottom edge.
    QPoint at = dateField->mapToGlobal(QPoint(0, dateField->height()));
    if (const QScreen* screen = m.screen()) {
        const QRect avail = screen->availableGeometry();
        if (at.y() + m_window->height() > avail.bottom())
            at.setY(dateField->mapToGlobal(QPoint(0, 0)).y() - m_window->height());
        at.setX(qBound(avail.left(), at.x(), qMax(avail.left(), avail.right() - m_window->width())));
        at.setY(qMax(avail.top(), at.y()));
    }
    m_window->move(at);
    m_window->show();
    m_window->raise();
}
