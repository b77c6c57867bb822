#pragma once
// The rotator library over Hamlib's rotator API, in the same module as the radios' (orvalog_hamlib.so).

#include "rig/RotatorLibrary.h"

class HamlibRotator : public RotatorLibrary {
public:
    /// Readies Hamlib's rotator backends, its diagnostics kept off the terminal and the numeric locale
    /// set to "C" as Hamlib needs it (see HamlibLibrary). Made on the window's thread.
    HamlibRotator();
    QList<RigModel> models() const override;
    int netRotctlModel() const override;
    RotatorOpening open(const RotatorLink& link, RigPortHook& hook) override;
};

/// The module's entry for rotators: the library, owned by the caller; make one only.
extern "C" Q_DECL_EXPORT RotatorLibrary* orvalog_make_rotator_library();
