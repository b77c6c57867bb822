#pragma once
// The "&Export to ADIF" and "&Import from ADIF" commands of the main window.
#include <QObject>
#include <QString>
#include <QStringList>

class FrmMain;
struct AdifRecord;

class AdifCommands : public QObject {
    Q_OBJECT
public:
    explicit AdifCommands(FrmMain& main);
    /// Writes the contacts of a date range (asked with ImpostaDate) into "adif_export.adif" in the
    /// export folder, newest first, and opens the file in the text editor.
    void exportAdif();
    /// Reads an ADIF file chosen by the operator and adds one contact per record with a callsign.
    void importAdif();

    /// The folder of the export files: "Orvalog" in the per-user documents folder.
    static QString exportFolder();
    /// The export file's full path.
    static QString exportPath();

    /// How many refused records the message after the import names one by one.
    static constexpr int kNamedSkips = 5;
    /// Records between two progress texts.
    static constexpr int kProgressEvery = 5000;

private:
    FrmMain& m;
};
