/*
 * Builds the default export path from the documents location, without creating the folder.
 */
#include "core/ExportFolder.h"

#include <QStandardPaths>

QString exportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Orvalog");
}
