#pragma once
// The perpetual calendar: one month under a Monday-first header, month and year pickers (1500-2500),
// and a click on a day that hands it over as "YYYY-MM-DD" (picked) and closes the window.
// From the keyboard: the arrows move the ring by a day or a week, Page Up/Down by a month (with Ctrl
// by a year), Home/End to the month's ends; Return picks the ringed day, Escape closes unchanged.
#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class FrmCalendar;
}
class Clock;
class QLabel;

class FrmCalendar : public QWidget {
    Q_OBJECT
public:
    /// `clock` gives today (UTC). The window deletes itself when it closes.
    FrmCalendar(const Clock& clock, QWidget* parent);
    ~FrmCalendar() override;

    Ui::FrmCalendar* ui() const { return m_ui.get(); }

    /// Today's UTC year, month and day, then the grid.
    void GoToToday();
    /// Fills the 37 cells with the days of the chosen month and moves the ring onto `giorno`.
    void DrawMonth();

    int year() const;
    int month() const; // 1..12
    int giorno() const { return m_giorno; }
    void setMonth(int month);
    void setYear(int year);
    /// Day cell `G_<index>`, 0..36.
    QLabel* cell(int index) const;
    /// The ring around the selected day.
    QWidget* ring() const { return m_ring; }
    /// The index of the cell the ring stands on.
    int ringCell() const { return m_ringCell; }
    /// The day the ring stands on (a day kept from a longer month counts as the month's last).
    QDate ringDate() const;
    /// Shows the month of `day` with the ring on it; a day outside 1500-2500 goes to the nearest end.
    void goTo(QDate day);

    static constexpr int CellCount = 37;

Q_SIGNALS:
    /// A day was picked, as "YYYY-MM-DD"; the calendar closes after it.
    void picked(const QString& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void cellClicked(int index);
    /// Hands `day` over (picked).
    void writeDate(QDate day);
    void moveRing(int index);
    /// The cells' and the header's fonts and the cells' size, from the window's font.
    void applyFonts();
    /// The month list over the calendar's right side.
    void placeMonthList();

    /// The point size of the desktop font the calendar's 8.25-point cells were drawn beside.
    static constexpr qreal kUsualPointSize = 9.0;
    /// The form's distance from one row of days to the next, in twips; the last row's is its height.
    static constexpr int kRowPitch[] = {240, 240, 300, 300, 300, 195};

    std::unique_ptr<Ui::FrmCalendar> m_ui;
    const Clock& m_clock;
    QWidget* m_ring = nullptr;
    QLabel* m_cells[CellCount] = {};
    int m_giorno = 1;
    int m_ringCell = 0;
    bool m_noPass = false;
};
