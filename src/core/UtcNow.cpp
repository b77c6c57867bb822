#include "core/UtcNow.h"

#include "core/Clock.h"

QDateTime UtcNow(const Clock& clock)
{
    const QDateTime now = clock.utcNow();
    // Rebuilt from the UTC calendar fields, millisecond resolution, whatever zone the clock used.
    const QDateTime utc = now.toUTC();
    return QDateTime(utc.date(), utc.time(), Qt::UTC);
}
