/*
 * Builds and runs the statements that read the table page by page. The order is cut into two
 * segments, rows without a value in the sort column and rows with one, because a comparison with
 * NULL matches nothing in SQL; page() reads the segment that comes first and fills up from the
 * other. read() can start at a known row by comparing values, which spares the engine from walking
 * over the rows before it. orderOf() and the seek condition in read() must agree on direction and
 * tie-break, or pages would overlap or leave gaps.
 */
#include "browse/LogTableQuery.h"

#include "core/LogbookStore.h"

#include <utility>

LogTableQuery::LogTableQuery(LogbookStore& store, FilterSql filter, TableSort sort)
    : m_store(store), m_filter(std::move(filter)), m_sort(sort)
{
    // A column that cannot be sorted by gives way to the time, with the direction kept.
    if (!TableColumns::info(m_sort.column).sortable())
        m_sort.column = TableColumn::TimeOn;
    m_column = TableColumns::info(m_sort.column).column();
    // The sort column is selected once more under the alias, so that a row carries the value
    // needed to seek from it.
    m_columns = TableColumns::selectedColumns().join(QStringLiteral(", ")) + QStringLiteral(", ") + m_column +
                QStringLiteral(" AS ") + seekAlias();
}

LogTableQuery::Segment LogTableQuery::first() const
{
    return m_sort.order == Qt::AscendingOrder ? Segment::Nulls : Segment::Values;
}

LogTableQuery::Segment LogTableQuery::second() const
{
    return m_sort.order == Qt::AscendingOrder ? Segment::Values : Segment::Nulls;
}

