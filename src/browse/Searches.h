#pragma once
#include "browse/DateRange.h"
#include "core/LogbookRows.h"

#include <QObject>
#include <QString>
#include <optional>

class LogList;
class QAction;
class QLineEdit;
class QListView;
struct ViewServices;
namespace Setting {
struct Text;
}

/// The "&Search" pop-up's entries, the date-range prompt ImpostaDate, and the double click on a
/// line of the log list. They only build a statement (with its bound values) for the log list.
class Searches : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QAction* mnuSearch_for_CALL;
        QAction* mnuSearch_for_NAME;
        QAction* mnuSearch_for_LOCATOR;
        QAction* mnuSearch_for_DATE;
        QAction* mnuSearch_fo_MODE;
        QAction* mnuSearch_for_MODE_and_DATE;
        QListView* List1;
        QLineEdit* Text3; // the call in the form, which a double click on a province line may search
    };
    Searches(const Widgets& widgets, ViewServices& services, LogList& list);
    /// Asks the first and last day of a range, kept as dateRange(); none when either
    /// prompt is cancelled, and the callers then go no further.
    std::optional<DateRange> ImpostaDate();
    /// The range of days last given at the date prompts; none when they were cancelled.
    std::optional<DateRange>& dateRange() { return m_range; }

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
    QString askText(const QString& prompt, const Setting::Text& key);
    void setContainsQuery(const QString& column, const QString& text);
    /// The condition of a search for the calls containing `call`, with the progress of the call
    /// index's first build shown.
    LogbookCondition callContains(const QString& call);

    Widgets m_w;
    ViewServices& m_s;
    LogList& m_list;
    std::optional<DateRange> m_range;
};
