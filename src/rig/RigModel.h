#pragma once
// A model of radio or rotator as the rig library names it, and the order the dialogs list them in.
// Values only: the models themselves come from the library (rig/RigModels.h, rig/RotatorLibrary.h).

#include "rig/RigRules.h"

#include <QList>
#include <QString>

struct RigModel {
    int number = 0;
    QString maker;
    QString name;
    RigPortKind port = RigPortKind::Other;
    /// "Yaesu FT-817 (120)": what the operator picks from.
    QString caption() const;
};

namespace RigModels {
/// `models` by maker, then name, then number: the order the dialogs list them in (rigs and rotators).
QList<RigModel> byMakerAndName(QList<RigModel> models);
/// The model of that number among `models`, or nullptr.
const RigModel* findIn(const QList<RigModel>& models, int number);
} // namespace RigModels
