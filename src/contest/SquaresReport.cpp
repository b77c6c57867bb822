/*
 * Turns the squares per band into the contents of a text or a CSV file, touching neither widgets
 * nor disk. Both forms keep the bands and squares in the order given and look each square up among
 * the band's confirmed ones.
 */
#include "contest/SquaresReport.h"

#include <QStringList>

namespace SquaresReport {

namespace {
const QString kEnd = QStringLiteral("\r\n");
} // namespace

QString bandSummary(const ContestSquares::WorkedBand& band)
{
    return QStringLiteral("%1: %2 squares worked, %3 confirmed")
        .arg(band.band)
        .arg(band.squares.size())
        .arg(band.confirmed.size());
}

QString text(const QString& scope, const QList<ContestSquares::WorkedBand>& bands)
{
    QString out = QStringLiteral("Squares worked - ") + scope + kEnd;
    if (bands.isEmpty())
        out += QStringLiteral("no squares worked") + kEnd;
    for (const ContestSquares::WorkedBand& band : bands) {
        out += kEnd + bandSummary(band) + kEnd;
        QStringList line;
        for (const QString& square : band.squares) {
            line << (band.confirmed.contains(square) ? square + QLatin1Char('*') : square);
            // A full line is written at once and the rest after the loop: 23 squares give lines of
            // 10, 10 and 3, while 20 leave nothing over and so no blank line.
            if (line.size() == 10) {
                out += QStringLiteral("  ") + line.join(QLatin1Char(' ')) + kEnd;
                line.clear();
            }
        }
        if (!line.isEmpty())
            out += QStringLiteral("  ") + line.join(QLatin1Char(' ')) + kEnd;
    }
    // The legend follows whenever there is a band, even if no square carries the star.
    if (!bands.isEmpty())
        out += kEnd + QStringLiteral("* confirmed (QSL received)") + kEnd;
    return out;
}

QString csv(const QList<ContestSquares::WorkedBand>& bands)
{
    QString out = QStringLiteral("band,square,confirmed") + kEnd;
    for (const ContestSquares::WorkedBand& band : bands)
        for (const QString& square : band.squares)
            out += band.band + QLatin1Char(',') + square + QLatin1Char(',') +
                   (band.confirmed.contains(square) ? QLatin1Char('Y') : QLatin1Char('N')) + kEnd;
    return out;
}

} // namespace SquaresReport
