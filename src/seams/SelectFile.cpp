/*
 * Leads from a kind of file to a chosen path: the kind picks the preselected filter, the stored
 * folder is where the dialog opens, and the folder of the choice is stored for the next call. The
 * order of the filter list and the numbers given for the kinds must stay in step.
 */
#include "seams/SelectFile.h"

#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"
#include "seams/Platform.h"

#include <QCoreApplication>
#include <algorithm>

QStringList selectFileFilters()
{
    // The first entry also lists the program's own SQLite logbooks, so that the usual logbook of a
    // Linux machine is seen when the dialog opens on its default entry.
    return {QCoreApplication::translate("SelectFile", "File Access ( *.mdb ) (*.mdb *.sqlite *.db)"),
            QCoreApplication::translate("SelectFile", "File ADIF ( *.adi / *.adif ) (*.ad*)"),
            QCoreApplication::translate("SelectFile", "File EDI ( *.edi ) (*.edi)")};
}

int selectFileFilterIndex(const QString& kind)
{
    static const QStringList adif{QStringLiteral("adif"), QStringLiteral("ADIF"), QStringLiteral("adi"),
                                  QStringLiteral("ADI")};
    if (adif.contains(kind))
        return 1;
    if (kind == QStringLiteral("EDI"))
        return 2;
    // The comparisons mind the case, so an unlisted spelling lands here too.
    return 0;
}

QString SelectFile(Prompter& prompter, SettingsStore& settings, const QString& kind)
{
    const QString initialDir = settings.get(Setting::InitialDir);
    const QString chosen = prompter
                               .selectFile(QCoreApplication::translate("SelectFile", "Seleziona un file"),
                                           selectFileFilters(), selectFileFilterIndex(kind), initialDir)
                               .trimmed();
    // A cancel leaves the stored folder as it was.
    if (chosen.isEmpty())
        return {};
    const QString folder = folderOf(chosen);
    settings.set(Setting::InitialDir, folder);
    return chosen;
}

QString folderOf(const QString& path)
{
    // The later separator wins: "/a/b.adi" cuts at 2 and gives "/a/".
    const int cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? QString() : path.left(cut + 1);
}
