#pragma once
// The XML parts of an .xlsx workbook as the file holds them (unpacked with unzip), to check what the
// spreadsheet library wrote, byte for byte.
#include <QHash>
#include <QString>

/// Every part of the workbook by its name in the container ("xl/worksheets/sheet1.xml"); false with
/// the reason in `error` when it cannot be unpacked.
bool readXlsxParts(const QString& workbook, QHash<QString, QByteArray>* parts, QString* error);

/// Every number written in an attribute or a value of the parts that has a decimal comma
/// (`ht="12,5"`, `<v>44185,58</v>`), with its part's name; empty when there is none.
QStringList numbersWithComma(const QHash<QString, QByteArray>& parts);
