#pragma once
#include <QObject>
#include <QString>
#include <optional>

class EntryForm;
class EntryModel;
class LogList;
class QListView;
class QsoSaver;
struct ViewServices;
class LogbookRow;

/// Picking a line of the log list: a contact line loads that contact into the form for editing,
/// any other line resets the form.
class RecordDisplay : public QObject {
    Q_OBJECT
public:
    struct Views {
        LogList& list;
        EntryModel& model;
        EntryForm& entry;
    };
    /// Fills the entry form's controls from the line picked in `List1`.
    RecordDisplay(QListView* List1, ViewServices& services, const Views& views);
    /// Runs on every change of List1's selection, by click or by code.
    void onSelectionChanged();
    /// Loads the contact with `key` into the form for editing, as picking its line does (the log
    /// table's double click). False, with nothing changed, while a new QSO is being entered.
    bool showContact(qint64 key);

    /// A stored QSL date as the state keeps it for writing back: "YYYY-MM-DD", "00:00:00" for
    /// the logbook's "no date", "" for NULL.
    static QString storedDateText(const LogbookRow& row, const QString& column);

signals:
    /// A contact has been loaded into the form (or the form reset): its distance and contest lines
    /// are shown again.
    void contactShown();

private:
    void display(std::optional<qint64> picked);
    QListView* m_listView;
    ViewServices& m_s;
    Views m_v;
};
