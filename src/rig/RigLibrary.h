#pragma once
// The rig library as the program sees it: the models it knows and the radios it opens. Hamlib is behind
// it, in a module of its own (orvalog_hamlib.so, src/hamlib) that the program loads on the first use of
// rig control: loading Hamlib relocates its tables of every radio it knows, some 750 pages written,
// which every start, the setup dialog's too, would pay for otherwise.

#include "rig/RigModel.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

/// Which radio to open, and how often to read it.
struct RigLink {
    int model = 0;
    QString port;
    int speed = 0; // 0: the model's own
    int pollMs = 1000;
};

/// One reading of the radio: its frequency and mode, or the library's words why it did not answer.
struct RigReading {
    qint64 hz = 0;
    QString mode;  // as Hamlib names it ("USB", "PKTUSB")
    QString error; // empty when the radio answered
};

/// Where the library says which port a request to the radio waits on, so that another thread can make
/// that wait end (the program's side: rig/RigWatch.h). A rigctld that streams an endless answer keeps
/// Hamlib reading inside one call; nothing but the port's end gets it out.
class RigPortHook {
public:
    virtual ~RigPortHook() = default;
    /// From the radio's thread: `cut`, callable from any thread until detach(), ends every wait on the
    /// radio's port at once (its reads then fail); `received`, callable the same way, counts the bytes
    /// that came in on the port since it was opened (-1 when the port cannot tell: a serial one).
    virtual void attach(std::function<void()> cut, std::function<qint64()> received) = 0;
    /// From the radio's thread, before what `cut` uses goes.
    virtual void detach() = 0;
};

/// An open radio; closed when it goes.
class RigConnection {
public:
    virtual ~RigConnection() = default;
    /// Maker and model, as the library names them ("Hamlib Dummy").
    virtual QString name() const = 0;
    /// Asks the radio itself, never a cache of the library's.
    virtual RigReading read() = 0;
};

/// What opening a radio gave: the radio, or the library's words why not.
struct RigOpening {
    std::unique_ptr<RigConnection> rig;
    QString error;
    bool modelUnknown = false; // the library has no such model: trying again cannot help
};

class RigLibrary {
public:
    virtual ~RigLibrary() = default;
    /// Every model the library knows, in its own order.
    virtual QList<RigModel> models() const = 0;
    /// The model that talks to a rigctld on the network.
    virtual int netRigctlModel() const = 0;
    /// Opens the radio of `link` (model, port, speed); called from the thread that reads it. The radio's
    /// port is attached to `hook` while it is being opened and for as long as the radio stays open.
    virtual RigOpening open(const RigLink& link, RigPortHook& hook) = 0;
};

/// The rig library, loaded from its module on the first call and kept until the program ends; null,
/// said once on standard error, when the module cannot be loaded. The first call comes from the window's
/// thread: readying Hamlib sets the program's numeric locale (RigModels::prepareHamlib).
RigLibrary* rigLibrary();
