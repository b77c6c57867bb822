#pragma once
// The log table's rows: a window of pages over the logbook, never the whole of it. Pages are read
// as the view asks for their rows and a few are kept; the number of rows of a long filter is counted
// by a thread of its own on its own connection, and the table grows to it when the count is in.

#include "browse/LogTableQuery.h"
#include "core/Session.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QThread>
#include <memory>
#include <optional>

class LogbookStore;
class Prompter;

class LogTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole + 1, // the contact's COL_PRIMARY_KEY (qint64)
    };
    static constexpr int kPageRows = 100;
    static constexpr int kKeptPages = 12;

    /// `prompter` asks before a cell overwrites a contact changed since it was shown.
    LogTableModel(LogbookStore& store, Prompter& prompter, QString title, QObject* parent = nullptr);
    ~LogTableModel() override;

    /// Shows the rows of `filter` in `sort` order (a filter with problems shows nothing).
    void setQuery(const FilterSql& filter, const TableSort& sort);
    /// Reads everything again, from the first row.
    void refresh();
    /// Reads the rows again where the view stands (after a change of some of them).
    void reread();
    const FilterSql& filter() const { return m_filter; }
    /// Whether a query was given (the model shows nothing before).
    bool hasQuery() const { return m_query != nullptr; }
    TableSort sort() const { return m_sort; }
    /// The exact number of rows, once known.
    std::optional<qint64> exactCount() const { return m_exact; }
    /// Cells cannot be edited (an Access logbook).
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool readOnly() const { return m_readOnly; }
    /// The stored row shown at `row` (read when needed); none past the end or on an error.
    std::optional<LogbookRow> rowAt(int row) const;
    qint64 keyAt(int row) const;
    /// Pages read from the logbook since the last query (the benchmark reads it).
    int pagesRead() const { return m_pagesRead; }
    /// Waits for the count of the rows (tests, the benchmark).
    bool waitForCount(int ms = 30000);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order) override;

    /// The text a cell shows for a stored row.
    static QString cellText(const LogbookRow& row, TableColumn column);

Q_SIGNALS:
    /// The number of rows: exact, or (while counting) at least `rows`.
    void countChanged(qint64 rows, bool exact);
    /// An engine error while reading, in the engine's words.
    void readFailed(const QString& text);

private:
    const QVector<LogbookRow>* pageOf(int page) const;
    void startCount();
    void countDone(quint64 generation, qint64 rows);

    LogbookStore& m_store;
    Prompter& m_prompter;
    QString m_title;
    FilterSql m_filter;
    TableSort m_sort;
    std::unique_ptr<LogTableQuery> m_query;
    qint64 m_rows = 0;
    std::optional<qint64> m_exact;
    quint64 m_generation = 0;
    bool m_readOnly = false;
    mutable QHash<int, QVector<LogbookRow>> m_pages;
    mutable QList<int> m_recent; // pages, the most recently used last
    mutable int m_pagesRead = 0;
    mutable bool m_failed = false; // a read failed: nothing more is read until the next query
    QList<QThread*> m_counters;
};
