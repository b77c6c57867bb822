#pragma once
// The "&Export to ADIF", "Export to ADX" and "&Import from ADIF" commands of the main window: they
// ask the operator, run AdifTransfer and show the results.
#include "adif/AdifTransfer.h"

#include <QObject>
#include <QString>
#include <memory>

class EntryForm;
class LogList;
class QAction;
class Searches;
struct ViewServices;

class AdifCommands : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QAction* mnuExport_to_ADIF;
        QAction* mnuImport_from_ADIF;
        QAction* mnuExport_to_ADX;
    };
    /// The export asks its range through `searches`; the import clears the form and shows the list.
    struct Views {
        Searches& searches;
        EntryForm& entry;
        LogList& list;
    };
    AdifCommands(const Widgets& widgets, ViewServices& services, const Views& views);
    /// An import still running is cancelled and waited for (what it stored before stays).
    ~AdifCommands() override;
    /// Writes the contacts of a date range (asked with ImpostaDate) into "adif_export.adif" in the
    /// export folder, newest first, and opens the file in the text editor.
    void exportAdif();
    /// The same contacts into "adif_export.adx", ADIF's XML form in UTF-8: names and places in any
    /// script travel as typed.
    void exportAdx();
    /// Reads an ADIF file chosen by the operator and adds one contact per record with a callsign,
    /// then clears the form and refreshes the log list. The file is read and stored on a thread of
    /// its own, with the logbook's connections of its own: this returns at once, the window goes on
    /// with its events (never inside the import's transaction) and the work's Cancel stops it;
    /// importFinished() follows the results.
    void importAdif();
    /// True from importAdif()'s start of the work until its results have been shown.
    bool importing() const { return m_import != nullptr; }

    /// Says what an export into `path` gave (a file that cannot be written, "no record found", or the
    /// count followed by `countEnd`) and opens a written file in the text editor.
    static void showExportResult(ViewServices& s, const AdifExportResult& result, const QString& path,
                                 const QString& countEnd);

    /// The export file's full path.
    static QString exportPath();
    /// The XML export file's full path.
    static QString xmlExportPath();

Q_SIGNALS:
    void importStarted();
    void importFinished();

private:
    void exportTo(const QString& path, AdifForm form);
    struct Import;
    bool askDuplicates(qint64 count);
    void importDone();
    void showImportResult(const QString& path, const struct AdifImportResult& result);

    ViewServices& m_s;
    Views m_v;
    std::unique_ptr<Import> m_import;
};
