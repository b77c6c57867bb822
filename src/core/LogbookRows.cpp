/*
 * Builds the shared column index of a result and reads row values through it. A lookup by name
 * goes through indexOf() to a position, and a missing name becomes -1, which the range checks of
 * value() and text() turn into an empty result. Values stay as the engine gave them until they are
 * read, when value() types them by the column's kind.
 */
#include "core/LogbookRows.h"

#include "core/HrdColumns.h"
#include "core/LogbookValues.h"

std::shared_ptr<const LogbookColumns> LogbookColumns::make(const QStringList& names)
{
    auto c = std::make_shared<LogbookColumns>();
    c->names.reserve(names.size());
    c->kinds.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        const HrdColumn* col = HrdColumns::find(names[i]);
        c->names << (col ? col->qname() : names[i]);
        c->kinds << (col ? int(col->kind) : -1);
        // The first of two equal names wins, as with Jet's fields collection.
        c->byLowerName.insert(names[i].toLower(), i);
    }
    // Walking backwards makes the lowest position the last one written. For the names Call, Band,
    // CALL the key call ends at 0, not 2.
    for (int i = int(names.size()) - 1; i >= 0; --i)
        c->byLowerName.insert(names[i].toLower(), i);
    return c;
}

LogbookRow::LogbookRow(std::shared_ptr<const QStringList> names, QVector<QVariant> values)
    : m_columns(LogbookColumns::make(names ? *names : QStringList())), m_values(std::move(values))
{
}

LogbookRow::LogbookRow(std::shared_ptr<const LogbookColumns> columns, QVector<QVariant> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

int LogbookRow::indexOf(const QString& column) const
{
    if (!m_columns)
        return -1;
    const auto it = m_columns->byLowerName.constFind(column.toLower());
    return it == m_columns->byLowerName.constEnd() ? -1 : *it;
}

QVariant LogbookRow::value(const QString& column) const
{
    return value(indexOf(column));
}

QVariant LogbookRow::value(int position) const
{
    // A default-made row has no m_columns, but its m_values is empty too, so this check returns
    // before m_columns is used.
    if (position < 0 || position >= m_values.size())
        return {};
    const int kind = position < m_columns->kinds.size() ? m_columns->kinds[position] : -1;
    return LogbookValues::typed(kind, m_values[position]);
}

QString LogbookRow::text(const QString& column) const
{
    return text(indexOf(column));
}

QString LogbookRow::text(int position) const
{
    if (position < 0 || position >= m_values.size())
        return {};
    return LogbookValues::text(m_values[position]);
}

bool LogbookRow::isNull(const QString& column) const
{
    const int i = indexOf(column);
    return i < 0 || m_values[i].isNull() || !m_values[i].isValid();
}
