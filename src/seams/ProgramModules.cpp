#include "seams/ProgramModules.h"

#include "config.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <cstdio>

QString programModulePath(const QString& fileName)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../" ORVALOG_MODULE_DIR "/") + fileName);
}

QFunctionPointer resolveProgramModule(const QString& fileName, const char* symbol, const QString& consequence)
{
    // QLibrary never unloads on destruction, and the hint keeps the module in even if another
    // QLibrary of it is unloaded: the objects it made live until the program ends.
    QLibrary module(programModulePath(fileName));
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer f = module.resolve(symbol);
    if (!f)
        tellModuleMissing(
            QCoreApplication::translate("ProgramModules", "the module %1 could not be loaded (%2)")
                .arg(fileName, module.errorString()),
            consequence);
    return f;
}

void tellModuleMissing(const QString& why, const QString& consequence)
{
    std::fputs(("Orvalog: " + why + ", " + consequence + "\n").toLocal8Bit(), stderr);
}
