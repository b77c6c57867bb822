#pragma once
#include <QObject>

class EntryForm;
class EntryModel;
class LogList;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
struct ViewServices;

/// Deleting the contact of the selected log-list line (Delete key, right button), and the serial
/// prompt on the "stx nr." label.
class RowDeleter : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QListView* List1;
        QLabel* Label2; // "stx nr.": a click renumbers
    };
    struct Views {
        LogList& list;
        EntryModel& model;
        EntryForm& entry;
    };
    RowDeleter(const Widgets& widgets, ViewServices& services, const Views& views);
    void Delete_row();
    /// A click on Label2: the operator sets the serial number sent by hand.
    void renumber();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Widgets m_w;
    ViewServices& m_s;
    Views m_v;
};
