#include "browse/LogTableColumns.h"

#include <QStringList>
#include <array>

namespace {

// The table's own order of reading: the moment, the station, the exchange, then where and who, then
// the contest and the QSLs.
constexpr std::array<TableColumnInfo, 22> kColumns{{
    {TableColumn::TimeOn, "COL_TIME_ON", "Date and time", true, true},
    {TableColumn::Call, "COL_CALL", "Call", false, true},
    {TableColumn::Band, "COL_BAND", "Band", false, true},
    {TableColumn::Freq, "COL_FREQ", "Frequency", false, true},
    {TableColumn::Mode, "COL_MODE", "Mode", false, true},
    {TableColumn::RstSent, "COL_RST_SENT", "RST sent", false, true},
    {TableColumn::RstRcvd, "COL_RST_RCVD", "RST rcvd", false, true},
    {TableColumn::Stx, "COL_STX", "Serial sent", false, true},
    {TableColumn::Srx, "COL_SRX", "Serial rcvd", false, true},
    {TableColumn::Locator, "COL_GRIDSQUARE", "Locator", false, true},
    {TableColumn::Distance, "COL_DISTANCE", "Distance (km)", false, false},
    {TableColumn::Bearing, nullptr, "Bearing", false, false},
    {TableColumn::Name, "COL_NAME", "Name", false, true},
    {TableColumn::Qth, "COL_QTH", "QTH", false, true},
    {TableColumn::Province, "COL_CNTY", "Province", true, true},
    {TableColumn::Country, "COL_COUNTRY", "Country", false, true},
    {TableColumn::Contest, "COL_USER_DEFINED_0", "Contest", false, true},
    {TableColumn::QslSent, "COL_QSL_SENT", "QSL sent", false, true},
    {TableColumn::QslSentDate, "COL_QSLSDATE", "QSL sent date", false, true},
    {TableColumn::QslRcvd, "COL_QSL_RCVD", "QSL rcvd", false, true},
    {TableColumn::QslRcvdDate, "COL_QSLRDATE", "QSL rcvd date", false, true},
    {TableColumn::Comment, "COL_COMMENT", "Comment", false, true},
}};

} // namespace

std::span<const TableColumnInfo> TableColumns::all()
{
    return kColumns;
}

const TableColumnInfo& TableColumns::info(TableColumn column)
{
    return kColumns[size_t(column)];
}

QStringList TableColumns::selectedColumns()
{
    QStringList names{QStringLiteral("COL_PRIMARY_KEY")};
    for (const TableColumnInfo& c : kColumns)
        if (c.hrdName)
            names << c.column();
    names << QStringLiteral("COL_MY_GRIDSQUARE");
    return names;
}

QStringList TableColumns::timeIndexedColumns()
{
    return {QStringLiteral("COL_BAND"), QStringLiteral("COL_MODE"), QStringLiteral("COL_QSL_SENT"),
            QStringLiteral("COL_QSL_RCVD")};
}

QStringList TableColumns::indexedColumns()
{
    QStringList names;
    for (const TableColumnInfo& c : kColumns)
        if (c.hrdName && !c.hasOwnIndex)
            names << c.column();
    return names;
}
