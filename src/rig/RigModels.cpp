/*
 * Gives access to the library's rig models, sorted and cached on first use.
 */
#include "rig/RigModels.h"

#include "rig/RigLibrary.h"

namespace RigModels {

void prepareHamlib()
{
    rigLibrary();
}

const QList<RigModel>& all()
{
    // Built once; without a library the list stays empty for the whole run. Pointers from find()
    // stay valid because it never changes.
    static const QList<RigModel> models = [] {
        const RigLibrary* library = rigLibrary();
        QList<RigModel> list = library ? library->models() : QList<RigModel>();
        return RigModels::byMakerAndName(std::move(list));
    }();
    return models;
}

const RigModel* find(int number)
{
    return RigModels::findIn(all(), number);
}

int netRigctlModel()
{
    const RigLibrary* library = rigLibrary();
    return library ? library->netRigctlModel() : 0;
}

} // namespace RigModels
