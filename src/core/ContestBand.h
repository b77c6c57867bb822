#pragma once
// The band a contest is held on, as its name gives it ("IAC 144 MHz - 2026 12", "... 10 GHz").

#include <QString>

/// The band of the first frequency in MHz or GHz that the contest's name holds ("144 MHz": "2m",
/// "1,3 GHz": "23cm"), named as BandOfFrequency names it; "" when the name gives no frequency, or
/// one outside the amateur bands.
QString BandOfContest(const QString& contest);
