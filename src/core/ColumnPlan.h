#pragma once
// The column-and-value pairs of an INSERT or UPDATE checked against the column table and turned into
// the values the logbook stores: the store and the Access copy write rows the same way.

#include "core/LogbookRows.h"

struct HrdColumn;

/// The columns that the values of a row name, checked against the column table once for a list of
/// names: a long import names the same columns in every row.
struct ColumnPlan {
    QStringList given;                 // the names as the caller spelled them
    QVector<const HrdColumn*> columns; // for each value, nullptr when the table has no such column
    QVector<int> places;               // for each value, its place in `names`
    QStringList names;                 // the statement's columns, spelled as the table spells them

    /// The values name the same columns, spelled the same way, in the same order.
    bool fits(const QList<ColumnValue>& values) const
    {
        if (values.size() != given.size())
            return false;
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (values[i].first != given[i])
                return false;
        }
        return true;
    }
};

/// A later value for the same column takes the place of the earlier one.
ColumnPlan planColumns(const QList<ColumnValue>& values);

/// The plans of the rows before, kept so that the rows of a file, which name a few sets of columns in
/// any order, are checked against the column table once per set.
class ColumnPlans {
public:
    /// The plan for the columns `values` name: one kept, or a new one kept from now on.
    const ColumnPlan& planFor(const QList<ColumnValue>& values);

private:
    ColumnPlan m_plan;         // the columns of the row before
    QList<ColumnPlan> m_plans; // those of other rows before
};
/// The stored values, in the order of the plan's names. The first value that names no column or
/// does not fit its column stops it, with the reason in `error`.
bool storedValues(const ColumnPlan& plan, const QList<ColumnValue>& values, QVariantList* stored,
                  QString* error);
/// The column list and stored values of an INSERT or UPDATE, checked against the column table.
bool storedValues(const QList<ColumnValue>& values, QStringList* names, QVariantList* stored, QString* error);
