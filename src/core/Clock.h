#pragma once
#include <QDateTime>

/// The clocks: UTC for everything proposed for a contact, local for QSL dates and duplicates.
/// The program's real clock and the tests' settable one implement it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime utcNow() const = 0;
    virtual QDateTime localNow() const = 0;
};
