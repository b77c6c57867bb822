#pragma once
// The contests the program knows by name, and the IAC 2018 bonus squares.

#include "core/ContestBand.h" // IsIAC2018: what a contest's name says

#include <QDate>
#include <QString>
#include <QStringList>

/// The contest list of the main window: the empty entry first, then the three IAC contests of the
/// current local month ("IAC 144 MHz - 2020 12") and the named contests.
QStringList ContestCatalogue(const QDate& localToday);

/// The once-per-square bonus of the IAC 2018 rules: 250, 500, 1000, or 0 for an unlisted square.
/// The square is compared exactly (four characters, upper case).
int BonusForSquare(const QString& square);

/// True when the contest's rules multiply its points by the squares worked on its band. The catalogue's
/// contests that do are listed by name in ContestCatalogue.cpp; none of today's entries does: the IAC
/// and the named contests score one point per km (and the IAC 2018 bonus) without a multiplier.
bool SquareMultiplier(const QString& contest);
