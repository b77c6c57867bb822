#include "lookup/WorkedBefore.h"

#include "core/LogbookStore.h"

#include <QStringList>

namespace WorkedBefore {

namespace {

const QString kSlash = QStringLiteral("/");

std::optional<LogbookRow> first(const LogbookResult& r)
{
    if (!r.ok() || r.isEmpty())
        return std::nullopt;
    return r.first();
}

bool sameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

/// Just past every text that begins with `text`: "QQ1AB" + "0" follows every "QQ1AB/...", as "0"
/// follows "/" in every character order the engines use. So [text, past) is a range of the call
/// index holding the call and its suffixed forms, and nothing else that is a call.
QString past(const QString& text)
{
    return text + QLatin1Char('0');
}

} // namespace

QString baseCallOf(const QString& call)
{
    const QStringList parts = call.split(kSlash);
    QString base;
    for (const QString& part : parts)
        if (part.size() > base.size())
            base = part;
    return base;
}

QString exactQuery()
{
    // Only the newest contact is looked at; the call index holds the time beside the call.
    return QStringLiteral(
        "SELECT top 1 * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = ? order by COL_time_on desc;");
}

QString otherFormsQuery()
{
    // Two ranges of two indexes, read together: the call index from the base call to just past
    // "BASE/..." (the base call and its suffixed forms), and the index on the part of the call after
    // its first "/" ("QQ1AB" of "I/QQ1AB", "QQ1AB/P" of "F/QQ1AB/P") over the same range (its
    // prefixed forms). That part is written in the very words of the index, so that SQLite reads
    // the index instead of every contact. The like terms then keep only the forms of the call.
    const QString afterPrefix = QStringLiteral("ucase(mid(COL_CALL, instr(COL_CALL, '/') + 1))");
    return QStringLiteral(
               "SELECT top 1 * FROM TABLE_HRD_CONTACTS_V01 where ((COL_CALL >= ? and COL_CALL < ? and "
               "(COL_CALL = ? or COL_CALL like ?)) or (instr(COL_CALL, '/') > 0 and %1 >= ? and "
               "%1 < ? and (COL_CALL like ? or COL_CALL like ?))) and COL_CALL <> ? "
               "order by COL_time_on desc;")
        .arg(afterPrefix);
}

std::optional<LogbookRow> newestOfCall(LogbookStore& store, const QString& call)
{
    if (call.isEmpty())
        return std::nullopt;
    return first(store.query(exactQuery(), {call}));
}

QString callRangeQuery()
{
    // Read from the call index alone (the key and the time are in it): no order, no limit, which a
    // server could otherwise answer by walking the time index instead.
    return QStringLiteral("SELECT COL_PRIMARY_KEY, COL_CALL, COL_time_on FROM TABLE_HRD_CONTACTS_V01 where "
                          "COL_CALL >= ? and COL_CALL < ?;");
}

bool isFormOf(const QString& stored, const QString& base)
{
    const QString s = stored.trimmed().toUpper();
    const QString b = base.toUpper();
    if (b.isEmpty())
        return false;
    if (s == b || s.startsWith(b + kSlash))
        return true;
    const qsizetype slash = s.indexOf(kSlash);
    if (slash < 0)
        return false;
    const QString after = s.mid(slash + 1);
    return after == b || after.startsWith(b + kSlash);
}

std::optional<LogbookRow> newestOfOtherForm(LogbookStore& store, const QString& base, const QString& except)
{
    if (base.isEmpty())
        return std::nullopt;
    const QString upper = base.toUpper();
    if (store.indexesExpressions())
        return first(
            store.query(otherFormsQuery(), {upper, past(upper), upper, upper + QStringLiteral("/%"), upper,
                                            past(upper), QStringLiteral("%/") + upper,
                                            QStringLiteral("%/") + upper + QStringLiteral("/%"), except}));
    // A server: ranges of the call index for the base call with its suffixes, and for the prefix of
    // the call typed; the newest of the forms found is then read whole.
    QStringList starts{upper};
    const QString typed = except.toUpper();
    const qsizetype slash = typed.indexOf(kSlash);
    if (slash > 0 && isFormOf(typed, upper) && !typed.startsWith(upper + kSlash))
        starts << typed.left(slash + 1) + upper;
    qint64 newestKey = 0;
    QDateTime newest;
    for (const QString& start : std::as_const(starts)) {
        const LogbookResult r = store.query(callRangeQuery(), {start, past(start)});
        if (!r.ok())
            return std::nullopt;
        for (const LogbookRow& row : r) {
            const QString call = row.text(QStringLiteral("COL_CALL"));
            if (!isFormOf(call, upper) || call.trimmed().compare(typed, Qt::CaseInsensitive) == 0)
                continue;
            const QDateTime t = row.value(QStringLiteral("COL_time_on")).toDateTime();
            if (newestKey == 0 || t > newest) {
                newestKey = row.value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong();
                newest = t;
            }
        }
    }
    if (newestKey == 0)
        return std::nullopt;
    return first(store.query(
        QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?;"), {newestKey}));
}

bool hasDetails(const LogbookRow& row)
{
    for (const char* column : {"COL_NAME", "COL_QTH", "COL_COUNTRY", "COL_CNTY"})
        if (!row.text(QLatin1String(column)).isEmpty())
            return true;
    return false;
}

bool isDuplicate(const NewContact& next, const QString& call, const QString& band, const QString& contest,
                 const QDateTime& timeOnUtc)
{
    if (!sameText(next.call, call) || !sameText(next.band, band) || next.band.trimmed().isEmpty())
        return false;
    if (!timeOnUtc.isValid())
        return false;
    // The logbook's times are UTC as written: their day is the UTC day.
    const QDate day = timeOnUtc.date();
    if (next.contest.trimmed().isEmpty())
        return day == next.day;
    // A contest is its name and its year: the same name next year is another contest.
    return sameText(next.contest, contest) && day.year() == next.day.year();
}

std::optional<LogbookRow> findDuplicate(LogbookStore& store, const NewContact& next)
{
    if (next.call.isEmpty() || !next.day.isValid())
        return std::nullopt;
    // The call index narrows to the call's contacts of the day (of the year, in a contest); the
    // rule then decides on those few.
    const bool contest = !next.contest.trimmed().isEmpty();
    const QDate from = contest ? QDate(next.day.year(), 1, 1) : next.day;
    const QDate to = contest ? QDate(next.day.year(), 12, 31) : next.day;
    const LogbookResult r = store.query(
        QStringLiteral("SELECT COL_PRIMARY_KEY, COL_CALL, COL_band, COL_USER_DEFINED_0, COL_time_on, "
                       "COL_GRIDSQUARE FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = ? and COL_time_on "
                       "between ? and ? order by COL_time_on desc;"),
        {next.call, from.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"),
         to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59")});
    if (!r.ok())
        return std::nullopt;
    for (const LogbookRow& row : r) {
        if (next.ownKey != 0 && row.value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong() == next.ownKey)
            continue;
        if (isDuplicate(next, row.text(QStringLiteral("COL_CALL")), row.text(QStringLiteral("COL_band")),
                        row.text(QStringLiteral("COL_USER_DEFINED_0")),
                        row.value(QStringLiteral("COL_time_on")).toDateTime()))
            return row;
    }
    return std::nullopt;
}

} // namespace WorkedBefore
