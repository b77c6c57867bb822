#pragma once
// The "&Export to ADIF", "Export to ADX" and "&Import from ADIF" commands of the main window: they
// ask the operator, run AdifTransfer and show the results.
#include "adif/AdifTransfer.h"

#include <QObject>
#include <QString>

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
    /// Writes the contacts of a date range (asked with ImpostaDate) into "adif_export.adif" in the
    /// export folder, newest first, and opens the file in the text editor.
    void exportAdif();
    /// The same contacts into "adif_export.adx", ADIF's XML form in UTF-8: names and places in any
    /// script travel as typed.
    void exportAdx();
    /// Reads an ADIF file chosen by the operator and adds one contact per record with a callsign,
    /// then clears the form and refreshes the log list.
    void importAdif();

    /// The export file's full path.
    static QString exportPath();
    /// The XML export file's full path.
    static QString xmlExportPath();

private:
    void exportTo(const QString& path, AdifForm form);

    ViewServices& m_s;
    Views m_v;
};
