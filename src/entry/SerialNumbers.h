#pragma once
// The serial number a new contact gets, from the logbook and the remembered daily counter.

#include <QDate>
#include <QString>
#include <optional>

class LogbookStore;

namespace SerialNumbers {

/// The highest sent serial (COL_STX) stored: of the contacts of `contest` in `day`'s year (UTC),
/// whatever their day; without a contest, of the contacts of `day`. 0 when there are none;
/// nothing when the logbook refused the query.
std::optional<int> highestStored(LogbookStore& store, const QString& contest, const QDate& day);

/// The next serial (SaveRules::nextSerial) for a contact of `day` in `contest`, `lastDay` and
/// `lastSerial` being the daily counter the settings remember. A logbook that cannot be read
/// leaves the remembered counter alone to decide.
int next(LogbookStore& store, const QString& contest, const QDate& day, const QString& lastDay,
         const QString& lastSerial);

} // namespace SerialNumbers
