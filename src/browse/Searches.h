#pragma once
#include <QDate>
#include <QObject>
#include <QString>

class FrmMain;

/// The "&Search" pop-up's entries, the date-range prompt ImpostaDate, and the double click on a
/// line of the log list. They only build a statement (with its bound values) for the log list.
class Searches : public QObject {
    Q_OBJECT
public:
    explicit Searches(FrmMain& main);
    /// Asks the first and last day of a range into m.RangeStart and m.RangeStop ("YYYY-MM-DD");
    /// a cancelled prompt leaves its value empty. Callers go on only when both are set.
    void ImpostaDate();

    void searchForCall();
    void searchForName();
    void searchForLocator();
    void searchForDate();
    void searchForMode();
    void searchForModeAndDate();
    /// The double click on a line of List1.
    void onDoubleClick();

    /// A date as the operator may type it (2020-12-20, 20/12/2020 in a day-first locale, the
    /// system's own short and long forms) read as a date; invalid when it is none.
    static QDate readDate(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// One prompt of ImpostaDate: the answer rewritten as "YYYY-MM-DD", or "" when cancelled.
    QString askDate(const QString& prompt);
    /// A text prompt proposing the remembered text of `key`: the answer upper-cased, and
    /// remembered when not empty.
    QString askText(const QString& prompt, const QString& key);
    void setContainsQuery(const QString& column, const QString& text);

    FrmMain& m;
};
