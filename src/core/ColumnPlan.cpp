/*
 * Works in two steps: planColumns resolves the column names, and storedValues converts a row's
 * values into the places the plan gives them. A plan depends on the names alone, so ColumnPlans
 * can use it again for later rows that name the same columns.
 */
#include "core/ColumnPlan.h"

#include "core/HrdColumns.h"
#include "core/LogbookValues.h"

#include <QCoreApplication>
#include <utility>

ColumnPlan planColumns(const QList<ColumnValue>& values)
{
    ColumnPlan plan;
    for (const ColumnValue& v : values) {
        const HrdColumn* col = HrdColumns::find(v.first);
        int place = -1;
        // An unknown name keeps its entry, with nullptr and -1, so that the lists stay in step
        // with the values; storedValues reports it later.
        if (col) {
            const QString name = col->qname();
            // Compared in the table's spelling: col_call after COL_CALL shares its place.
            place = int(plan.names.indexOf(name));
            if (place < 0) {
                place = int(plan.names.size());
                plan.names << name;
            }
        }
        plan.given << v.first;
        plan.columns << col;
        plan.places << place;
    }
    return plan;
}

bool storedValues(const ColumnPlan& plan, const QList<ColumnValue>& values, QVariantList* stored,
                  QString* error)
{
    // The plan must fit the values, as its lists are read by their index. On failure the values
    // already converted remain in stored.
    stored->resize(plan.names.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const HrdColumn* col = plan.columns[i];
        if (!col) {
            *error =
                QCoreApplication::translate("ColumnPlan", "unknown field name: '%1'").arg(values[i].first);
            return false;
        }
        const int place = plan.places[i];
        if (!LogbookValues::toStored(col->kind, plan.names[place], values[i].second, &(*stored)[place],
                                     error))
            return false;
    }
    return true;
}

bool storedValues(const QList<ColumnValue>& values, QStringList* names, QVariantList* stored, QString* error)
{
    const ColumnPlan plan = planColumns(values);
    if (!storedValues(plan, values, stored, error))
        return false;
    *names = plan.names;
    return true;
}

// The reference is to m_plan, which the next call may replace.
const ColumnPlan& ColumnPlans::planFor(const QList<ColumnValue>& values)
{
    if (m_plan.fits(values))
        return m_plan;
    for (ColumnPlan& other : m_plans) {
        if (other.fits(values)) {
            std::swap(m_plan, other);
            return m_plan;
        }
    }
    constexpr qsizetype kPlansKept = 32;
    if (!m_plan.given.isEmpty()) {
        if (m_plans.size() >= kPlansKept)
            m_plans.removeFirst();
        m_plans.append(std::move(m_plan));
    }
    m_plan = planColumns(values);
    return m_plan;
}
