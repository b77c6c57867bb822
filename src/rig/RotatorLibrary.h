#pragma once
// The rotator library as the program sees it: the rotator models it knows and the rotators it opens.
// Hamlib's rotator API is behind it, in the same module as the radios' (orvalog_hamlib.so, src/hamlib),
// loaded on the first use of rotator control.

#include "rig/RigLibrary.h"
#include "rig/RigModel.h"

#include <QList>
#include <QString>
#include <memory>

/// Which rotator to open.
struct RotatorLink {
    int model = 0;
    QString port;
    int speed = 0; // serial speed in baud, 0: the model's own
};

/// Where a rotator may turn, in degrees from north as Hamlib gives them (-180..180, 0..360, 0..450).
struct RotatorLimits {
    double minAz = 0;
    double maxAz = 360;
};

/// An open rotator; closed when it goes. Every call asks the rotator itself.
class RotatorConnection {
public:
    virtual ~RotatorConnection() = default;
    /// Maker and model, as the library names them ("Hamlib Dummy").
    virtual QString name() const = 0;
    virtual RotatorLimits limits() const = 0;
    /// Commands the azimuth (within the limits); "" when the rotator took it, else the library's words.
    virtual QString turnTo(double azimuth) = 0;
    /// The azimuth now, or the library's words why the rotator did not answer.
    virtual QString position(double& azimuth) = 0;
};

struct RotatorOpening {
    std::unique_ptr<RotatorConnection> rotator;
    QString error;
    bool modelUnknown = false; // the library has no such model: trying again cannot help
};

class RotatorLibrary {
public:
    virtual ~RotatorLibrary() = default;
    /// Every rotator model the library knows, in its own order.
    virtual QList<RigModel> models() const = 0;
    /// The model that talks to a rotctld on the network.
    virtual int netRotctlModel() const = 0;
    /// Opens the rotator of `link`, from the thread that drives it; its port is attached to `hook`
    /// while it is being opened and for as long as it stays open.
    virtual RotatorOpening open(const RotatorLink& link, RigPortHook& hook) = 0;
};

/// The rotator library, loaded from the Hamlib module on the first call (from the window's thread) and
/// kept until the program ends; null, said once on standard error, when the module cannot be loaded.
RotatorLibrary* rotatorLibrary();

namespace RotatorModels {
/// Every rotator model, by maker and name.
const QList<RigModel>& all();
const RigModel* find(int number);
/// Hamlib's model that talks to a rotctld (0 without the library).
int netRotctlModel();
} // namespace RotatorModels
