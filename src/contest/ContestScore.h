#pragma once
// How contacts score, apart from the window: the day's distance sum, a whole contest's score with
// its duplicates at 0, the IAC 2018 bonus a contact earns for its square, and the line that shows
// the day's QRB or the contest's score.

#include <QDate>
#include <QString>
#include <optional>

class LogbookStore;

namespace ContestScore {

/// Distance and bonus points of one day, of one contest when named (bonus only under the IAC
/// 2018 rules), and how many of the contest's contacts are duplicates (scored 0).
struct DaySums {
    qint64 distance = 0;
    qint64 bonus = 0;
    int duplicates = 0;
};

/// The squares worked in a contest on one band, as its score line shows them.
struct BandSquareCount {
    QString band;
    int squares = -1;        // -1: not counted (no contest, no band, a refused query)
    bool multiplier = false; // the contest's points are multiplied by them (SquareMultiplier)
};
/// False when the logbook refused the query.
bool daySums(LogbookStore& store, const QDate& day, const QString& contest, DaySums& sums);

/// The score of a whole contest: its contacts (by name) of `year` (UTC), whatever the day, each
/// station counted once per band; a duplicate (Duplicates.h) adds nothing and is counted.
/// False when the logbook refused the query.
bool contestSums(LogbookStore& store, const QString& contest, int year, DaySums& sums);

/// True when some contact of the square in `contest` holds its bonus, other than the one with key
/// `except` (0: none excepted). `ok` false when the logbook refused the query.
bool squareBonusTaken(LogbookStore& store, const QString& square, const QString& contest, qint64 except,
                      bool* ok = nullptr);

/// The bonus a contact with `locator` earns in `contest`: the square's bonus under the IAC 2018
/// rules when no other contact of that contest (but the one with key `except`) holds it yet (0 for
/// a square without one); none outside those rules, for a square already rewarded in the contest,
/// or when the logbook refused the query. Each monthly contest rewards its squares afresh.
std::optional<int> bonusEarned(LogbookStore& store, const QString& contest, const QString& locator,
                               qint64 except);

/// The day the date field names, for the score line: "YYYY-MM-DD" or day first "D/M/YYYY".
QDate scoreDay(const QString& dateField);

/// The squares worked in `contest` on `band` (any case), from the contest's squares per band, of `year`
/// when given (as contestSums counts); -1 when the logbook refused the query.
int contestSquaresOnBand(LogbookStore& store, const QString& contest, const QString& band, int year = 0);

/// A contest's points: distance and bonus, times its squares where its rules multiply by them.
qint64 contestPoints(const DaySums& sums, const BandSquareCount& squares = {});

/// Label13's line: the day's QRB outside a contest; in one, the contest's score (distance and
/// bonus) and how many duplicates it holds, then the squares worked on the band when counted.
QString scoreLine(const QString& contest, const QDate& day, const DaySums& sums,
                  const BandSquareCount& squares = {});

} // namespace ContestScore