// The filter goes first so that its placeholders stand before those of the seek, in the order
// read() binds them. The parts are joined with AND and no brackets, so an OR at the top level of
// the filter's text has to come already bracketed.
QString LogTableQuery::whereOf(Segment seg, QStringList extra) const
{
    if (!m_filter.where.isEmpty())
        extra.prepend(m_filter.where);
    extra << m_column + (seg == Segment::Nulls ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
    return QStringLiteral(" WHERE ") + extra.join(QStringLiteral(" AND "));
}

// The key breaks ties between equal values, in the same direction as the column. This makes the
// order total, so a seek can tell exactly where a page ended.
QString LogTableQuery::orderOf(Segment seg) const
{
    const QString dir = m_sort.order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    Q_UNUSED(seg);
    // The rows without a value are ordered by the key; naming the column first (the same for all of
    // them) keeps the engine on the column's index instead of reading the table in key order.
    return QStringLiteral(" ORDER BY ") + m_column + dir + QStringLiteral(", COL_PRIMARY_KEY") + dir;
}

// Appends to `rows` without clearing them, which lets page() join two segments. `from` is compared
// by its values, so the seek works even if that row has since been deleted.
bool LogTableQuery::read(Segment seg, const LogbookRow* from, bool inclusive, qint64 offset, int count,
                         QVector<LogbookRow>* rows)
{
    QVariantList binds = m_filter.binds;
    QStringList seek;
    if (from) {
        const bool up = m_sort.order == Qt::AscendingOrder;
        const QString past = up ? QStringLiteral(">") : QStringLiteral("<");
        const QString keyOp = past + (inclusive ? QStringLiteral("=") : QString());
        if (seg == Segment::Nulls) {
            seek << QStringLiteral("COL_PRIMARY_KEY ") + keyOp + QStringLiteral(" ?");
            binds << from->value(QStringLiteral("COL_PRIMARY_KEY"));
        } else {
            // Written so that each engine reads it as one range of the column's index.
            seek << QStringLiteral("%1 %2= ? AND (%1 %2 ? OR COL_PRIMARY_KEY %3 ?)")
                        .arg(m_column, past, keyOp);
            // In falling order after value 50 and key 7, the column must be <= 50, and either < 50
            // or the key < 7. A row with 50 and key 6 follows, one with 50 and key 8 does not. The
            // value is bound twice, for the two comparisons.
            const QVariant v = from->value(seekAlias());
            binds << v << v << from->value(QStringLiteral("COL_PRIMARY_KEY"));
        }
    }
    QString sql = QStringLiteral("SELECT ") + m_columns + QStringLiteral(" FROM ") +
                  QLatin1String(kContactsTable) + whereOf(seg, seek) + orderOf(seg) +
                  QStringLiteral(" LIMIT %1").arg(count);
    if (offset > 0)
        sql += QStringLiteral(" OFFSET %1").arg(offset);
    return m_store.forEach(sql, binds, [rows](const LogbookRow& row) {
        rows->append(row);
        return true;
    });
}

// The filter's own values are enough here, as the segment condition has no placeholder.
std::optional<qint64> LogTableQuery::countOf(Segment seg)
{
    const LogbookResult r = m_store.query(QStringLiteral("SELECT count(*) FROM ") +
                                              QLatin1String(kContactsTable) + whereOf(seg, {}),
                                          m_filter.binds);
    if (!r.ok() || r.isEmpty())
        return std::nullopt;
    return r.first().value(0).toLongLong();
}

// No segment condition is added, so rows with and without a sort value are counted alike.
QString LogTableQuery::countSql() const
{
    return QStringLiteral("SELECT count(*) FROM ") + QLatin1String(kContactsTable) +
           (m_filter.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_filter.where);
}

QString LogTableQuery::firstPageSql(int count, QVariantList* binds) const
{
    *binds = m_filter.binds;
    return QStringLiteral("SELECT ") + m_columns + QStringLiteral(" FROM ") + QLatin1String(kContactsTable) +
           whereOf(first(), {}) + orderOf(first()) + QStringLiteral(" LIMIT %1").arg(count);
}

std::optional<qint64> LogTableQuery::count()
{
    const LogbookResult r = m_store.query(countSql(), m_filter.binds);
    if (!r.ok() || r.isEmpty())
        return std::nullopt;
    return r.first().value(0).toLongLong();
}

bool LogTableQuery::page(qint64 offset, int count, const LogbookRow* before, QVector<LogbookRow>* rows)
{
    rows->clear();
    if (count <= 0)
        return true;
    if (before) {
        // The known row's own sort value tells which segment it lies in; `offset` is not used on
        // this path.
        const Segment seg = before->isNull(seekAlias()) ? Segment::Nulls : Segment::Values;
        if (!read(seg, before, false, 0, count, rows))
            return false;
        // If 30 rows are left of the first segment, the other 70 of 100 come from the start of the
        // second. In the second segment a short page is simply the end.
        if (rows->size() < count && seg == first())
            return read(second(), nullptr, false, 0, count - int(rows->size()), rows);
        return true;
    }
    // No row known before it: the place is found in the first segment, else in the second.
    QVector<LogbookRow> anchor;
    if (offset == 0) {
        // Fewer rows than asked: they are the whole first segment, and the second follows at once.
        if (!read(first(), nullptr, false, 0, count, rows))
            return false;
        if (rows->size() < count)
            return read(second(), nullptr, false, 0, count - int(rows->size()), rows);
        return true;
    } else {
        // The row at the place, read alone (the index walks up to it), then the page from it on.
        if (!read(first(), nullptr, false, offset, 1, &anchor))
            return false;
        // Inclusive, since the anchor is itself the first row of the page.
        if (!anchor.isEmpty() && !read(first(), &anchor.first(), true, 0, count, rows))
            return false;
    }
    if (rows->size() >= count)
        return true;
    if (!rows->isEmpty())
        return read(second(), nullptr, false, 0, count - int(rows->size()), rows);
    // The first segment has no row at that place. With 250 rows in it and offset 300, the page
    // starts at place 50 of the second.
    const std::optional<qint64> inFirst = countOf(first());
    if (!inFirst)
        return false;
    const qint64 rest = offset - *inFirst;
    // The count puts the place inside the first segment although no row was found there, so the
    // rows changed between the two statements; the page stays empty.
    if (rest < 0)
        return true;
    if (rest == 0)
        return read(second(), nullptr, false, 0, count, rows);
    anchor.clear();
    if (!read(second(), nullptr, false, rest, 1, &anchor))
        return false;
    // Past the end of the order: an empty page, not an error.
    if (anchor.isEmpty())
        return true;
    return read(second(), &anchor.first(), true, 0, count, rows);
}
