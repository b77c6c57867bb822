#pragma once
// What a bearing becomes for a rotator, and the rotator settings: plain values, no widgets.

#include <QString>
#include <optional>

class SettingsStore;

/// The azimuth to command for a bearing (whole degrees, 1..360 as the form shows it) on a rotator that
/// turns from `minAz` to `maxAz`: the bearing itself, or the same direction 360° lower or higher
/// (a -180..180 rotator turns to -65 for 295; a 0..450 one may turn to 390 for 30). Where two lie within
/// the limits, the one nearer the antenna's `current` azimuth, when known. Nothing when the rotator
/// cannot point that way.
std::optional<double> RotatorAzimuth(double bearing, double minAz, double maxAz,
                                     std::optional<double> current = std::nullopt);

/// The bearing of the long path: the opposite direction, 1..360 (180 gives 360).
int LongPathBearing(int bearing);

/// An azimuth as the operator reads it: whole degrees 0..359 from north (-65 reads 295).
int ShownAzimuth(double azimuth);

/// The rotator settings, under keys of their own in the program's settings.
struct RotatorSettings {
    bool enabled = false;
    int model = 0;
    QString port;
    int speed = 0;       // serial speed in baud, 0: the model's own
    bool follow = false; // the antenna turns to each new bearing by itself

    static RotatorSettings read(const SettingsStore& settings);
    void write(SettingsStore& settings) const;
};
