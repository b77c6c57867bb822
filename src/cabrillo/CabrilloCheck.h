#pragma once
// What contest robots refuse or flag in a Cabrillo 3.0 log, found before the file is sent. Pure:
// the lines of a file in, the findings out (the findings and their report are those of the EDI check).

#include "cabrillo/CabrilloWriter.h"
#include "edi/EdiCheck.h"

namespace CabrilloCheck {

/// Every rule, in the order the report explains them.
const QVector<EdiCheck::Rule>& rules();

/// Checks the lines of a log whose QSO lines carry `exchange`.
QVector<EdiCheck::Finding> check(const QStringList& lines, const CabrilloExchange& exchange);
QVector<EdiCheck::Finding> checkBytes(const QByteArray& bytes, const CabrilloExchange& exchange);

/// The tags of the format.
const QStringList& tags();
/// The values a CATEGORY-... tag may take; empty for a tag of free text.
QStringList categoryValues(const QString& tag);

} // namespace CabrilloCheck
