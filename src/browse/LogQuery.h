#pragma once
// What the next refresh of the log list shows: a statement with its bound values, read as contact
// lines or as province lines. Whoever wants the list refreshed sets the window's query and runs
// LogList::Popola_Lista, which uses it and leaves it empty.

#include <QString>
#include <QVariantList>

/// How the rows of the query become lines.
enum class ListMode {
    /// One line per contact ("2m - SSB - ... | key"), counted as "QSO".
    Contacts,
    /// One line per province text (the "WAIP count"), counted as "italian provinces".
    Provinces,
};

struct LogQuery {
    QString sql;
    /// The values bound to the "?" marks of `sql` (searched texts, dates).
    QVariantList binds;
    ListMode mode = ListMode::Contacts;

    bool isEmpty() const { return sql.isEmpty(); }
};
