#pragma once
// The "&Export to ADIF" and "&Import from ADIF" commands of the main window: they ask the operator,
// run AdifTransfer and show the results.
#include <QObject>
#include <QString>

class FrmMain;

class AdifCommands : public QObject {
    Q_OBJECT
public:
    explicit AdifCommands(FrmMain& main);
    /// Writes the contacts of a date range (asked with ImpostaDate) into "adif_export.adif" in the
    /// export folder, newest first, and opens the file in the text editor.
    void exportAdif();
    /// Reads an ADIF file chosen by the operator and adds one contact per record with a callsign,
    /// then clears the form and refreshes the log list.
    void importAdif();

    /// The export file's full path.
    static QString exportPath();

private:
    FrmMain& m;
};
