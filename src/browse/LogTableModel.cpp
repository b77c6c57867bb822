/*
 * Serves the table view with rows read on demand: data() asks rowAt(), which goes through pageOf()
 * to a small cache of pages filled from m_query. refresh() starts over under a model reset, while
 * reread() keeps the row count and drops the cache, so the view stays where it is. Both raise
 * m_generation, and a count started earlier is then thrown away by countDone(). The counting
 * thread works on copies and hands its result back through the model's event loop, so the cache
 * and the row counts are touched in the model's own thread.
 */
#include "browse/LogTableModel.h"

#include "browse/TableEdits.h"
#include "core/LogbookStore.h"
#include "core/TextForms.h"
#include "entry/FrequencyText.h"
#include "geo/Locator.h"
#include "seams/Platform.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <utility>

LogTableModel::LogTableModel(LogbookStore& store, Prompter& prompter, QString title, QObject* parent)
    : QAbstractTableModel(parent), m_store(store), m_prompter(prompter), m_title(std::move(title))
{
}

LogTableModel::~LogTableModel()
{
    // A count still running reads on its own connection; it ends by itself, and is waited for.
    for (QThread* t : std::as_const(m_counters)) {
        // The threads have no parent, so m_counters is what owns them here; deleting a QThread
        // that still runs would abort the program.
        t->wait();
        delete t;
    }
}

void LogTableModel::setQuery(const FilterSql& filter, const TableSort& sort)
{
    m_filter = filter;
    m_sort = sort;
    refresh();
}

void LogTableModel::refresh()
{
    beginResetModel();
    // A count still running carries the old number, and countDone() will drop its result.
    ++m_generation;
    m_pages.clear();
    m_recent.clear();
    m_pagesRead = 0;
    m_failed = false;
    m_exact.reset();
    m_rows = 0;
    m_query = std::make_unique<LogTableQuery>(m_store, m_filter, m_sort);
    // The query falls back to another column when this one cannot be sorted by; the sort is read
    // back so that sort() tells what is really shown.
    m_sort = m_query->sort();
    if (m_filter.ok()) {
        // The first page says at once whether the rows are few; only more than a page are counted.
        const QVector<LogbookRow>* first = pageOf(0);
        if (first && first->size() < kPageRows) {
            m_rows = first->size();
            m_exact = m_rows;
        } else if (first) {
            // A full page of 100 rows stands as a lower bound until the count is in; even a filter
            // of exactly 100 rows is counted.
            m_rows = first->size();
        }
    } else {
        m_exact = 0;
    }
    endResetModel();
    Q_EMIT countChanged(m_rows, m_exact.has_value());
    if (!m_exact)
        startCount();
}

// m_rows is left as it was, so the view keeps its place and countDone() later adds or removes the
// difference. The query object is kept too, so setQuery() must have run before.
void LogTableModel::reread()
{
    // The rows may have moved in the order or left the filter: the pages are read again where the
    // view stands, and the rows counted again.
    ++m_generation;
    m_pages.clear();
    m_recent.clear();
    m_failed = false;
    m_exact.reset();
    // No row is read at this point; the view asks again for the cells it paints, and pageOf()
    // fetches their pages.
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows) - 1, TableColumns::count() - 1));
    startCount();
}

void LogTableModel::startCount()
{
    // What the thread needs is copied here, because the model may move on to another query while
    // the count runs.
    const quint64 generation = m_generation;
    const Session session = m_store.session();
    const QString title = m_store.title();
    const QString sql = m_query->countSql();
    const QVariantList binds = m_filter.binds;
    // Stays at -1 when the statement fails; countDone() is then not called and the exact count
    // stays unknown.
    auto result = std::make_shared<qint64>(-1);
    QThread* t = QThread::create([session, title, sql, binds, result] {
        LogbookStore own(session, title);
        const LogbookResult r = own.query(sql, binds);
        if (r.ok() && !r.isEmpty())
            *result = r.first().value(0).toLongLong();
    });
    m_counters << t;
    // With the model as context, this runs in the model's thread after the worker has ended, so
    // reading the result needs no lock.
    connect(t, &QThread::finished, this, [this, t, generation, result] {
        m_counters.removeOne(t);
        t->deleteLater();
        if (*result >= 0)
            countDone(generation, *result);
    });
    t->start(QThread::LowPriority);
}

void LogTableModel::countDone(quint64 generation, qint64 rows)
{
    if (generation != m_generation || m_exact)
        return;
    // The view grows to the count; rows counted as fewer than those already shown (contacts deleted
    // meanwhile) are read again.
    if (rows > m_rows) {
        // From 100 rows shown to 2350 counted, rows 100 to 2349 are announced. m_rows must change
        // between the begin and end calls, as Qt's model contract asks.
        beginInsertRows({}, int(m_rows), int(rows - 1));
        m_rows = rows;
        m_exact = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        // With 250 rows shown and 240 counted, rows 240 to 249 go from the end.
        beginRemoveRows({}, int(rows), int(m_rows - 1));
        m_rows = rows;
        m_exact = rows;
        endRemoveRows();
    } else {
        m_exact = rows;
    }
    Q_EMIT countChanged(m_rows, true);
}

// Runs event loops of 10 ms, since the thread's result arrives as an event and a plain sleep would
// hold it back. After a failed count it runs to the deadline and returns false.
bool LogTableModel::waitForCount(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!m_exact && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return m_exact.has_value();
}

