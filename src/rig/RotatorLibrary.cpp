#include "rig/RotatorLibrary.h"

#include "app/ProgramModules.h"
#include "config.h"

#include <algorithm>

RotatorLibrary* rotatorLibrary()
{
    // Never deleted: the rotator's thread may still be closing one as the program ends.
    static RotatorLibrary* const library = []() -> RotatorLibrary* {
        using MakeLibrary = RotatorLibrary* (*)();
        const auto make = reinterpret_cast<MakeLibrary>(
            resolveProgramModule(QStringLiteral(ORVALOG_HAMLIB_MODULE), "orvalog_make_rotator_library",
                                 QStringLiteral("rotator control is not available")));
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
        std::sort(list.begin(), list.end(), [](const RigModel& a, const RigModel& b) {
            const int byMaker = QString::compare(a.maker, b.maker, Qt::CaseInsensitive);
            if (byMaker != 0)
                return byMaker < 0;
            const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
            return byName != 0 ? byName < 0 : a.number < b.number;
        });
        return list;
    }();
    return models;
}

const RigModel* find(int number)
{
    for (const RigModel& m : all())
        if (m.number == number)
            return &m;
    return nullptr;
}

int netRotctlModel()
{
    const RotatorLibrary* library = rotatorLibrary();
    return library ? library->netRotctlModel() : 0;
}

} // namespace RotatorModels
