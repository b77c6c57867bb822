#pragma once
// The rig models Hamlib knows, read once from the rig library (rig/RigLibrary.h); none when its module
// cannot be loaded.

#include "rig/RigModel.h"

namespace RigModels {
/// Loads the rig library and readies Hamlib once: its backends loaded, its own diagnostics kept off the
/// terminal and the program's numeric locale set to "C", as Hamlib needs it. Call from the window's
/// thread before any other use of the library.
void prepareHamlib();
/// Every model, by maker and name.
const QList<RigModel>& all();
/// The model of that number, or nullptr.
const RigModel* find(int number);
/// Hamlib's model that talks to a rigctld on the network (0 without the rig library).
int netRigctlModel();
} // namespace RigModels
