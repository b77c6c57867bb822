#pragma once
// Squares and fields on a band: whether the square a locator names (JN45) and its field (JN) are new on
// the band, in one contest or in the whole log. Asked while the operator types a locator, so each answer
// is a few seeks of the logbook's band-and-square index, never a scan.

#include <QString>
#include <QStringList>
#include <optional>

class LogbookStore;

namespace Squares {

/// What the logbook holds of a locator's square and field on a band.
struct News {
    QString square; // "JN45"
    QString field;  // "JN"
    bool newSquare = false;
    bool newField = false;
};

/// Whether the square of `locator` (its first four characters, a proper square: field letters A..R,
/// two digits) and its field were worked on `band`, in `contest` when one is named, else in the whole
/// log. Nothing when the locator names no square, the band is empty or the logbook refused the query.
std::optional<News> news(LogbookStore& store, const QString& locator, const QString& band,
                         const QString& contest);

/// The statement that finds one contact of a square on a band (binds: band, square[, contest]).
QString squareWorkedSql(bool inContest);
/// The statement that finds one contact of a field on a band (binds: band, the field's 100 squares in
/// order JN00..JN99[, contest]). The field's squares are seeks of the index, not a range read.
QString fieldWorkedSql(bool inContest);
/// The 100 squares of a field ("JN" -> JN00 .. JN99).
QStringList squaresOfField(const QString& field);

/// The form's note: "JN45 new square on 2m", "JN45 new square, JN new field on 2m" (with " in the
/// contest" when one is named); "" when the square was worked there before.
QString noteText(const News& news, const QString& band, bool inContest);

} // namespace Squares
