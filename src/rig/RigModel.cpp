/*
 * Builds a model's caption, sorts models for the lists and looks them up by number.
 */
#include "rig/RigModel.h"

#include <algorithm>

QString RigModel::caption() const
{
    return QStringLiteral("%1 %2 (%3)").arg(maker, name).arg(number);
}

namespace RigModels {

QList<RigModel> byMakerAndName(QList<RigModel> models)
{
    std::sort(models.begin(), models.end(), [](const RigModel& a, const RigModel& b) {
        const int byMaker = QString::compare(a.maker, b.maker, Qt::CaseInsensitive);
        if (byMaker != 0)
            return byMaker < 0;
        // Equal names fall back to the number, since std::sort does not keep the order of equal
        // elements.
        const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.number < b.number;
    });
    return models;
}

const RigModel* findIn(const QList<RigModel>& models, int number)
{
    // The result points into `models` and is valid only while that list lives unchanged.
    for (const RigModel& m : models)
        if (m.number == number)
            return &m;
    return nullptr;
}

} // namespace RigModels
