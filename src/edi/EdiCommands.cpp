#include "edi/EdiCommands.h"

#include "ui_FrmMain.h"

#include "app/FrmMain.h"
#include "edi/FrmExport.h"

#include <QAction>

EdiCommands::EdiCommands(FrmMain& main) : QObject(nullptr), m(main)
{
    connect(m.ui()->mnuExport_to_EDI, &QAction::triggered, this, [this] { openExportDialog(); });
}

FrmExport* EdiCommands::dialog() const
{
    return m_dialog.data();
}

void EdiCommands::openExportDialog()
{
    if (!m_dialog)
        m_dialog = new FrmExport(m);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
