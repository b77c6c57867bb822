#pragma once
#include <QObject>
#include <QPointer>

class FrmMain;
class FrmCalendar;

/// Opens the calendar under the main window's date field, one calendar at a time.
class CalendarOpener : public QObject {
    Q_OBJECT
public:
    explicit CalendarOpener(FrmMain& main);
    ~CalendarOpener() override;
    /// Shows a new calendar on today's month, or brings the one already open to the front.
    void open();
    /// The calendar now open, or null.
    FrmCalendar* window() const;

private:
    FrmMain& m;
    QPointer<FrmCalendar> m_window;
};
