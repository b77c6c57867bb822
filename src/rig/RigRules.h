#pragma once
// What the radio's readings become in the entry form, and the rig settings: plain values, no widgets.

#include <QString>
#include <QtGlobal>

class SettingsStore;

/// The frequency field's text of a frequency in Hz, in MHz.kHz.Hz groups: 144300000 -> "144.300.000",
/// 7074000 -> "7.074.000". Saving turns it back into the same Hz digits.
QString RigFrequencyText(qint64 hz);

/// The entry form's mode for a mode named as Hamlib names it ("USB", "CWR", "PKTUSB"). `shownMode`
/// is the mode the form shows now: a data mode of the radio cannot tell which digital mode is run,
/// so a digital mode already shown stays (FT8 stays FT8); otherwise the operator's last digital mode
/// (`lastDigitalMode`), or JT65 before any. "" for a mode the form has no entry for (left as it is).
QString FormModeOfHamlib(const QString& hamlibMode, const QString& shownMode,
                         const QString& lastDigitalMode = QString());

/// How a rig model is reached, which decides what its port text must be.
enum class RigPortKind { None, Serial, Network, Other };

/// The clear message for a port text that cannot work with a model reached that way, "" when fine.
/// A serial device must exist; a network port is "host:port".
QString RigPortProblem(RigPortKind kind, const QString& port);

/// The rig settings, under keys of their own in the program's settings.
struct RigSettings {
    bool enabled = false;
    int model = 0;
    QString port;
    int speed = 0;     // serial speed in baud, 0: the model's own
    int pollMs = 1000; // the interval between two readings of the radio

    static RigSettings read(const SettingsStore& settings);
    void write(SettingsStore& settings) const;
};
