#pragma once
// The rig library over Hamlib. Built into a module of its own (orvalog_hamlib.so) that the program loads
// on the first use of rig control (rig/RigLibrary.h), so that starting the program never maps Hamlib.

#include "rig/RigLibrary.h"

class HamlibLibrary : public RigLibrary {
public:
    /// Readies Hamlib: its backends loaded, its own diagnostics kept off the terminal and the program's
    /// numeric locale set to "C", as Hamlib needs it. Made on the window's thread.
    HamlibLibrary();
    QList<RigModel> models() const override;
    int netRigctlModel() const override;
    RigOpening open(const RigLink& link, RigPortHook& hook) override;
};

/// The module's entry: the library, owned by the caller; make one only.
extern "C" Q_DECL_EXPORT RigLibrary* orvalog_make_rig_library();
