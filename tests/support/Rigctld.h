#pragma once
// Hamlib's rigctld serving its dummy rig (model 1) on a free loopback port, for as long as the object
// lives. The radio's frequency and mode are changed through the same daemon, as another program
// sharing the radio would.
#include "support/HamlibDaemon.h"

class Rigctld : public HamlibDaemon {
public:
    Rigctld() : HamlibDaemon(QStringLiteral("rigctld")) {}
    /// Sends one rigctl command ("F 7074000", "M USB 0"); true when the daemon answers "RPRT 0".
    bool command(const QString& line);
};
