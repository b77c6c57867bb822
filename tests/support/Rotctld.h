#pragma once
// Hamlib's rotctld serving its dummy rotator (model 1) on a free loopback port, for as long as the object
// lives, as Rigctld does for the rig. The antenna's azimuth is read through the same daemon, as another
// program sharing the rotator would.
#include "support/HamlibDaemon.h"

#include <optional>

class Rotctld : public HamlibDaemon {
public:
    /// `conf`: the daemon's -C settings ("min_az=0,max_az=180"), none when empty.
    explicit Rotctld(const QString& conf = QString())
        : HamlibDaemon(QStringLiteral("rotctld"),
                       conf.isEmpty() ? QStringList() : QStringList{QStringLiteral("-C"), conf})
    {
    }
    /// The antenna's azimuth as the daemon reads it, nothing when it does not answer.
    std::optional<double> azimuth();
};
