#include "entry/SerialNumbers.h"

#include "core/LogbookStore.h"
#include "entry/SaveRules.h"

namespace SerialNumbers {

namespace {

QString at(const QDate& day, const char* time)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + QLatin1String(time);
}

} // namespace

std::optional<int> highestStored(LogbookStore& store, const QString& contest, const QDate& day)
{
    if (!day.isValid())
        return std::nullopt;
    // A serial stored as text that is no number counts 0. Both go through an index: the contest's (name,
    // time) or the time's alone.
    QString sql = QStringLiteral("SELECT max(int(COL_STX)) FROM TABLE_HRD_CONTACTS_V01 WHERE ");
    QVariantList binds;
    if (!contest.isEmpty()) {
        sql += QStringLiteral("COL_USER_DEFINED_0 = ? AND COL_TIME_ON between ? and ?");
        binds << contest << at(QDate(day.year(), 1, 1), "00:00:00")
              << at(QDate(day.year(), 12, 31), "23:59:59");
    } else {
        sql += QStringLiteral("COL_TIME_ON between ? and ?");
        binds << at(day, "00:00:00") << at(day, "23:59:59");
    }
    const LogbookResult r = store.query(sql, binds);
    if (!r.ok())
        return std::nullopt;
    if (r.isEmpty())
        return 0;
    // NULL (no contact, or none with a serial) reads 0.
    const qlonglong highest = r.first().value(0).toLongLong();
    return int(std::clamp<qlonglong>(highest, 0, 999999999));
}

int next(LogbookStore& store, const QString& contest, const QDate& day, const QString& lastDay,
         const QString& lastSerial)
{
    SaveRules::SerialBasis basis;
    basis.contest = contest;
    basis.day = day;
    basis.lastDay = lastDay;
    basis.lastSerial = lastSerial;
    const std::optional<int> highest = highestStored(store, contest, day);
    if (highest)
        basis.highestStored = *highest;
    else
        basis.contest.clear(); // the engine's message has been shown; the day's counter goes on
    return SaveRules::nextSerial(basis);
}

} // namespace SerialNumbers
