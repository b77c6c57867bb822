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
    exportContacts({}, {}, {}, 0);
}

void EdiCommands::exportContacts(const QString& where, const QVariantList& binds, const QString& contest,
                                 qint64 count)
{
    if (!m_dialog)
        m_dialog = new FrmExport(m_s, m_searches, m_owner);
    // The menu's export is the contest's of this year again, even in a dialog the table opened.
    m_dialog->exportContacts(where, binds, contest, count);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
