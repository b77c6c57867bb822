#pragma once
#include "browse/DateRange.h"

#include <QObject>
#include <QString>
#include <optional>

class FrmMain;

/// The "&Search" pop-up's entries, the date-range prompt ImpostaDate, and the double click on a
/// line of the log list. They only build a statement (with its bound values) for the log list.
class Searches : public QObject {
    Q_OBJECT
public:
    explicit Searches(FrmMain& main);
    /// Asks the first and last day of a range, kept as the window's dateRange; none when either
    /// prompt is cancelled, and the callers then go no further.
    std::optional<DateRange> ImpostaDate();

    void searchForCall();
    void searchForName();
    void searchForLocator();
    void searchForDate();
    void searchForMode();
    void searchForModeAndDate();
    /// The double click on a line of List1.
    void onDoubleClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// One prompt of ImpostaDate: the date given, or none when cancelled.
    std::optional<QDate> askDate(const QString& prompt);
    /// A text prompt proposing the remembered text of `key`: the answer upper-cased, and
    /// remembered when not empty.
    QString askText(const QString& prompt, const QString& key);
    void setContainsQuery(const QString& column, const QString& text);

    FrmMain& m;
};
