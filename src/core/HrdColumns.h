#pragma once
// The columns of TABLE_HRD_CONTACTS_V01, in HRD's order, with the kind of value each holds.
// Statements name columns only from this table, so no outside text can become an identifier.

#include <QString>
#include <span>

enum class ColumnKind { Integer, Real, DateTime, Text };

struct HrdColumn {
    const char* name; // spelled as HRD spells it
    ColumnKind kind;
    QString qname() const { return QString::fromLatin1(name); }
};

namespace HrdColumns {
/// Every column, in table order (COL_PRIMARY_KEY first).
std::span<const HrdColumn> all();
/// The column of that name, matched without regard to case; nullptr when the table has none.
const HrdColumn* find(const QString& name);
/// Its position in the table, or -1.
int indexOf(const QString& name);
} // namespace HrdColumns
