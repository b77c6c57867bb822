#pragma once
// The log list (List1): one line per row of the window's query, the empty line and the count line.
// Every caller refreshes it the same way: set its query(), run Popola_Lista.

#include "browse/LogLines.h"
#include "browse/LogListModel.h"

#include <QObject>
#include <QString>
#include <optional>

class QListView;
class LogbookStore;

class LogList : public QObject {
    Q_OBJECT
public:
    /// Shows its lines in `view`.
    LogList(QListView& view, LogbookStore& store);
    /// Refreshes the list from the query, as contact or province lines; the query is left empty.
    void Popola_Lista();
    /// The newest 24 contacts.
    void RichiamaLog();

    /// What the next refresh shows; the refresh uses it and leaves it empty.
    LogQuery& query() { return m_query; }
    LogListModel& model() { return m_model; }
    /// The line selected in the list, read from the model's roles; none when no line is selected.
    std::optional<LogLine> selectedLine() const;
    /// The row of the selected line.
    std::optional<int> selectedRow() const;
    /// Makes `row` the current and only selected line, as a click on it does.
    void selectRow(int row);
    int lineCount() const { return m_model.rowCount(); }

    /// The statement of the newest 24 contacts, used by "log view", saving and deleting.
    static QString newestQuery();

protected:
    /// The list's keys: the arrows, Page Up/Down, Home and End move along the lines without picking
    /// one (picking loads the contact into the form); Return picks the line reached.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveCurrent(int key);

    QListView& m_view;
    LogbookStore& m_store;
    LogQuery m_query;
    LogListModel m_model;
};
