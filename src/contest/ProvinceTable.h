#pragma once
// The 110 Italian provinces as the province box lists them: two-letter code, " - ", name.
#include <QString>
#include <QStringList>

/// The province texts in the order of the province box.
QStringList ProvinceTable();

/// The first two characters of `text`; when they are the code of a province (compared exactly,
/// case included), that province's full text instead. "AL" gives "AL - Alessandria", "cn" stays "cn".
QString Display_Provincia(const QString& text);
