#pragma once
// The squares worked in a contest, per band: what the map colours while a contest is chosen.

#include "geo/MapScene.h"

class LogbookStore;

namespace ContestSquares {

/// Each band of the contest's contacts with the squares worked on it (4 characters, upper case,
/// sorted; a contact without a proper square counts for none). One query over the contest's index.
/// False when the logbook refused the query; `bands` is then empty. With a `year`, only the contest's
/// contacts of that year (UTC) count, as its score counts them.
bool squaresPerBand(LogbookStore& store, const QString& contest, QList<MapScene::BandSquares>& bands,
                    int year = 0);

/// The squares of one band and those of them confirmed (a QSL received for at least one contact).
struct WorkedBand {
    QString band;
    QStringList squares;   // sorted
    QStringList confirmed; // sorted, a part of `squares`
};

/// Each band with the squares worked and confirmed on it, in the order of the bands' frequencies: of
/// `contest` when one is named (of `year` too, when given), else of the whole log. One query; the map's
/// squares per band are these without the confirmations. False when the logbook refused the query.
bool workedPerBand(LogbookStore& store, const QString& contest, QList<WorkedBand>& bands, int year = 0);

/// A square as the map knows it ("JN45"): field letters A..R, two digits; anything else is empty.
QString squareOf(const QString& text);

} // namespace ContestSquares
