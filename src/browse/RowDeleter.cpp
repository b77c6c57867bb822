/*
 * Turns the Delete key, the right button and a left click, all caught by one event filter, into
 * two actions on the log. Deleting asks the operator, removes the row from the store, reloads the
 * list, idles the form and selects the line that moved up, whose selection change lets
 * RecordDisplay load it. Renumbering starts from the serial in the shared draft and hands the new
 * one to the entry model.
 */
#include "browse/RowDeleter.h"

#include "browse/LogList.h"
#include "core/LogbookStore.h"
#include "core/TextForms.h"
#include "entry/EntryForm.h"
#include "entry/EntryModel.h"
#include "seams/ComboText.h"
#include "seams/ViewServices.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>

RowDeleter::RowDeleter(const Widgets& widgets, ViewServices& services, const Views& views)
    : QObject(nullptr), m_w(widgets), m_s(services), m_v(views)
{
    // A scrolling view gets its key presses itself but its mouse presses on the viewport, so both
    // are watched.
    m_w.List1->installEventFilter(this);
    m_w.List1->viewport()->installEventFilter(this);
    m_w.Label2->installEventFilter(this);
}

bool RowDeleter::eventFilter(QObject* watched, QEvent* event)
{
    const Widgets* ui = &m_w;
    if (watched == ui->List1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        Delete_row();
        return true;
    }
    if (watched == ui->List1->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The right button deletes the line selected before; it does not move the selection.
        Delete_row();
        return true;
    }
    if (watched == ui->Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        renumber();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void RowDeleter::Delete_row()
{
    const Widgets* ui = &m_w;
    LogList& list = m_v.list;
    // Row and line are taken before the reload, since the deleted contact can't be found in the
    // list afterwards. A line that stands for no contact ends here.
    const std::optional<int> index = list.selectedRow();
    const std::optional<LogLine> line = list.selectedLine();
    const std::optional<qint64> picked = line ? LogLines::contactOf(*line) : std::nullopt;
    if (!index || !picked)
        return;
    const qint64 key = *picked;
    m_s.draft.recordKey = key;

    if (key > 0) {
        const bool yes = m_s.prompter().question(tr("confirm the deletion of the record with ID: ") +
                                                     QString::number(key) + QStringLiteral(" ?"),
                                                 tr("deleting records"));
        if (!yes)
            return;
        if (!m_s.store.execute(QStringLiteral("delete FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY=?;"),
                               {key}))
            return; // the engine's message has been shown; nothing was deleted
    }

    list.RichiamaLog();

    m_v.entry.clearContact();
    m_v.model.setState(EntryModel::State::Idle);

    // If row 5 was deleted and 5 lines are left (0 to 4), the check below selects nothing; with 6
    // left, row 5 is selected.
    ui->List1->setFocus();
    // The line now standing at the deleted one's place is loaded, except after the first line.
    if (*index > 0 && *index < list.lineCount())
        list.selectRow(*index);
}

void RowDeleter::renumber()
{
    // A serial of 0 counts as not set: the current one is proposed instead, and stays in the draft
    // even when the prompt is cancelled.
    if (m_s.draft.nextSerial == 0)
        m_s.draft.nextSerial = m_s.draft.qsoSerial;
    const QString answer = m_s.prompter().input(tr("renumbered QSO : "), tr("renumbered QSO daily"),
                                                QString::number(qint64(m_s.draft.nextSerial)));
    if (answer.isEmpty())
        return;
    const double n = TextForms::leadingNumber(answer);
    // Written as a negation so that a NaN is refused along with zero and negative numbers.
    if (!(n > 0))
        return;
    m_v.model.renumber(int(n));
}
