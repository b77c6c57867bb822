#pragma once
// The "&Export to ADIF" and "&Import from ADIF" commands of the main window: they ask the operator,
// run AdifTransfer and show the results.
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
    /// Reads an ADIF file chosen by the operator and adds one contact per record with a callsign,
    /// then clears the form and refreshes the log list.
    void importAdif();

    /// The export file's full path.
    static QString exportPath();

private:
    ViewServices& m_s;
    Views m_v;
};
