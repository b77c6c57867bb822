#pragma once
#include <QDateTime>

class Clock;

/// The current moment in UTC, from the UTC clock alone: the time zone and the local clock play no
/// part, so changing the machine's zone never changes what a new contact proposes.
QDateTime UtcNow(const Clock& clock);
