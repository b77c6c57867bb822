#pragma once
// Number and date text forms used all over the program. Pure functions.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace TextForms {

/// A number with a blank in the sign place: 7 -> " 7", -3 -> "-3", 0 -> " 0".
QString signedNumber(qint64 n);
/// A real number in the same writing, without a fraction when it has none (2.5 -> " 2.5").
QString signedNumber(double n);

/// Rounds to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
/// A number beyond the whole numbers held gives the nearest one held; NaN gives 0.
qint64 roundHalfEven(double x);
/// The integer part (2.9 -> 2, -2.9 -> -2), with the same limits as roundHalfEven.
qint64 integerPart(double x);
/// Rounds to `decimals` places, halves to even.
double roundHalfEven(double x, int decimals);

/// The number at the start of a text: leading blanks skipped, then an optional sign, digits and
/// one decimal point; "12abc" -> 12, " 12" -> 12, "abc" -> 0, "1.5x" -> 1.5, "-3" -> -3.
double leadingNumber(const QString& text);

/// A day as the operator types it, in the date field or at a date prompt: "YYYY-MM-DD" (also with
/// "/" or "." and without leading zeros), the locale's short, long and narrow forms (also with a
/// four-digit year where the locale writes two), numbers in the order of the locale's short form
/// with "/", "." or "-", and day first "DD/MM/YYYY" anywhere; invalid otherwise. A two-digit year
/// is 1970-2069.
QDate readDate(const QString& text, const QLocale& locale = QLocale());

/// "YYYY-MM-DD" and "hh:mm" (24-hour) of a date-time, as shown and stored.
QString dateText(const QDateTime& t);
QString dateText(const QDate& d);
QString timeText(const QDateTime& t);
/// "YYYY-MM-DD hh:mm", the date-time text the program writes into the logbook.
QString dateTimeText(const QDateTime& t);

/// The logbook's own date-time text, "yyyy-MM-dd hh:mm:ss".
inline constexpr const char* kStoredFormat = "yyyy-MM-dd hh:mm:ss";
/// Jet's zero date, which the program writes as "00:00:00" to mean "no date".
inline constexpr const char* kNoDateStored = "1899-12-30 00:00:00";

/// True for the texts that mean "no date": "", "00:00:00", Jet's zero date 1899-12-30 (any time
/// part of it), as written, stored or read back.
bool isNoDate(const QString& text);
/// True for a date-time read back that stands for "no date" (invalid, or Jet's zero date).
bool isNoDate(const QDateTime& t);

} // namespace TextForms
