/*
 * Runs the pending query and shows its rows: Popola_Lista takes the query out of m_query, the
 * store executes it, LogLines turns the result into lines and the model hands them to the view.
 * RichiamaLog takes the same path with a fixed statement. The selection getters read the view's
 * selection model, which every refresh clears through the model reset.
 */
#include "browse/LogList.h"

#include "core/LogbookStore.h"
#include "core/WaitCursor.h"

#include <QItemSelectionModel>
#include <QListView>
#include <utility>

LogList::LogList(QListView& view, LogbookStore& store) : QObject(nullptr), m_view(view), m_store(store)
{
    m_view.setModel(&m_model);
}

QString LogList::newestQuery()
{
    return QStringLiteral("SELECT top 24 * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;");
}

void LogList::Popola_Lista()
{
    WaitCursor hourglass;
    m_model.clear();
    m_view.setVisible(true);

    // Taken out before the store runs, so a statement that fails is not left for the next refresh.
    const LogQuery query = std::exchange(m_query, LogQuery{});
    const LogbookResult result = m_store.query(query.sql, query.binds);
    if (!result.ok())
        return; // the engine's message has been shown; the list stays empty
    if (result.isEmpty()) {
        m_store.ExitQuery();
        return;
    }
    m_model.setLines(LogLines::fromResult(result, query.mode));
}

void LogList::RichiamaLog()
{
    m_query = {newestQuery(), {}, ListMode::Contacts};
    Popola_Lista();
}

std::optional<int> LogList::selectedRow() const
{
    const QItemSelectionModel* selection = m_view.selectionModel();
    if (!selection)
        return std::nullopt;
    const QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().row();
}

std::optional<LogLine> LogList::selectedLine() const
{
    const std::optional<int> row = selectedRow();
    if (!row)
        return std::nullopt;
    return LogListModel::lineAt(m_model.index(*row));
}

// A newly selected row emits selectionChanged, so its contact is loaded into the entry form before
// this returns.
void LogList::selectRow(int row)
{
    m_view.selectionModel()->setCurrentIndex(m_model.index(row), QItemSelectionModel::ClearAndSelect);
}
