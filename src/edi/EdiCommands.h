#pragma once
#include <QObject>
#include <QPointer>

class FrmMain;
class FrmExport;

/// The "&Export to EDI" menu entry: opens the contest export dialog beside the main window.
class EdiCommands : public QObject {
    Q_OBJECT
public:
    explicit EdiCommands(FrmMain& main);
    /// Shows the export dialog (not modal); an open one is brought to the front.
    void openExportDialog();
    /// The open export dialog, or nullptr.
    FrmExport* dialog() const;

private:
    FrmMain& m;
    QPointer<FrmExport> m_dialog;
};
