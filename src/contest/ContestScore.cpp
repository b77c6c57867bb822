/*
 * Computes scores from the logbook with queries that select contacts by time and by contest name.
 * daySums leaves the adding to the database, while contestSums walks the contacts one by one
 * because duplicates must be left out. bonusEarned settles what a single contact gains, and
 * scoreLine puts sums and square counts into the text shown. Nothing is kept between calls, and
 * refused queries are reported apart from empty results.
 */
#include "contest/ContestScore.h"

#include "contest/ContestCatalogue.h"
#include "contest/Duplicates.h"
#include "core/LogbookStore.h"
#include "core/TextForms.h"
#include "geo/ContestSquares.h"

#include <QCoreApplication>

namespace ContestScore {

bool daySums(LogbookStore& store, const QDate& day, const QString& contest, DaySums& sums)
{
    sums = {};
    const bool iac = IsIAC2018(contest);
    QString sql = QStringLiteral("SELECT sum(int(COL_DISTANCE))");
    if (iac)
        sql += QStringLiteral(", sum(int(COL_TEN_TEN))");
    sql += QStringLiteral(" FROM TABLE_HRD_CONTACTS_V01 WHERE COL_time_on between ? and ?");
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    QVariantList binds{date + QStringLiteral(" 00:00:00"), date + QStringLiteral(" 23:59:00")};
    // Without a contest the sum takes in all contacts of the day, those made in contests included.
    if (!contest.isEmpty()) {
        sql += QStringLiteral(" AND COL_USER_DEFINED_0 = ?");
        binds << contest;
    }
    const LogbookResult r = store.query(sql, binds);
    if (!r.ok())
        return false;
    if (!r.isEmpty()) {
        // A sum over no contact, or over empty columns, is NULL: it counts 0.
        sums.distance = r.first().value(0).toLongLong();
        if (iac)
            sums.bonus = r.first().value(1).toLongLong();
    }
    return true;
}

bool contestSums(LogbookStore& store, const QString& contest, int year, DaySums& sums)
{
    sums = {};
    const bool iac = IsIAC2018(contest);
    // The contest's contacts of the year come through its own index, oldest first, so the first
    // contact of a station on a band is the one that scores.
    const QString sql = QStringLiteral(
        "SELECT COL_CALL, COL_BAND, COL_DISTANCE, COL_TEN_TEN FROM TABLE_HRD_CONTACTS_V01 "
        "WHERE COL_USER_DEFINED_0 = ? AND COL_TIME_ON between ? and ? ORDER BY COL_TIME_ON, COL_PRIMARY_KEY");
    // The year is padded to four digits to fit the stored time text: 2020 gives "2020-01-01
    // 00:00:00" to "2020-12-31 23:59:59".
    const QVariantList binds{contest, QStringLiteral("%1-01-01 00:00:00").arg(year, 4, 10, QLatin1Char('0')),
                             QStringLiteral("%1-12-31 23:59:59").arg(year, 4, 10, QLatin1Char('0'))};
    Duplicates::Finder finder;
    // Summed apart and handed over only at the end, so a query that fails midway leaves the caller
    // zeros and not a partial score.
    DaySums s;
    const bool ok = store.forEach(sql, binds, [&](const LogbookRow& r) {
        // The call and band decide, within the contest: the same station on another band scores
        // again. Contacts of the same time are ordered by key, so the one that scores stays the
        // same from run to run.
        if (finder.seenBefore(contest, r.text(0), r.text(1))) {
            ++s.duplicates;
            return true;
        }
        // As the day's sum does: the integer part of each contact's value, empty counting 0.
        s.distance += TextForms::integerPart(r.value(2).toDouble());
        if (iac)
            s.bonus += TextForms::integerPart(r.value(3).toDouble());
        return true;
    });
    if (!ok)
        return false;
    sums = s;
    return true;
}

// A refused query also returns false, so a caller that must tell it from a free square has to pass
// `ok`. Only a bonus above 0 counts as holding the square.
bool squareBonusTaken(LogbookStore& store, const QString& square, const QString& contest, qint64 except,
                      bool* ok)
{
    QString sql =
        QStringLiteral("SELECT top 1 COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 "
                       "WHERE COL_USER_DEFINED_2 = ? AND COL_TEN_TEN > 0 AND COL_USER_DEFINED_0 = ?");
    QVariantList binds{square, contest};
    // When a contact already in the logbook is scored again, its own stored bonus would otherwise
    // make its square look taken.
    if (except != 0) {
        sql += QStringLiteral(" AND COL_PRIMARY_KEY <> ?");
        binds << except;
    }
    const LogbookResult r = store.query(sql, binds);
    if (ok)
        *ok = r.ok();
    return r.ok() && !r.isEmpty();
}

std::optional<int> bonusEarned(LogbookStore& store, const QString& contest, const QString& locator,
                               qint64 except)
{
    if (!IsIAC2018(contest))
        return std::nullopt;
    const QString square = locator.trimmed().left(4);
    bool ok = true;
    // The call on the left fills `ok` before the right side reads it. A refused query gives no
    // bonus, as the square may already be rewarded.
    if (squareBonusTaken(store, square, contest, except, &ok) || !ok)
        return std::nullopt;
    // "JN45" gives 250, while an unlisted square gives 0, which is a result and differs from the
    // empty one above. The case is kept, so the locator has to come in upper case.
    return BonusForSquare(square);
}

QDate scoreDay(const QString& dateField)
{
    const QString text = dateField.trimmed();
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // Day first: "3/4/2020" is 3 April. Text in neither form gives an invalid date, which the
    // caller must check.
    return day.isValid() ? day : QDate::fromString(text, QStringLiteral("d/M/yyyy"));
}

int contestSquaresOnBand(LogbookStore& store, const QString& contest, const QString& band, int year)
{
    QList<MapScene::BandSquares> bands;
    if (!ContestSquares::squaresPerBand(store, contest, bands, year))
        return -1;
    for (const MapScene::BandSquares& b : bands)
        if (b.band.compare(band.trimmed(), Qt::CaseInsensitive) == 0)
            return int(b.squares.size());
    // The query worked but the band has no squares in this contest. This stays apart from -1,
    // since scoreLine shows a 0 and leaves out a -1.
    return 0;
}

qint64 contestPoints(const DaySums& sums, const BandSquareCount& squares)
{
    const qint64 points = sums.distance + sums.bonus;
    // Counts of 0 and -1 leave the points as they are; multiplying would wipe them out or turn
    // them negative. With distance 1200, bonus 250 and 8 squares, a multiplying contest gives 1450
    // * 8 = 11600.
    return squares.multiplier && squares.squares > 0 ? points * squares.squares : points;
}

QString scoreLine(const QString& contest, const QDate& day, const DaySums& sums,
                  const BandSquareCount& squares)
{
    // Only this branch uses `day`, so in a contest an invalid date does no harm to the line.
    if (contest.isEmpty())
        return QCoreApplication::translate("ContestScore", "QRB for this day : ") +
               day.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" : ") +
               TextForms::signedNumber(qint64(sums.distance)) +
               QCoreApplication::translate("ContestScore", " km.");
    QString line = QCoreApplication::translate("ContestScore", "Score for this contest : ") +
                   TextForms::signedNumber(contestPoints(sums, squares)) +
                   QCoreApplication::translate("ContestScore", " km.");
    // The duplicates it holds, which score nothing, are named once there are any.
    if (sums.duplicates > 0)
        line += QCoreApplication::translate("ContestScore", " - dupes") +
                TextForms::signedNumber(qint64(sums.duplicates));
    // The default BandSquareCount has -1 and no band, so callers that count no squares get the
    // line without this part.
    if (squares.squares >= 0 && !squares.band.isEmpty())
        line += QStringLiteral(" - ") + squares.band +
                QCoreApplication::translate("ContestScore", " squares") +
                TextForms::signedNumber(qint64(squares.squares));
    return line;
}

} // namespace ContestScore
