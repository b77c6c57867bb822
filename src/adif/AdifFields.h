#pragma once
// The logbook's columns that travel in an ADIF file beside the fields the export has always written:
// each with its ADIF field, or the program's own application field (APP_ORVALOG_...) where ADIF has
// none for what the column holds. The export writes them and the import reads them back, so that a
// contact comes back whole. Pure: texts and values in, texts out.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <span>

/// The ADIF data type of a column's field, which says how its value is written.
enum class AdifType {
    Text,      // as it is
    Number,    // plain decimal
    Date,      // YYYYMMDD of a date-time column
    Location,  // "N045 15.000" of a column of degrees
    Boolean,   // "Y" / "N" of a column of 1 / 0
    Frequency, // megahertz of a column of hertz
};

struct AdifColumn {
    const char* column; // in the logbook, spelled as HRD spells it
    const char* field;  // in the file
    AdifType type;
    /// ADIF allows the field in its XML form only (the _INTL fields, in any script): the text file
    /// carries it as the program's application field instead.
    bool xmlOnly = false;

    QLatin1String fieldName() const { return QLatin1String(field); }
    QLatin1String columnName() const { return QLatin1String(column); }
};

namespace AdifFields {

/// The ADIF version whose fields the export writes.
inline constexpr const char* kVersion = "3.1.4";
/// The program's own application fields begin so ("APP_ORVALOG_BONUS").
inline constexpr const char* kAppPrefix = "APP_ORVALOG_";

/// The columns written after the export's first fields, in the order written.
std::span<const AdifColumn> further();
/// The column read from the field `name` (any case, a text file's name of an _INTL field too);
/// nullptr when the field is none of them.
const AdifColumn* byField(const QString& name);
const AdifColumn* byField(QStringView name);
/// The field name in a text file: the ADIF name, or for an _INTL field APP_ORVALOG_ and its name.
QString textFileName(const AdifColumn& column);

/// The file's data for a column's stored value; empty when the value is none (NULL, no date).
QString dataOf(const AdifColumn& column, const QVariant& value);
/// The text the logbook takes for the data read from the file; a null QString when the data is no
/// value of the column's kind (the column then stays empty).
QString columnText(const AdifColumn& column, const QString& data);

/// ADIF 3 files several modes under a wider one ("MFSK" with the submode "FT4"); the program's
/// mode list names them by their own names. The ADIF mode of a mode of the list.
QString adifMode(const QString& mode);
/// The mode the logbook stores for an ADIF mode and submode: the submode where the mode list names
/// it as a mode (MFSK + FT4 is "FT4"), else the mode.
QString storedMode(const QString& mode, const QString& submode);

} // namespace AdifFields
