#pragma once
// Changes made from the log table: one cell, one column on many contacts at once (with its undo),
// and the deletion of contacts. Each goes through the store's rules for the column's values and
// asks the operator through the Prompter; nothing here shows a window.

#include "browse/LogTableColumns.h"
#include "browse/TableFilter.h"
#include "core/LogbookRows.h"

#include <QList>
#include <QString>
#include <optional>

class LogbookStore;
class Prompter;

/// The contacts a change is made on: the listed keys, or every contact of a filter.
struct EditTarget {
    QList<qint64> keys; // used when `filter` is not set
    std::optional<FilterSql> filter;

    static EditTarget ofKeys(QList<qint64> keys) { return {std::move(keys), std::nullopt}; }
    static EditTarget ofFilter(const FilterSql& f) { return {{}, f}; }
    /// Conditions on the contacts, with their values: one part per statement (many keys are split).
    QList<QPair<QString, QVariantList>> parts() const;
};

namespace TableEdits {

/// The values written for `typed` in `column`, as saving a contact writes them: the call and the
/// locator upper case, apostrophes of free texts turned into blanks, the frequency read as MHz into
/// Hz, a new locator's square beside it. Nothing, with the reason in `problem`, for a value the
/// column cannot take.
std::optional<QList<ColumnValue>> valuesFor(TableColumn column, const QString& typed, QString* problem);

/// Writes `typed` into one cell of the contact shown as `shown`. The contact is read again first:
/// gone, it is said; changed since it was shown, the operator is asked before it is overwritten.
/// False when nothing was written.
bool editCell(LogbookStore& store, Prompter& prompter, const QString& title, const LogbookRow& shown,
              TableColumn column, const QString& typed);

/// The number of contacts of a target; nothing on an engine error (reported).
std::optional<qint64> count(LogbookStore& store, const EditTarget& target);

/// Sets `column` to `typed` on every contact of `target` in one transaction, the old values kept in
/// the journal in the same transaction (replacing the journal of the edit before). False with the
/// reason in `problem` when the value cannot go into the column or the logbook refused (then
/// nothing at all has changed).
bool bulkSet(LogbookStore& store, TableColumn column, const QString& typed, const EditTarget& target,
             QString* problem);

/// The last bulk edit still to be undone: its column and the number of contacts; nothing when none.
std::optional<QPair<QString, qint64>> lastBulkEdit(LogbookStore& store);

/// Puts back the old values of the last bulk edit, exactly as they were stored, and empties the
/// journal, in one transaction. False on an error (nothing changed).
bool undoLastBulkEdit(LogbookStore& store, QString* problem);

/// Deletes every contact of `target` in one transaction. False on an error (nothing deleted).
bool deleteContacts(LogbookStore& store, const EditTarget& target);

} // namespace TableEdits
