#include "rig/RigLibrary.h"

#include "config.h"
#include "seams/ProgramModules.h"

#include <QCoreApplication>

RigLibrary* rigLibrary()
{
    // Never deleted: the radios' thread may still be closing one as the program ends.
    static RigLibrary* const library = []() -> RigLibrary* {
        using MakeLibrary = RigLibrary* (*)();
        const auto make = reinterpret_cast<MakeLibrary>(
            resolveProgramModule(QStringLiteral(ORVALOG_HAMLIB_MODULE), "orvalog_make_rig_library",
                                 QCoreApplication::translate("RigLibrary", "rig control is not available")));
        return make ? make() : nullptr;
    }();
    return library;
}
