/*
 * Turns logbook queries into contest points. For the score line, scoreDay() reads the day,
 * daySums() adds up that day's contacts and scoreLine() words the result. For a contact being
 * saved, bonusEarned() asks squareBonusTaken() whether the square was already rewarded before
 * looking up its value.
 */
#include "contest/ContestScore.h"

#include "contest/ContestCatalogue.h"
#include "core/LogbookStore.h"
#include "core/TextForms.h"

namespace ContestScore {

bool daySums(LogbookStore& store, const QDate& day, const QString& contest, DaySums& sums)
{
    // Cleared first, so a refused query leaves zeros and not the sums of an earlier call.
    sums = {};
    const bool iac = IsIAC2018(contest);
    // Distances are cut to whole numbers before adding: 10.6 and 20.7 count 30, not 31.
    QString sql = QStringLiteral("SELECT sum(int(COL_DISTANCE))");
    if (iac)
        sql += QStringLiteral(", sum(int(COL_TEN_TEN))");
    sql += QStringLiteral(" FROM TABLE_HRD_CONTACTS_V01 WHERE COL_time_on between ? and ?");
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    QVariantList binds{date + QStringLiteral(" 00:00:00"), date + QStringLiteral(" 23:59:00")};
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

bool squareBonusTaken(LogbookStore& store, const QString& square, qint64 except, bool* ok)
{
    QString sql = QStringLiteral("SELECT top 1 COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 "
                                 "WHERE COL_USER_DEFINED_2 = ? AND COL_TEN_TEN > 0");
    QVariantList binds{square};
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
    // The call must come first, as it sets `ok`. A refused query also returns false, which without
    // the second test would pass for a free square.
    if (squareBonusTaken(store, square, except, &ok) || !ok)
        return std::nullopt;
    // An unlisted square yields 0, a value, which callers can tell from none.
    return BonusForSquare(square);
}

QDate scoreDay(const QString& dateField)
{
    const QString text = dateField.trimmed();
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // "2020-12-05" and "5/12/2020" both give 5 December 2020. Text in neither form gives an
    // invalid date, which the caller must check.
    return day.isValid() ? day : QDate::fromString(text, QStringLiteral("d/M/yyyy"));
}

QString scoreLine(const QString& contest, const QDate& day, const DaySums& sums)
{
    if (contest.isEmpty())
        return QStringLiteral("QRB for this day : ") + day.toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral(" : ") + TextForms::signedNumber(qint64(sums.distance)) +
               QStringLiteral(" km.");
    // 1200 km and a bonus of 500 show as a single 1700.
    return QStringLiteral("Score for this contest : ") +
           TextForms::signedNumber(qint64(sums.distance + sums.bonus)) + QStringLiteral(" km.");
}

} // namespace ContestScore
