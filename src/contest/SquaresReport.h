#pragma once
// The "Squares worked" report as text and as CSV: pure, from the squares per band to the file's text.

#include "geo/ContestSquares.h"

#include <QString>

namespace SquaresReport {

/// "2m: 12 squares worked, 5 confirmed" for one band.
QString bandSummary(const ContestSquares::WorkedBand& band);

/// The text file: a title line naming the log or the contest, then per band its summary and its squares,
/// ten a line, a confirmed one marked with "*". Lines end with CR LF, as the program's other text files.
QString text(const QString& scope, const QList<ContestSquares::WorkedBand>& bands);

/// The CSV file: a header, then one line per square: band, square, confirmed (Y or N). Comma separated,
/// whatever the desktop's locale; lines end with CR LF.
QString csv(const QList<ContestSquares::WorkedBand>& bands);

} // namespace SquaresReport
