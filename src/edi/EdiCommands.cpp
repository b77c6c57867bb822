/*
 * Turns a menu action's trigger into one export dialog at a time, built on demand and otherwise
 * brought to the front.
 */
#include "edi/EdiCommands.h"

#include "edi/FrmExport.h"

#include <QAction>

EdiCommands::EdiCommands(QAction* mnuExport_to_EDI, ViewServices& services, Searches& searches,
                         QWidget* owner)
    : QObject(nullptr), m_s(services), m_searches(searches), m_owner(owner)
{
    connect(mnuExport_to_EDI, &QAction::triggered, this, [this] { openExportDialog(); });
}

FrmExport* EdiCommands::dialog() const
{
    return m_dialog.data();
}

void EdiCommands::openExportDialog()
{
    // FrmExport deletes itself on close, which empties this QPointer, so the next call builds a
    // fresh dialog.
    if (!m_dialog)
        m_dialog = new FrmExport(m_s, m_searches, m_owner);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
