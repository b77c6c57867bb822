#pragma once
// The frequency field's texts. The operator types MHz ("144.3", "144") or MHz.kHz.Hz groups
// ("144.300.000"); the logbook stores Hz as digits ("144300000").

#include <QString>
#include <QtGlobal>

#include <optional>

/// What the field shows once left or saved: "," become ".", and a text without "." gets ".000".
QString FrequencyFieldText(const QString& typed);

/// The Hz digits of a field text (FrequencyFieldText applied first): the part from the first "."
/// is padded with zeros to six decimals (at most 8 rounds), then every "." is dropped.
QString FrequencyDigits(const QString& fieldText);

/// The field text of stored Hz digits: "144300000" -> "144.300.000", "7050000" -> "7.050.000",
/// "136000" -> "0.136.000"; FrequencyDigits of it gives the same Hz. A text that is not digits
/// gives "" (the field keeps its own text).
QString FrequencyFromDigits(const QString& digits);

/// The Hz of a field text (as FrequencyDigits reads it), or nothing for a text that is not a number of
/// MHz or beyond any radio's reach (more than 13 digits of Hz: the top of the bands is 7.5 THz).
std::optional<qint64> FrequencyHertz(const QString& fieldText);

/// Why a field text cannot be the frequency of a contact, in words for the operator; "" when it can
/// (a frequency inside one of the amateur bands).
QString FrequencyProblem(const QString& fieldText);
