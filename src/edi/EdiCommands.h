#pragma once
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;
class Searches;
struct ViewServices;
class FrmExport;

/// The "&Export to EDI" menu entry, which opens the contest export dialog beside the main window,
/// and "Check an EDI file...", placed after it in the same menu, which checks any EDI file.
class EdiCommands : public QObject {
    Q_OBJECT
public:
    /// The dialog is a window of `owner`.
    EdiCommands(QAction* mnuExport_to_EDI, ViewServices& services, Searches& searches, QWidget* owner);
    /// Shows the export dialog (not modal); an open one is brought to the front.
    void openExportDialog();
    /// The open export dialog, or nullptr.
    FrmExport* dialog() const;
    /// Asks for an EDI file and shows the report of its check.
    void checkFile();
    QAction* mnuCheck_an_EDI_file() const { return m_check; }

private:
    ViewServices& m_s;
    Searches& m_searches;
    QWidget* m_owner;
    QPointer<FrmExport> m_dialog;
    QAction* m_check;
};
