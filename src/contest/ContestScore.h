#pragma once
// How contacts score, apart from the window: the day's distance and bonus sums, the IAC 2018
// bonus a contact earns for its square, and the line that shows the day's QRB or contest score.

#include <QDate>
#include <QString>
#include <optional>

class LogbookStore;

namespace ContestScore {

/// Distance and bonus points of one day, of one contest when named (bonus only under the IAC
/// 2018 rules).
struct DaySums {
    qint64 distance = 0;
    qint64 bonus = 0;
};
/// False when the logbook refused the query.
bool daySums(LogbookStore& store, const QDate& day, const QString& contest, DaySums& sums);

/// True when some contact of the square holds its bonus, other than the one with key `except`
/// (0: none excepted). `ok` false when the logbook refused the query.
bool squareBonusTaken(LogbookStore& store, const QString& square, qint64 except, bool* ok = nullptr);

/// The bonus a contact with `locator` earns in `contest`: the square's bonus under the IAC 2018
/// rules when no other contact (but the one with key `except`) holds it yet (0 for a square
/// without one); none outside those rules, for a square already rewarded, or when the logbook
/// refused the query.
std::optional<int> bonusEarned(LogbookStore& store, const QString& contest, const QString& locator,
                               qint64 except);

/// The day the date field names, for the score line: "YYYY-MM-DD" or day first "D/M/YYYY".
QDate scoreDay(const QString& dateField);

/// Label13's line: the day's QRB outside a contest, the contest's score (distance and bonus) in one.
QString scoreLine(const QString& contest, const QDate& day, const DaySums& sums);

} // namespace ContestScore
