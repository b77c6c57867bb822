#include "edi/EdiCommands.h"

#include "app/SelectFile.h"
#include "app/ViewServices.h"
#include "edi/EdiCheck.h"
#include "edi/FrmEdiCheck.h"
#include "edi/FrmExport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

// Places `entry` right after `after` in every menu that holds `after`.
void placeAfter(QAction* after, QAction* entry)
{
    for (QObject* holder : after->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(holder);
        if (!menu)
            continue;
        const QList<QAction*> entries = menu->actions();
        const qsizetype at = entries.indexOf(after);
        menu->insertAction(at + 1 < entries.size() ? entries.at(at + 1) : nullptr, entry);
    }
}

} // namespace

EdiCommands::EdiCommands(QAction* mnuExport_to_EDI, ViewServices& services, Searches& searches,
                         QWidget* owner)
    : QObject(nullptr), m_s(services), m_searches(searches), m_owner(owner),
      m_check(new QAction(QStringLiteral("Chec&k an EDI file..."), mnuExport_to_EDI->parent()))
{
    m_check->setObjectName(QStringLiteral("mnuCheck_an_EDI_file"));
    placeAfter(mnuExport_to_EDI, m_check);
    connect(mnuExport_to_EDI, &QAction::triggered, this, [this] { openExportDialog(); });
    connect(m_check, &QAction::triggered, this, [this] { checkFile(); });
}

FrmExport* EdiCommands::dialog() const
{
    return m_dialog.data();
}

void EdiCommands::openExportDialog()
{
    if (!m_dialog)
        m_dialog = new FrmExport(m_s, m_searches, m_owner);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void EdiCommands::checkFile()
{
    const QString path = SelectFile(m_s.prompter(), m_s.settings, QStringLiteral("EDI"));
    if (path.isEmpty())
        return;
    QFile file(path);
    // An EDI file is small; one ten times the largest contest log is no EDI file.
    constexpr qint64 kLargest = 64 << 20;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargest) {
        m_s.prompter().message(
            QStringLiteral("Cannot read the file %1\n%2")
                .arg(QDir::toNativeSeparators(path),
                     file.isOpen() ? QStringLiteral("it is too large for an EDI file") : file.errorString()),
            m_s.title(), Prompter::Icon::Critical);
        return;
    }
    const QVector<EdiCheck::Finding> findings = EdiCheck::checkBytes(file.readAll());
    FrmEdiCheck::showReport(m_owner, m_s.title(), QDir::toNativeSeparators(path), findings,
                            path + QStringLiteral(".check.txt"));
}
