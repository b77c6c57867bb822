#pragma once
// The values the logbook gives and takes: result rows read by column name, the column-and-value
// pairs of an INSERT or UPDATE, and what a logbook file holds. Shared by the store and its engines.

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

inline constexpr const char* kContactsTable = "TABLE_HRD_CONTACTS_V01";

/// The columns of one result, shared by its rows: names, a lower-case name index built once per
/// query, and the kind of value each column holds (-1: an expression, read as the engine gives it).
struct LogbookColumns {
    QStringList names; // spelled as the table spells them
    QHash<QString, int> byLowerName;
    QVector<int> kinds; // ColumnKind of core/HrdColumns.h, or -1
    /// Builds the index and the kinds from the names.
    static std::shared_ptr<const LogbookColumns> make(const QStringList& names);
};

/// One result row. Columns are looked up by name without regard to case, or by position.
/// A NULL (or a column the result does not have) reads as an invalid QVariant and as "".
class LogbookRow {
public:
    LogbookRow() = default;
    LogbookRow(std::shared_ptr<const QStringList> names, QVector<QVariant> values);
    LogbookRow(std::shared_ptr<const LogbookColumns> columns, QVector<QVariant> values);

    /// Typed value: qlonglong for integer columns, double for real ones, QDateTime for dates,
    /// QString for texts; invalid for NULL.
    QVariant value(const QString& column) const;
    QVariant value(int position) const;
    /// The value as text: NULL gives "", dates give "yyyy-MM-dd hh:mm:ss", numbers plain digits.
    QString text(const QString& column) const;
    QString text(int position) const;
    bool isNull(const QString& column) const;
    int columnCount() const { return int(m_values.size()); }

private:
    int indexOf(const QString& column) const;
    std::shared_ptr<const LogbookColumns> m_columns;
    QVector<QVariant> m_values; // as the engine gave them; typed on reading
};

/// One result row as the engine holds it, for readers of many rows that want few values made: each
/// column's kind of value, a text's UTF-8 bytes as they are, and on demand the same value and text
/// as LogbookRow gives them. Valid only inside the handler it is given to.
class LogbookRawRow {
public:
    enum class Kind { Null, Integer, Real, Text, Blob };
    virtual int columnCount() const = 0;
    virtual Kind kind(int position) const = 0;
    /// The bytes of a text (UTF-8); empty for every other kind.
    virtual QByteArrayView utf8(int position) const = 0;
    /// As LogbookRow::value and LogbookRow::text of the same row.
    virtual QVariant value(int position) const = 0;
    virtual QString text(int position) const = 0;

protected:
    ~LogbookRawRow() = default;
};

/// The rows of a query, read whole. `ok()` is false when the engine refused the statement; error()
/// then holds the engine's words.
class LogbookResult {
public:
    bool ok() const { return m_ok; }
    /// No row at all.
    bool isEmpty() const { return m_rows.isEmpty(); }
    int size() const { return int(m_rows.size()); }
    const LogbookRow& operator[](int i) const { return m_rows[i]; }
    const LogbookRow& first() const { return m_rows.first(); }
    QVector<LogbookRow>::const_iterator begin() const { return m_rows.cbegin(); }
    QVector<LogbookRow>::const_iterator end() const { return m_rows.cend(); }
    /// Column names in the result's order, spelled as the table spells them.
    const QStringList& columnNames() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    QString error() const { return m_error; }

    bool m_ok = false;
    QString m_error;
    QStringList m_columns;
    QVector<LogbookRow> m_rows;
};

/// One column and the text (or value) written into it. The store converts the text to the column's
/// type as Jet did: digit texts into number columns, "YYYY-MM-DD hh:mm", "YYYY-MM-DD",
/// "dd/mm/yyyy hh:mm" and "00:00:00" (no date) into date columns. An empty text into a number or
/// date column stores NULL. A text that cannot be converted is refused with an error.
using ColumnValue = QPair<QString, QVariant>;

/// One statement of several that the store runs in one transaction (LogbookStore::executeAll).
struct LogbookStatement {
    QString sql; // Jet dialect, '?' placeholders
    QVariantList binds;
};

/// The table of the log table's journal (the old values of its last bulk edit), beside HRD's table in
/// the same logbook: EDIT_ID, CONTACT_KEY, COLUMN_NAME and the old value in the OLD_ column of its
/// kind (OLD_TEXT, OLD_INT, OLD_REAL, OLD_TIME). HRD never reads it.
inline constexpr const char* kJournalTable = "ORVALOG_BULK_JOURNAL";

/// A row of a batch that the logbook refused, with the label the caller gave it.
/// A condition on the contacts and the values bound to its '?' marks, in the Jet dialect.
struct LogbookCondition {
    QString sql;
    QVariantList binds;
};

struct BatchRefusal {
    QString label;
    QString error;
};

/// What a logbook path of a file holds, as the setup dialog checks it before using it.
enum class LogbookFileKind {
    Missing,       // nothing there
    Folder,        // a folder, not a file
    Unreadable,    // a file that cannot be read (detail: the system's reason)
    NotDatabase,   // a file that is no SQLite database (a text file, another program's file)
    Damaged,       // an SQLite file that cannot be read whole (detail: the engine's words)
    OtherDatabase, // a database without the logbook table (detail: the tables it has)
    EmptyDatabase, // an SQLite database with no table at all, or an empty file: a logbook to be
    Logbook,       // an SQLite database holding the logbook table
};
