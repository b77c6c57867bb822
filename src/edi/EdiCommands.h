#pragma once
#include <QObject>
#include <QPointer>
#include <QVariantList>

class QAction;
class QWidget;
class Searches;
struct ViewServices;
class FrmExport;

/// The "&Export to EDI" menu entry, which opens the contest export dialog beside the main window,
/// "Check an EDI file...", placed after it in the same menu, which checks any EDI file, and "Import
/// from EDI", placed after the ADIF import where the window has one.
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
    /// Asks for an EDI file and shows the report of its check.
    void checkFile();
    QAction* mnuCheck_an_EDI_file() const { return m_check; }
    /// Asks for an EDI file, checks it and stores its QSOs as contacts of its contest; QSOs already in
    /// the logbook (same call, start minute, band and mode) are asked about once.
    void importFile();
    QAction* mnuImport_from_EDI() const { return m_import; }

Q_SIGNALS:
    /// Contacts were stored by an import: the log list has news.
    void imported();

private:
    /// The bytes of an EDI file; false (said to the operator) when it cannot be read.
    bool readFile(const QString& path, QByteArray* bytes);

    ViewServices& m_s;
    Searches& m_searches;
    QWidget* m_owner;
    QPointer<FrmExport> m_dialog;
    QAction* m_check;
    QAction* m_import;
};
