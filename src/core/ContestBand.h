#pragma once
// What a contest's name says: the band it is held on ("IAC 144 MHz - 2026 12", "... 10 GHz"), and
// whether it is scored by the IAC 2018 rules.

#include <QString>

/// The band of the first frequency in MHz or GHz that the contest's name holds ("144 MHz": "2m",
/// "1,3 GHz": "23cm"), named as BandOfFrequency names it; "" when the name gives no frequency, or
/// one outside the amateur bands.
QString BandOfContest(const QString& contest);

/// True when the name holds "IAC" and "2018" (both case-sensitive, anywhere): the IAC 2018 rules.
bool IsIAC2018(const QString& contest);
