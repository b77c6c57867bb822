#include "geo/ContestSquares.h"

#include "core/LogbookStore.h"

#include <QMap>
#include <QSet>

namespace ContestSquares {

QString squareOf(const QString& text)
{
    const QString t = text.trimmed().left(4).toUpper();
    if (t.size() != 4)
        return {};
    auto field = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('R'); };
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (!field(t[0]) || !field(t[1]) || !digit(t[2]) || !digit(t[3]))
        return {};
    return t;
}

bool squaresPerBand(LogbookStore& store, const QString& contest, QList<MapScene::BandSquares>& bands,
                    int year)
{
    bands.clear();
    if (contest.isEmpty())
        return true;
    // The contest is compared as the score line compares it; the square is the one the save stored
    // (COL_USER_DEFINED_2), so a contact counts in the square it scored in.
    QString sql = QStringLiteral("SELECT DISTINCT COL_BAND, COL_USER_DEFINED_2 FROM TABLE_HRD_CONTACTS_V01 "
                                 "WHERE COL_USER_DEFINED_0 = ?");
    QVariantList binds{contest};
    if (year > 0) {
        sql += QStringLiteral(" AND COL_TIME_ON between ? and ?");
        binds << QStringLiteral("%1-01-01 00:00:00").arg(year, 4, 10, QLatin1Char('0'))
              << QStringLiteral("%1-12-31 23:59:59").arg(year, 4, 10, QLatin1Char('0'));
    }
    const LogbookResult r = store.query(sql, binds);
    if (!r.ok())
        return false;
    QMap<QString, QSet<QString>> perBand;
    for (const LogbookRow& row : r) {
        const QString band = row.text(0).trimmed().toLower();
        const QString square = squareOf(row.text(1));
        if (band.isEmpty() || square.isEmpty())
            continue;
        perBand[band].insert(square);
    }
    for (auto it = perBand.cbegin(); it != perBand.cend(); ++it) {
        QStringList squares(it.value().cbegin(), it.value().cend());
        squares.sort();
        bands.append({it.key(), squares});
    }
    bands = MapScene::sortedBands(bands);
    return true;
}

} // namespace ContestSquares
