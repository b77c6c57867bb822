#include "rig/RotatorRules.h"

#include "core/SettingsStore.h"

#include <cmath>

namespace {

const QString kEnabled = QStringLiteral("rotator_enabled");
const QString kModel = QStringLiteral("rotator_model");
const QString kPort = QStringLiteral("rotator_port");
const QString kSpeed = QStringLiteral("rotator_speed");
const QString kFollow = QStringLiteral("rotator_follow");

} // namespace

std::optional<double> RotatorAzimuth(double bearing, double minAz, double maxAz,
                                     std::optional<double> current)
{
    // The form's bearing runs 1..360, north reading 360: a 0..360 rotator turns to 360 for it, a
    // -180..180 one to 0.
    double b = std::fmod(bearing, 360.0);
    if (b <= 0)
        b += 360.0;
    std::optional<double> best;
    for (const double candidate : {b, b - 360.0, b + 360.0}) {
        if (candidate < minAz - 1e-9 || candidate > maxAz + 1e-9)
            continue;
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
    return int(((whole % 360) + 360) % 360);
}

RotatorSettings RotatorSettings::read(const SettingsStore& settings)
{
    RotatorSettings s;
    s.enabled = settings.read(kEnabled) == QLatin1String("1");
    s.model = settings.read(kModel).toInt();
    s.port = settings.read(kPort);
    s.speed = settings.read(kSpeed).toInt();
    s.follow = settings.read(kFollow) == QLatin1String("1");
    return s;
}

void RotatorSettings::write(SettingsStore& settings) const
{
    settings.write(kEnabled, enabled ? QStringLiteral("1") : QStringLiteral("0"));
    settings.write(kModel, QString::number(model));
    settings.write(kPort, port);
    settings.write(kSpeed, QString::number(speed));
    settings.write(kFollow, follow ? QStringLiteral("1") : QStringLiteral("0"));
}
