#pragma once
// The columns of the log table: one place that names each with its column of HRD's table, its
// heading, and what the table may do with it (sort, edit in its cell, set on many contacts at once).

#include <QCoreApplication>
#include <QString>
#include <span>

enum class TableColumn {
    TimeOn,
    Call,
    Band,
    Freq,
    Mode,
    RstSent,
    RstRcvd,
    Stx,
    Srx,
    Locator,
    Distance,
    Bearing,
    Name,
    Qth,
    Province,
    Country,
    Contest,
    QslSent,
    QslSentDate,
    QslRcvd,
    QslRcvdDate,
    Comment,
};

struct TableColumnInfo {
    TableColumn id;
    /// The column of TABLE_HRD_CONTACTS_V01, as HRD spells it; nullptr for a column computed from
    /// others (the bearing, from the two locators).
    const char* hrdName;
    const char* heading;
    /// The logbook already holds an index that orders by it (with the key after it): none is made.
    bool hasOwnIndex;
    /// Its cell can be edited, and it can be set on many contacts at once.
    bool editable;

    bool sortable() const { return hrdName != nullptr; }
    QString column() const { return hrdName ? QString::fromLatin1(hrdName) : QString(); }
    QString title() const { return QCoreApplication::translate("TableColumns", heading); }
};

namespace TableColumns {
/// Every column, in the table's default order (the enum's).
std::span<const TableColumnInfo> all();
const TableColumnInfo& info(TableColumn column);
inline int count()
{
    return int(all().size());
}
/// The HRD columns a row of the table reads (every column's, and the own locator for the bearing).
QStringList selectedColumns();
/// The columns the table sorts by that want an index of the table's own.
QStringList indexedColumns();
/// The columns filtered by a value that many contacts share (a band, a mode, a QSL state): the
/// newest contacts of such a value are read from an index of the column and the time.
QStringList timeIndexedColumns();
} // namespace TableColumns
