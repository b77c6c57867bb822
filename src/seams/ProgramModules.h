#pragma once
// The program's own modules (lib/orvalog/*.so): pieces over heavy libraries, loaded when first needed
// so that starting the program never pays for them.

#include <QFunctionPointer>
#include <QString>

/// Where a module of the program is looked for: lib/orvalog beside the program's bin folder, the same
/// in the build tree as in the installed package.
QString programModulePath(const QString& fileName);

/// Loads the module (it stays loaded until the program ends) and gives its function `symbol`.
/// When either is missing it gives null and says on standard error why, followed by `consequence`.
QFunctionPointer resolveProgramModule(const QString& fileName, const char* symbol,
                                      const QString& consequence);

/// "Orvalog: <why>, <consequence>" on standard error: a missing module or engine leaves the program
/// working without the piece, and whoever started it from a terminal learns why.
void tellModuleMissing(const QString& why, const QString& consequence);
