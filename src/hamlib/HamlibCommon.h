#pragma once
// What the radio's and the rotator's sides of the Hamlib module say alike: the kind of a model's port
// and Hamlib's words for an error code.

#include "rig/RigModel.h"

#include <QString>
#include <hamlib/rig.h>

namespace HamlibCommon {

inline RigPortKind portKind(rig_port_t port)
{
    switch (port) {
    case RIG_PORT_NONE:
        return RigPortKind::None;
    case RIG_PORT_SERIAL:
        return RigPortKind::Serial;
    case RIG_PORT_NETWORK:
        return RigPortKind::Network;
    default:
        return RigPortKind::Other;
    }
}

/// rigerror2 gives the message alone, without Hamlib's trace of the calls that led to it.
inline QString errorText(int code)
{
    return QString::fromLocal8Bit(rigerror2(code)).trimmed();
}

} // namespace HamlibCommon
