/*
 * Decides with at most two queries whether a square and its field are new on a band. news() looks
 * for the exact square first and goes on to the field's 100 squares only when that finds nothing.
 * The statement builders lay out their marks in the order in which news() binds the values, so the
 * two must be changed together.
 */
#include "contest/Squares.h"

#include "core/LogbookStore.h"
#include "geo/ContestSquares.h"

#include <QCoreApplication>
#include <QVariantList>

namespace Squares {

QString squareWorkedSql(bool inContest)
{
    QString sql = QStringLiteral("SELECT top 1 COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 WHERE COL_BAND = "
                                 "? AND COL_USER_DEFINED_2 = ?");
    if (inContest)
        sql += QStringLiteral(" AND COL_USER_DEFINED_0 = ?");
    return sql;
}

QString fieldWorkedSql(bool inContest)
{
    // One mark for each entry of squaresOfField(), so both counts must stay equal. With the band
    // the statement takes 101 values, with a contest 102.
    QStringList marks;
    for (int i = 0; i < 100; ++i)
        marks << QStringLiteral("?");
    QString sql =
        QStringLiteral("SELECT top 1 COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 WHERE COL_BAND = ? "
                       "AND COL_USER_DEFINED_2 IN (%1)")
            .arg(marks.join(QStringLiteral(", ")));
    if (inContest)
        sql += QStringLiteral(" AND COL_USER_DEFINED_0 = ?");
    return sql;
}

QStringList squaresOfField(const QString& field)
{
    QStringList squares;
    squares.reserve(100);
    // Padded to two digits: "JN" with 7 gives JN07, not JN7, which would match no stored square.
    for (int i = 0; i < 100; ++i)
        squares << field + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return squares;
}

std::optional<News> news(LogbookStore& store, const QString& locator, const QString& band,
                         const QString& contest)
{
    const QString square = ContestSquares::squareOf(locator);
    if (square.isEmpty() || band.trimmed().isEmpty())
        return std::nullopt;
    News n;
    n.square = square;
    n.field = square.left(2);
    const bool inContest = !contest.isEmpty();
    QVariantList binds{band.trimmed(), square};
    if (inContest)
        binds << contest;
    const LogbookResult worked = store.query(squareWorkedSql(inContest), binds);
    // A refused query also has no rows to show; without this test it would pass for a square never
    // worked.
    if (!worked.ok())
        return std::nullopt;
    n.newSquare = worked.isEmpty();
    if (!n.newSquare)
        return n; // a square worked is a field worked
    QVariantList fieldBinds{band.trimmed()};
    for (const QString& s : squaresOfField(n.field))
        fieldBinds << s;
    if (inContest)
        fieldBinds << contest;
    const LogbookResult field = store.query(fieldWorkedSql(inContest), fieldBinds);
    if (!field.ok())
        return std::nullopt;
    // Reached only when the square is new, so newField stays false for a square already worked.
    n.newField = field.isEmpty();
    return n;
}

QString noteText(const News& news, const QString& band, bool inContest)
{
    if (!news.newSquare)
        return {};
    QString text = news.square + QCoreApplication::translate("Squares", " new square");
    if (news.newField)
        text += QStringLiteral(", ") + news.field + QCoreApplication::translate("Squares", " new field");
    text += QCoreApplication::translate("Squares", " on ") + band.trimmed();
    if (inContest)
        text += QCoreApplication::translate("Squares", " in the contest");
    return text;
}

} // namespace Squares
