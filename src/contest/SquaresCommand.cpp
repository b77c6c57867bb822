/*
 * Adds a menu entry and keeps at most one squares window behind it. open() builds the window when
 * there is none and otherwise just brings it forward. The window deletes itself on closing, which
 * turns the guarded m_window null, so the next open() builds a new one.
 */
#include "contest/SquaresCommand.h"

#include "contest/FrmSquares.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

SquaresCommand::SquaresCommand(const Widgets& widgets, ViewServices& services, QWidget* window)
    : QObject(nullptr), m_w(widgets), m_s(services), m_owner(window)
{
    auto* entry = new QAction(tr("S&quares worked..."), m_w.mnuOption);
    entry->setObjectName(QStringLiteral("mnuSquares_worked"));
    const QList<QAction*> actions = m_w.mnuOption->actions();
    const qsizetype waip = actions.indexOf(m_w.mnuWaip_count);
    // insertAction() with a null position appends, which covers both a missing WAIP entry (index
    // -1) and one that stands last.
    m_w.mnuOption->insertAction(waip >= 0 && waip + 1 < actions.size() ? actions[waip + 1] : nullptr, entry);
    connect(entry, &QAction::triggered, this, &SquaresCommand::open);
}

SquaresCommand::~SquaresCommand() = default;

FrmSquares* SquaresCommand::window() const
{
    return m_window;
}

void SquaresCommand::open()
{
    if (!m_window) {
        // The contest box is read only here; a window already open keeps its own choice.
        m_window = new FrmSquares(m_s, m_w.Combo5->currentText().trimmed(), m_owner);
        m_window->setWindowFlag(Qt::Dialog);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
