#pragma once
#include <QObject>
#include <QPointer>
#include <QVariantList>

class QAction;
class QWidget;
class Searches;
struct ViewServices;
class FrmExport;

/// The "&Export to EDI" menu entry: opens the contest export dialog beside the main window.
class EdiCommands : public QObject {
    Q_OBJECT
public:
    /// The dialog is a window of `owner`.
    EdiCommands(QAction* mnuExport_to_EDI, ViewServices& services, Searches& searches, QWidget* owner);
    /// Shows the export dialog (not modal); an open one is brought to the front.
    void openExportDialog();
    /// The same dialog for the contacts of a condition (the log table's selection or filter), with
    /// `contest` proposed: see FrmExport::exportContacts.
    void exportContacts(const QString& where, const QVariantList& binds, const QString& contest,
                        qint64 count);
    /// The open export dialog, or nullptr.
    FrmExport* dialog() const;

private:
    ViewServices& m_s;
    Searches& m_searches;
    QWidget* m_owner;
    QPointer<FrmExport> m_dialog;
};
