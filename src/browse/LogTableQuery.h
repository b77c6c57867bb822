#pragma once
// The rows of the log table as the logbook gives them: a page at a time, sorted and filtered by the
// engine. A page that follows a known row starts right after it (the sort column's value and the
// key, read from the index of that column); any other page is found by its place in the order,
// reading the index alone up to it. Rows with no value in the sort column come first when the
// order rises and last when it falls, ordered by their key, as both engines order them.

#include "browse/LogTableColumns.h"
#include "browse/TableFilter.h"
#include "core/LogbookRows.h"

#include <QVector>
#include <optional>

class LogbookStore;

struct TableSort {
    TableColumn column = TableColumn::TimeOn;
    Qt::SortOrder order = Qt::DescendingOrder;
    bool operator==(const TableSort&) const = default;
};

class LogTableQuery {
public:
    LogTableQuery(LogbookStore& store, FilterSql filter, TableSort sort);

    /// Up to `count` rows from place `offset` of the order. `before`: the row at place offset - 1,
    /// when it is known (the page then starts right after it). False on an engine error.
    bool page(qint64 offset, int count, const LogbookRow* before, QVector<LogbookRow>* rows);
    /// The number of rows of the filter; nothing on an engine error.
    std::optional<qint64> count();
    /// The statement and its values that count the rows of the filter.
    QString countSql() const;
    /// The statement (and its values) of the first `count` rows of the order, as the first page
    /// starts (the benchmark runs it beside the sqlite3 shell).
    QString firstPageSql(int count, QVariantList* binds) const;
    const FilterSql& filter() const { return m_filter; }
    TableSort sort() const { return m_sort; }

    /// The column of every row that holds the raw value of the sort column (as the engine keeps it).
    static QString seekAlias() { return QStringLiteral("SEEK_VALUE"); }

private:
    enum class Segment { Nulls, Values };
    Segment first() const;
    Segment second() const;
    /// A page of one segment: from its start, after a row, or from a row on (`inclusive`).
    bool read(Segment seg, const LogbookRow* from, bool inclusive, qint64 offset, int count,
              QVector<LogbookRow>* rows);
    std::optional<qint64> countOf(Segment seg);
    QString whereOf(Segment seg, QStringList extra) const;
    QString orderOf(Segment seg) const;

    LogbookStore& m_store;
    FilterSql m_filter;
    TableSort m_sort;
    QString m_column;  // the sort column's HRD name
    QString m_columns; // the selected columns
};
