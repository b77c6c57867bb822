/*
 * Converts bearings between the form's 1..360, a rotator's own range and the displayed 0..359, and
 * moves the rotator settings to and from the store.
 */
#include "rig/RotatorRules.h"

#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"

#include <cmath>

std::optional<double> RotatorAzimuth(double bearing, double minAz, double maxAz,
                                     std::optional<double> current)
{
    // The form's bearing runs 1..360, north reading 360: a 0..360 rotator turns to 360 for it, a
    // -180..180 one to 0.
    double b = std::fmod(bearing, 360.0);
    // fmod() keeps the sign and turns 360 into 0, so this brings b above 0 and up to 360: 360
    // stays 360, -65 becomes 295.
    if (b <= 0)
        b += 360.0;
    std::optional<double> best;
    for (const double candidate : {b, b - 360.0, b + 360.0}) {
        if (candidate < minAz - 1e-9 || candidate > maxAz + 1e-9)
            continue;
        // b itself is tried first and wins without a `current` or on a tie. For 30 on a 0..450
        // rotator standing at 400, 390 is 10 away and 30 is 370 away, so 390 is taken.
        if (!best || (current && std::abs(candidate - *current) < std::abs(*best - *current)))
            best = candidate;
    }
    return best;
}

int LongPathBearing(int bearing)
{
    const int b = (bearing + 180) % 360;
    return b == 0 ? 360 : b;
}

int ShownAzimuth(double azimuth)
{
    const long whole = std::lround(azimuth);
    // % keeps the sign, hence the added turn: -65 gives 295. Rounding comes first, so 359.6 gives
    // 0.
    return int(((whole % 360) + 360) % 360);
}

RotatorSettings RotatorSettings::read(const SettingsStore& settings)
{
    RotatorSettings s;
    s.enabled = settings.get(Setting::RotatorEnabled);
    s.model = settings.get(Setting::RotatorModel);
    s.port = settings.get(Setting::RotatorPort);
    s.speed = settings.get(Setting::RotatorSpeed);
    s.follow = settings.get(Setting::RotatorFollows);
    return s;
}

void RotatorSettings::write(SettingsStore& settings) const
{
    settings.set(Setting::RotatorEnabled, enabled);
    settings.set(Setting::RotatorModel, model);
    settings.set(Setting::RotatorPort, port);
    settings.set(Setting::RotatorSpeed, speed);
    settings.set(Setting::RotatorFollows, follow);
}
