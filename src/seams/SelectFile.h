#pragma once
// The open-file dialog of the program: the logbook file, ADIF files and EDI files.

#include <QString>
#include <QStringList>

class Prompter;
class SettingsStore;

/// The file-type list, in the order the dialog shows it ("caption (patterns)").
QStringList selectFileFilters();
/// The entry preselected for a kind: 0 for "" (logbook), 1 for "adif"/"ADIF"/"adi"/"ADI", 2 for "EDI".
int selectFileFilterIndex(const QString& kind);

/// Asks for a file with the title "Seleziona un file", opening in the folder of the setting
/// "InitialDir". Gives the full path of the chosen file and stores its folder in "InitialDir";
/// gives "" when the operator cancels.
QString SelectFile(Prompter& prompter, SettingsStore& settings, const QString& kind);

/// The path up to and including its last "/" or "\", or "" when it has neither.
QString folderOf(const QString& path);
