#pragma once
#include <QLineEdit>
#include <QObject>
#include <QPointer>

class Clock;
class FrmCalendar;
class QWidget;

/// Opens the calendar under the main window's date field, one calendar at a time: by a click into
/// the field (the entry form's), or by F4 or Alt+Down in it. The calendar takes the keys while open;
/// when it closes the focus comes back to the date field. A day picked is handed over (datePicked):
/// the field shows the contact's date, which the window sets from it.
class CalendarOpener : public QObject {
    Q_OBJECT
public:
    /// The calendar opens under `dateField`; it is a window of its own above `window`.
    CalendarOpener(QLineEdit* dateField, const Clock& clock, QWidget* window);
    ~CalendarOpener() override;
    /// Shows a new calendar on today's month, or brings the one already open to the front.
    void open();
    /// The calendar now open, or null.
    FrmCalendar* window() const;

Q_SIGNALS:
    /// A day was picked in the calendar, as "YYYY-MM-DD".
    void datePicked(const QString& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> m_dateField;
    const Clock& m_clock;
    QWidget* m_owner;
    QPointer<FrmCalendar> m_window;
};
