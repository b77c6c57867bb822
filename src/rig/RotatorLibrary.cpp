/*
 * Loads the rotator library once from the Hamlib module and keeps two things for the whole run:
 * the library pointer and the sorted list of models. The RotatorModels functions go through
 * rotatorLibrary(), so the first use of them may load the module; without it the list is empty and
 * the network model is 0.
 */
#include "rig/RotatorLibrary.h"

#include "config.h"
#include "rig/RigModel.h"
#include "seams/ProgramModules.h"

#include <QCoreApplication>
#include <algorithm>

RotatorLibrary* rotatorLibrary()
{
    // Never deleted: the rotator's thread may still be closing one as the program ends.
    static RotatorLibrary* const library = []() -> RotatorLibrary* {
        using MakeLibrary = RotatorLibrary* (*)();
        const auto make = reinterpret_cast<MakeLibrary>(resolveProgramModule(
            QStringLiteral(ORVALOG_HAMLIB_MODULE), "orvalog_make_rotator_library",
            QCoreApplication::translate("RotatorLibrary", "rotator control is not available")));
        // A null is kept just as a library is: later calls do not try to load again.
        return make ? make() : nullptr;
    }();
    return library;
}

namespace RotatorModels {

const QList<RigModel>& all()
{
    static const QList<RigModel> models = [] {
        const RotatorLibrary* library = rotatorLibrary();
        QList<RigModel> list = library ? library->models() : QList<RigModel>();
        return RigModels::byMakerAndName(std::move(list));
    }();
    return models;
}

const RigModel* find(int number)
{
    return RigModels::findIn(all(), number);
}

int netRotctlModel()
{
    const RotatorLibrary* library = rotatorLibrary();
    return library ? library->netRotctlModel() : 0;
}

} // namespace RotatorModels
