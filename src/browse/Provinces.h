#pragma once
#include <QObject>
#include <QString>
#include <functional>

class LogList;
class QAction;
class QLabel;

/// The count of Italian provinces worked (WAIP), shown in the log list.
class Provinces : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QAction* mnuWaip_count;
        QLabel* Label4; // a click counts too
    };
    /// `showList` brings the log list to the front, where the count is shown.
    Provinces(const Widgets& widgets, LogList& list, std::function<void()> showList);
    /// Lists the distinct provinces of the log with their count, and selects the count line.
    void CalcolaWaip();
    /// The distinct province texts of the log, in order; an empty or blank text is no province.
    static QString waipQuery();

Q_SIGNALS:
    /// The list shows the count: the form's right button brings the contacts back.
    void countShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Widgets m_w;
    LogList& m_list;
    std::function<void()> m_showList;
};