// The pointer leads into m_pages and holds until the cache next changes, so callers use it at
// once. Null means that there is no query or that a read has failed.
const QVector<LogbookRow>* LogTableModel::pageOf(int page) const
{
    auto it = m_pages.constFind(page);
    if (it != m_pages.constEnd()) {
        // Moved to the end of the list, as the page to be dropped last.
        m_recent.removeOne(page);
        m_recent << page;
        return &it.value();
    }
    if (!m_query || m_failed)
        return nullptr;
    // The page after one at hand starts right after its last row; any other by its place.
    const auto previous = m_pages.constFind(page - 1);
    // For page 3, places 300 to 399, the last row of page 2 is place 299. A short page does not
    // reach that place, so its last row cannot serve.
    const LogbookRow* before =
        previous != m_pages.constEnd() && previous->size() == kPageRows ? &previous->last() : nullptr;
    QVector<LogbookRow> rows;
    if (!m_query->page(qint64(page) * kPageRows, kPageRows, before, &rows)) {
        // Said once: the view asks again at every paint.
        m_failed = true;
        Q_EMIT const_cast<LogTableModel*>(this)->readFailed(m_store.lastError());
        return nullptr;
    }
    ++m_pagesRead;
    // Dropped after the read and not before it: `before` points into a cached page that the query
    // still needs.
    while (m_recent.size() >= kKeptPages)
        m_pages.remove(m_recent.takeFirst());
    m_recent << page;
    return &m_pages.insert(page, std::move(rows)).value();
}

// Row 257 is entry 57 of page 2. A page can be shorter than m_rows promises when contacts have
// gone since the count, and the row is then reported as missing. The result is a copy, so it
// outlives the cached page.
std::optional<LogbookRow> LogTableModel::rowAt(int row) const
{
    if (row < 0 || row >= m_rows)
        return std::nullopt;
    const QVector<LogbookRow>* page = pageOf(row / kPageRows);
    if (!page || row % kPageRows >= page->size())
        return std::nullopt;
    return page->at(row % kPageRows);
}

// 0 stands for no row, and callers have to test for it.
qint64 LogTableModel::keyAt(int row) const
{
    const std::optional<LogbookRow> r = rowAt(row);
    return r ? r->value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong() : 0;
}

int LogTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows);
}

int LogTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TableColumns::count();
}

// Gives the text for display and for editing alike; setData() compares against it to see whether a
// cell was changed.
QString LogTableModel::cellText(const LogbookRow& row, TableColumn column)
{
    const TableColumnInfo& c = TableColumns::info(column);
    switch (column) {
    case TableColumn::TimeOn: {
        const QDateTime t = row.value(c.column()).toDateTime();
        // A value that does not parse as a date is shown as it is stored.
        return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : row.text(c.column());
    }
    case TableColumn::QslSentDate:
    case TableColumn::QslRcvdDate: {
        const QDateTime t = row.value(c.column()).toDateTime();
        if (row.isNull(c.column()) || TextForms::isNoDate(t))
            return {};
        return TextForms::dateText(t.date());
    }
    case TableColumn::Freq:
        // The part after the decimal point is cut off first: 14074000.0 is passed on as 14074000.
        return FrequencyFromDigits(row.text(c.column()).section(QLatin1Char('.'), 0, 0));
    case TableColumn::Distance: {
        const QVariant v = row.value(c.column());
        // Rounded to a whole number, 1234.5 to 1235.
        return v.isValid() ? QString::number(qint64(std::llround(v.toDouble()))) : QString();
    }
    case TableColumn::Bearing: {
        // Worked out from both locators instead of being read from a column; index 0 is the own
        // station, 1 the other. Without two valid locators the cell stays blank.
        const QString mine = row.text(QStringLiteral("COL_MY_GRIDSQUARE")).trimmed();
        const QString theirs = row.text(QStringLiteral("COL_GRIDSQUARE")).trimmed();
        if (!Locator_Valid(mine) || !Locator_Valid(theirs))
            return {};
        double lat[2];
        double lon[2];
        Locator_LatLon(mine, lat[0], lon[0]);
        Locator_LatLon(theirs, lat[1], lon[1]);
        return QString::number(QRB_Bearing(lat, lon).bearing);
    }
    default:
        return row.text(c.column());
    }
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Other roles are turned away before rowAt(), so that a question about a font or a colour
    // reads no page.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != KeyRole && role != Qt::TextAlignmentRole)
        return {};
    const auto column = TableColumn(index.column());
    if (role == Qt::TextAlignmentRole) {
        switch (column) {
        case TableColumn::Freq:
        case TableColumn::Stx:
        case TableColumn::Srx:
        case TableColumn::Distance:
        case TableColumn::Bearing:
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    const std::optional<LogbookRow> row = rowAt(index.row());
    if (!row)
        return {};
    if (role == KeyRole)
        return row->value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong();
    return cellText(*row, column);
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header goes to the base class, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= TableColumns::count())
        return QAbstractTableModel::headerData(section, orientation, role);
    return TableColumns::all()[size_t(section)].title();
}

Qt::ItemFlags LogTableModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_readOnly && TableColumns::all()[size_t(index.column())].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool LogTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const std::optional<LogbookRow> shown = rowAt(index.row());
    if (!shown)
        return false;
    const auto column = TableColumn(index.column());
    // Closing the editor with the same text writes nothing.
    if (value.toString() == cellText(*shown, column))
        return false;
    if (!TableEdits::editCell(m_store, m_prompter, m_title, *shown, column, value.toString()))
        return false;
    reread();
    return true;
}

void LogTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= TableColumns::count() || !TableColumns::all()[size_t(column)].sortable())
        return;
    const TableSort s{TableColumn(column), order};
    // When sorting is turned on, the view calls this with the order already shown; the same sort
    // is not read twice.
    if (s == m_sort && m_query)
        return;
    setQuery(m_filter, s);
}
