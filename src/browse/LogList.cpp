/*
 * Fills the log list from a pending query and separates moving along its lines from picking one. A
 * caller sets the query, Popola_Lista consumes it, and the resulting lines go into the model that
 * the view shows. The event filter sees the view's keys first: movement changes only the current
 * index, while Return, Enter or Space also selects it. The view and the store are held by
 * reference and must outlive this object.
 */
#include "browse/LogList.h"

#include "core/LogbookStore.h"
#include "core/WaitCursor.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <utility>

LogList::LogList(QListView& view, LogbookStore& store) : QObject(nullptr), m_view(view), m_store(store)
{
    m_view.setModel(&m_model);
    m_view.installEventFilter(this);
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

    // The query is taken before it runs, so it is left empty even when the statement fails or
    // finds nothing.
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

void LogList::selectRow(int row)
{
    m_view.selectionModel()->setCurrentIndex(m_model.index(row), QItemSelectionModel::ClearAndSelect);
}

void LogList::moveCurrent(int key)
{
    const int last = m_model.rowCount() - 1;
    if (last < 0)
        return;
    const QModelIndex current = m_view.currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    const int rowHeight = qMax(1, m_view.sizeHintForRow(0));
    // A page is one line less than fits, so a line of the old page stays in sight: 400 pixels at
    // 20 per line give 19. Both qMax calls guard against a zero height and a step of zero.
    const int page = qMax(1, m_view.viewport()->height() / rowHeight - 1);
    int to = row;
    switch (key) {
    case Qt::Key_Up:
        to = row < 0 ? 0 : row - 1;
        break;
    case Qt::Key_Down:
        to = row + 1;
        break;
    case Qt::Key_PageUp:
        to = row - page;
        break;
    case Qt::Key_PageDown:
        to = row < 0 ? page : row + page;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = last;
        break;
    default:
        return;
    }
    // Steps past either end stop at the end line: with 26 lines, Page Down by 19 from row 20 asks
    // for 39 and lands on 25.
    const QModelIndex target = m_model.index(qBound(0, to, last));
    // NoUpdate leaves the selection as it is, so the move picks nothing.
    m_view.selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    m_view.scrollTo(target);
}

bool LogList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_view || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // With Shift or Ctrl too: in a list of one picked line they would pick as they move.
        moveCurrent(key->key());
        return true;
    default:
        break;
    }
    // Ctrl combinations other than the movement keys go on to the view. Shift and the keypad flag
    // are let through to the switch below, as the keypad's Enter carries that flag.
    if ((key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_view.currentIndex().isValid())
            selectRow(m_view.currentIndex().row());
        // Consumed even without a current line, so the view never handles these keys itself.
        return true;
    default:
        // Typing a letter would jump to a line and pick it at once: only Return picks.
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
}
