#pragma once
// What the logbook knows of a station before it is logged again: its newest contact under the call
// as typed, its newest contact under another form of the same call (a prefix or a suffix added or
// taken away), and an earlier contact that makes the new one a duplicate. No widgets: the call
// history of the entry form asks these, and so do the tests and the benchmarks.

#include "core/LogbookRows.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

class LogbookStore;

namespace WorkedBefore {

/// The station's own call inside a call with a prefix or suffix: the longest part between the
/// "/" (the first of the longest ones). "QQ1AB/P", "I/QQ1AB", "F/QQ1AB/QRP" give "QQ1AB".
QString baseCallOf(const QString& call);

/// The newest contact logged under exactly `call` (the suffix counts: QQ1AB/P is not QQ1AB).
std::optional<LogbookRow> newestOfCall(LogbookStore& store, const QString& call);

/// The newest contact of the base call `base` under any form other than `except`: the base call
/// itself, with suffixes ("QQ1AB/P", "QQ1AB/MM"), with a prefix ("I/QQ1AB") or with both. On a
/// server, which cannot index the call after its prefix, the prefixed forms are those with the
/// prefix of `except` alone.
std::optional<LogbookRow> newestOfOtherForm(LogbookStore& store, const QString& base, const QString& except);

/// True when `stored` is `base` itself or `base` with a suffix, a prefix or both (case aside).
bool isFormOf(const QString& stored, const QString& base);

/// True when the row holds any of the station's details (name, QTH, country, province).
bool hasDetails(const LogbookRow& row);

/// The contact about to be logged, as the duplicate rule sees it.
struct NewContact {
    QString call;
    QString band;
    QString contest;   // "" outside a contest
    QDate day;         // the contact's UTC day
    qint64 ownKey = 0; // a stored contact being edited: never its own duplicate
};

/// The rule: an earlier contact with the same call as stored (suffix included), on the same band,
/// and in the same contest of the same year; outside a contest, on the same band the same UTC day.
/// Calls, bands and contest names compare without regard to case or outer blanks.
bool isDuplicate(const NewContact& next, const QString& call, const QString& band, const QString& contest,
                 const QDateTime& timeOnUtc);

/// The newest stored contact that makes `next` a duplicate.
std::optional<LogbookRow> findDuplicate(LogbookStore& store, const NewContact& next);

/// The queries, as the program runs them (the benchmarks run them too).
QString exactQuery();
QString otherFormsQuery();
QString callRangeQuery();

} // namespace WorkedBefore
