/*
 * Opens a calendar window at a date field, one at a time, and passes on the day picked in it. An
 * event filter on the field catches the keys; open() can also be called directly. Field and
 * calendar are held by QPointer, which turns null when they are destroyed.
 */
#include "calendar/CalendarOpener.h"

#include "calendar/FrmCalendar.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

CalendarOpener::CalendarOpener(QLineEdit* dateField, const Clock& clock, QWidget* window)
    : QObject(nullptr), m_dateField(dateField), m_clock(clock), m_owner(window)
{
    m_dateField->installEventFilter(this);
    m_dateField->setToolTip(tr("F4 or Alt+Down: calendar"));
}

bool CalendarOpener::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dateField && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys of the number pad carry this modifier, which would spoil the exact comparisons
        // below.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_F4 && mods == Qt::NoModifier) ||
            (key->key() == Qt::Key_Down && mods == Qt::AltModifier)) {
            open();
            // Keeps the key from the field itself.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

CalendarOpener::~CalendarOpener() = default;

FrmCalendar* CalendarOpener::window() const
{
    return m_window;
}

void CalendarOpener::open()
{
    // The calendar deletes itself on closing, so a null pointer means that none is open.
    if (m_window) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    QLineEdit* dateField = m_dateField;
    m_window = new FrmCalendar(m_clock, m_owner);
    connect(m_window, &FrmCalendar::picked, this, &CalendarOpener::datePicked);

    // Just under the date field, kept on the screen when the window stands near its bottom edge.
    QPoint at = dateField->mapToGlobal(QPoint(0, dateField->height()));
    if (const QScreen* screen = m_owner->screen()) {
        const QRect avail = screen->availableGeometry();
        // With the field from 1000 to 1024, a calendar 200 high and the screen ending at 1079,
        // 1224 is too low, so it opens at 800.
        if (at.y() + m_window->height() > avail.bottom())
            at.setY(dateField->mapToGlobal(QPoint(0, 0)).y() - m_window->height());
        // The inner qMax keeps the upper bound from falling below the lower when the calendar is
        // wider than the screen.
        at.setX(qBound(avail.left(), at.x(), qMax(avail.left(), avail.right() - m_window->width())));
        at.setY(qMax(avail.top(), at.y()));
    }
    m_window->move(at);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_window->setFocus(Qt::ActiveWindowFocusReason);
    // Back to the date field when the calendar closes, with or without a pick.
    connect(m_window, &QObject::destroyed, this, [this] {
        if (!m_dateField)
            return;
        m_dateField->window()->activateWindow();
        m_dateField->setFocus(Qt::OtherFocusReason);
    });
}
