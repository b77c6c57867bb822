/*
 * Reads worked squares from the logbook and groups them per band. workedPerBand runs the single
 * query, merges its rows in sets and lists the bands by frequency; squaresPerBand calls it and
 * drops the confirmations. squareOf decides for both which stored squares count.
 */
#include "geo/ContestSquares.h"

#include "core/LogbookStore.h"

#include <QMap>
#include <QSet>
#include <QVariantList>

namespace ContestSquares {

QString squareOf(const QString& text)
{
    // Longer text is cut to its square: " jn45ab" gives "JN45", while "JN4" and "JS45" give
    // nothing. The letters stop at R because 18 fields of 20 degrees go round the globe.
    const QString t = text.trimmed().left(4).toUpper();
    if (t.size() != 4)
        return {};
    auto field = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('R'); };
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (!field(t[0]) || !field(t[1]) || !digit(t[2]) || !digit(t[3]))
        return {};
    return t;
}

bool workedPerBand(LogbookStore& store, const QString& contest, QList<WorkedBand>& bands, int year)
{
    bands.clear();
    // The contest is compared as the score line compares it; the square is the one the save stored
    // (COL_USER_DEFINED_2), so a contact counts in the square it scored in.
    QString sql = QStringLiteral(
        "SELECT DISTINCT COL_BAND, COL_USER_DEFINED_2, COL_QSL_RCVD FROM TABLE_HRD_CONTACTS_V01");
    // Each condition adds its text and its values together, since the values fill the question
    // marks in order.
    QVariantList binds;
    QStringList where;
    if (!contest.isEmpty()) {
        where << QStringLiteral("COL_USER_DEFINED_0 = ?");
        binds << contest;
    }
    if (year > 0) {
        where << QStringLiteral("COL_TIME_ON between ? and ?");
        binds << QStringLiteral("%1-01-01 00:00:00").arg(year, 4, 10, QLatin1Char('0'))
              << QStringLiteral("%1-12-31 23:59:59").arg(year, 4, 10, QLatin1Char('0'));
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const LogbookResult r = store.query(sql, binds);
    if (!r.ok())
        return false;
    // DISTINCT still returns a square twice on a band when its contacts differ in QSL state or in
    // the band's spelling ("2M", "2m"); the sets merge them.
    QMap<QString, QSet<QString>> perBand;
    QMap<QString, QSet<QString>> confirmedPerBand;
    for (const LogbookRow& row : r) {
        const QString band = row.text(0).trimmed().toLower();
        const QString square = squareOf(row.text(1));
        if (band.isEmpty() || square.isEmpty())
            continue;
        perBand[band].insert(square);
        if (row.text(2).trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
            confirmedPerBand[band].insert(square);
    }
    // The map's keys come in text order, "10m" before "2m". Only the names are needed for sorting,
    // so the squares stay empty here.
    QList<MapScene::BandSquares> order;
    for (auto it = perBand.cbegin(); it != perBand.cend(); ++it)
        order.append({it.key(), {}});
    for (const MapScene::BandSquares& b : MapScene::sortedBands(order)) {
        QStringList squares(perBand[b.band].cbegin(), perBand[b.band].cend());
        squares.sort();
        // A band without confirmations gets an empty set from operator[], and so an empty list.
        const QSet<QString>& c = confirmedPerBand[b.band];
        QStringList confirmed(c.cbegin(), c.cend());
        confirmed.sort();
        bands.append({b.band, squares, confirmed});
    }
    return true;
}

bool squaresPerBand(LogbookStore& store, const QString& contest, QList<MapScene::BandSquares>& bands,
                    int year)
{
    bands.clear();
    // Must return before the call below, which takes an empty contest as the whole log.
    if (contest.isEmpty())
        return true;
    QList<WorkedBand> worked;
    if (!workedPerBand(store, contest, worked, year))
        return false;
    for (const WorkedBand& b : worked)
        bands.append({b.band, b.squares});
    return true;
}

} // namespace ContestSquares
