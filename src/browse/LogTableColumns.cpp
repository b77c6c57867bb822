/*
 * Keeps one constant table of the log table's columns and derives from it the names to read and
 * the names to index. Lookups go by position, so the table's rows must stay in the order of the
 * TableColumn enum. Headings are stored untranslated and pass through the translator when title()
 * is called, while the HRD names go unchanged into the lists.
 */
#include "browse/LogTableColumns.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

namespace {

// The table's own order of reading: the moment, the station, the exchange, then where and who, then
// the contest and the QSLs.
constexpr std::array<TableColumnInfo, 22> kColumns{{
    {TableColumn::TimeOn, "COL_TIME_ON", QT_TRANSLATE_NOOP("TableColumns", "Date and time"), true, true},
    {TableColumn::Call, "COL_CALL", QT_TRANSLATE_NOOP("TableColumns", "Call"), false, true},
    {TableColumn::Band, "COL_BAND", QT_TRANSLATE_NOOP("TableColumns", "Band"), false, true},
    {TableColumn::Freq, "COL_FREQ", QT_TRANSLATE_NOOP("TableColumns", "Frequency"), false, true},
    {TableColumn::Mode, "COL_MODE", QT_TRANSLATE_NOOP("TableColumns", "Mode"), false, true},
    {TableColumn::RstSent, "COL_RST_SENT", QT_TRANSLATE_NOOP("TableColumns", "RST sent"), false, true},
    {TableColumn::RstRcvd, "COL_RST_RCVD", QT_TRANSLATE_NOOP("TableColumns", "RST rcvd"), false, true},
    {TableColumn::Stx, "COL_STX", QT_TRANSLATE_NOOP("TableColumns", "Serial sent"), false, true},
    {TableColumn::Srx, "COL_SRX", QT_TRANSLATE_NOOP("TableColumns", "Serial rcvd"), false, true},
    {TableColumn::Locator, "COL_GRIDSQUARE", QT_TRANSLATE_NOOP("TableColumns", "Locator"), false, true},
    {TableColumn::Distance, "COL_DISTANCE", QT_TRANSLATE_NOOP("TableColumns", "Distance (km)"), false, false},
    {TableColumn::Bearing, nullptr, QT_TRANSLATE_NOOP("TableColumns", "Bearing"), false, false},
    {TableColumn::Name, "COL_NAME", QT_TRANSLATE_NOOP("TableColumns", "Name"), false, true},
    {TableColumn::Qth, "COL_QTH", QT_TRANSLATE_NOOP("TableColumns", "QTH"), false, true},
    {TableColumn::Province, "COL_CNTY", QT_TRANSLATE_NOOP("TableColumns", "Province"), true, true},
    {TableColumn::Country, "COL_COUNTRY", QT_TRANSLATE_NOOP("TableColumns", "Country"), false, true},
    {TableColumn::Contest, "COL_USER_DEFINED_0", QT_TRANSLATE_NOOP("TableColumns", "Contest"), false, true},
    {TableColumn::QslSent, "COL_QSL_SENT", QT_TRANSLATE_NOOP("TableColumns", "QSL sent"), false, true},
    {TableColumn::QslSentDate, "COL_QSLSDATE", QT_TRANSLATE_NOOP("TableColumns", "QSL sent date"), false,
     true},
    {TableColumn::QslRcvd, "COL_QSL_RCVD", QT_TRANSLATE_NOOP("TableColumns", "QSL rcvd"), false, true},
    {TableColumn::QslRcvdDate, "COL_QSLRDATE", QT_TRANSLATE_NOOP("TableColumns", "QSL rcvd date"), false,
     true},
    {TableColumn::Comment, "COL_COMMENT", QT_TRANSLATE_NOOP("TableColumns", "Comment"), false, true},
}};

} // namespace

// The span points into constant static storage, so callers may keep it.
std::span<const TableColumnInfo> TableColumns::all()
{
    return kColumns;
}

// The enum value is the array index: Locator is 9 and finds the tenth row. A new enumerator needs
// its row at the same place and a larger array size, or later columns would answer with another's
// data.
const TableColumnInfo& TableColumns::info(TableColumn column)
{
    return kColumns[size_t(column)];
}

QStringList TableColumns::selectedColumns()
{
    // The key comes first and the own locator last, around the 21 columns that have an HRD name.
    // Bearing is skipped, so positions do not follow the enum evenly: Distance (10) stands at 11,
    // but Name (12) at 12.
    QStringList names{QStringLiteral("COL_PRIMARY_KEY")};
    for (const TableColumnInfo& c : kColumns)
        if (c.hrdName)
            names << c.column();
    names << QStringLiteral("COL_MY_GRIDSQUARE");
    return names;
}

// These four names are written out again rather than taken from the table, so a changed spelling
// there must be repeated here. They also appear in indexedColumns, which serves sorting by the
// column alone.
QStringList TableColumns::timeIndexedColumns()
{
    return {QStringLiteral("COL_BAND"), QStringLiteral("COL_MODE"), QStringLiteral("COL_QSL_SENT"),
            QStringLiteral("COL_QSL_RCVD")};
}

QStringList TableColumns::indexedColumns()
{
    QStringList names;
    // Leaves out Bearing, which has no stored column to index, and TimeOn and Province, whose
    // indexes the logbook already holds: 19 of the 22 remain.
    for (const TableColumnInfo& c : kColumns)
        if (c.hrdName && !c.hasOwnIndex)
            names << c.column();
    return names;
}
