/*
 * Ties the filter fields, the table view and the bulk and export buttons to one LogTableModel.
 * Field edits start a short timer, applyFilter() compiles the fields and gives the model a new
 * query when filter or sort differ, and the model's countChanged comes back to showCount(). Bulk
 * actions and exports first settle what they act on, the selected rows or the shown filter, as an
 * EditTarget. Bulk edits, their undo and deletes then have the model read its rows again and emit
 * logbookChanged. Column layout, window geometry and named filters are kept in the settings.
 */
#include "browse/LogTableWindow.h"

#include "ui_LogTableWindow.h"

#include "adif/AdifCommands.h"
#include "adif/AdifTransfer.h"
#include "browse/RecordDisplay.h"
#include "browse/TableEdits.h"
#include "core/AmateurBands.h"
#include "core/LogbookStore.h"
#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "core/WaitCursor.h"
#include "seams/ViewServices.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace {

using Field = TableFilter::Field;

// An editable combo gives what was typed; a fixed one gives the code behind the entry, such as Y
// or -, so that a translated label does not reach the filter.
QString fieldText(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable() ? c->currentText() : c->currentData().toString();
    return {};
}

// A code that a fixed combo does not hold selects entry 0, since findData() gives -1 for it.
void setFieldText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setCurrentText(text);
        else
            c->setCurrentIndex(qMax(0, c->findData(text)));
    }
}

} // namespace

LogTableWindow::LogTableWindow(ViewServices& services, RecordDisplay& display, WorkbookExport workbook,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), m_s(services), m_display(display),
      m_ui(std::make_unique<Ui::LogTableWindow>()), m_workbook(std::move(workbook))
{
    m_readOnly = m_s.store.readOnly();
    m_model = new LogTableModel(m_s.store, m_s.prompter(), m_s.title(), this);
    m_model->setReadOnly(m_readOnly);
    // The model must exist before this call, which hands it to the table; the note and the columns
    // used further down exist after it.
    build();
    setWindowTitle(tr("Log table - ") + m_s.title());
    restoreGeometry(m_s.settings.get(Setting::LogTableGeometry));
    {
        // Once per logbook: the indexes each sort reads its first rows from, and the journal.
        WaitCursor wait;
        // A failure here does not stop the window: the table can be read without the indexes, so
        // the operator is told in the note and the work goes on.
        if (!m_readOnly &&
            !m_s.store.prepareLogTable(TableColumns::indexedColumns(), TableColumns::timeIndexedColumns()))
            m_note->setText(tr("The logbook's indexes for the table could not be made (%1): "
                               "sorting may be slow.")
                                .arg(m_s.store.lastError()));
    }
    if (m_readOnly)
        m_note->setText(
            tr("This is an Access logbook, open read-only on this system (no library here writes "
               "Access files): the table shows its contacts, nothing can be changed. To log into "
               "it, open the setup dialog, keep this logbook path and press ok: Orvalog offers to "
               "copy its contacts into a new Orvalog logbook next to it."));
    // The columns go first, because applyFilter() takes the sort from the header they restore.
    restoreColumns();
    applyFilter();
    // Only now: turned on, sorting sorts the model at once by the header's column.
    m_table->setSortingEnabled(true);
    updateUndo();
}

LogTableWindow::~LogTableWindow()
{
    // The program ends with the window open: where it stood is kept all the same.
    if (isVisible())
        keepGeometry();
}

void LogTableWindow::keepGeometry()
{
    m_s.settings.set(Setting::LogTableGeometry, saveGeometry());
}

void LogTableWindow::build()
{
    m_ui->setupUi(this);

    // Restarted while the operator types, so the logbook is asked when typing has paused for 300
    // ms.
    m_typing = new QTimer(this);
    m_typing->setSingleShot(true);
    m_typing->setInterval(300);
    connect(m_typing, &QTimer::timeout, this, &LogTableWindow::applyFilter);

    // The filter fields, each with the label that says beside it why its text cannot be read.
    const QList<QPair<Field, QWidget*>> fields{
        {Field::Call, m_ui->txtFilterCall},       {Field::Locator, m_ui->txtFilterLocator},
        {Field::Band, m_ui->cboFilterBand},       {Field::Mode, m_ui->cboFilterMode},
        {Field::Contest, m_ui->txtFilterContest}, {Field::Text, m_ui->txtFilterText},
        {Field::DateFrom, m_ui->txtFilterFrom},   {Field::DateTo, m_ui->txtFilterTo},
        {Field::QslSent, m_ui->cboFilterQslSent}, {Field::QslRcvd, m_ui->cboFilterQslRcvd},
        {Field::MinDistance, m_ui->txtFilterKm},
    };
    // The empty first entry lets the field be left blank.
    m_ui->cboFilterBand->addItem(QString());
    m_ui->cboFilterBand->addItems(AmateurBandNames());
    m_ui->cboFilterMode->addItem(QString());
    m_ui->cboFilterMode->addItems({QStringLiteral("SSB"), QStringLiteral("CW"), QStringLiteral("FM"),
                                   QStringLiteral("FT8"), QStringLiteral("FT4"), QStringLiteral("MSK144"),
                                   QStringLiteral("RTTY")});
    QComboBox* sent = m_ui->cboFilterQslSent;
    // The second argument is the code that fieldText() returns for a fixed combo and that goes
    // into saved filters; the first is just the label.
    sent->addItem(tr("any"), QString());
    sent->addItem(tr("Y sent"), QStringLiteral("Y"));
    sent->addItem(tr("Q queued"), QStringLiteral("Q"));
    sent->addItem(tr("R requested"), QStringLiteral("R"));
    sent->addItem(tr("none"), QStringLiteral("-"));
    QComboBox* rcvd = m_ui->cboFilterQslRcvd;
    rcvd->addItem(tr("any"), QString());
    rcvd->addItem(tr("Y received"), QStringLiteral("Y"));
    rcvd->addItem(tr("not received"), QStringLiteral("-"));
    for (const auto& [field, w] : fields) {
        m_fields.insert(field, w);
        // The label is found by its name: txtFilterCall goes with txtFilterCall_problem in the
        // form. applyFilter() writes to the label of every field, so a new field must come with
        // its own.
        m_problems.insert(field, findChild<QLabel*>(w->objectName() + QStringLiteral("_problem")));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // textEdited comes from typing and not from setText(), so setFields() does not start
            // the timer through these fields.
            connect(e, &QLineEdit::textEdited, m_typing, qOverload<>(&QTimer::start));
            connect(e, &QLineEdit::returnPressed, this, &LogTableWindow::applyFilter);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // This signal also comes when code changes the combo, so setFields() can start the
            // timer here.
            connect(c, &QComboBox::currentTextChanged, m_typing, qOverload<>(&QTimer::start));
        }
    }

    m_saved = m_ui->cboSavedFilters;
    m_saved->addItem(QString());
    m_saved->addItems(savedFilterNames());
    // activated comes from a pick by the user, so saveFilter() can select a name without the
    // filter being applied again.
    connect(m_saved, &QComboBox::activated, this, [this] {
        if (!m_saved->currentText().isEmpty())
            useSavedFilter(m_saved->currentText());
    });
    connect(m_ui->cmdSaveFilter, &QPushButton::clicked, this, &LogTableWindow::saveFilter);
    connect(m_ui->cmdClearFilter, &QPushButton::clicked, this, [this] {
        setFields(TableFilter{});
        applyFilter();
    });

    m_note = m_ui->labTableNote;

    m_table = m_ui->tblLog;
    m_table->setModel(m_model);
    // One height for the rows, the font's plus 6 pixels, which cannot be changed by dragging.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionsMovable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // Set before the handler below is connected, so that it does not lead to a write of the
    // columns. It is also the order a default TableSort has.
    header->setSortIndicator(int(TableColumn::TimeOn), Qt::DescendingOrder);
    connect(header, &QHeaderView::customContextMenuRequested, this, &LogTableWindow::showColumnMenu);
    m_keepColumns = new QTimer(this);
    m_keepColumns->setSingleShot(true);
    // Dragging a border sends a stream of resize signals; the layout is written once, half a
    // second after the last of them.
    m_keepColumns->setInterval(500);
    connect(m_keepColumns, &QTimer::timeout, this, &LogTableWindow::keepColumns);
    connect(header, &QHeaderView::sectionMoved, m_keepColumns, qOverload<>(&QTimer::start));
    connect(header, &QHeaderView::sectionResized, m_keepColumns, qOverload<>(&QTimer::start));
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this, header](int section) {
        // A column the logbook cannot sort by (the bearing) keeps the order shown.
        if (!TableColumns::all()[size_t(section)].sortable()) {
            // Without the blocker, putting the mark back would run this handler again. The model
            // needs no such care, as its sort() ignores a column that cannot be sorted by.
            const QSignalBlocker block(header);
            header->setSortIndicator(int(m_model->sort().column), m_model->sort().order);
        }
        m_keepColumns->start();
    });
    connect(m_table, &QTableView::doubleClicked, this, &LogTableWindow::openContact);

    m_count = m_ui->labCount;
    m_bulkSelection = m_ui->cmdBulkSelection;
    m_bulkFilter = m_ui->cmdBulkFilter;
    m_undo = m_ui->cmdUndoBulk;
    m_delete = m_ui->cmdDeleteSelection;
    // These four change the logbook. The export buttons do not depend on m_readOnly, as an export
    // leaves the contacts alone.
    for (QPushButton* b : {m_bulkSelection, m_bulkFilter, m_undo, m_delete})
        b->setEnabled(!m_readOnly);
    m_export = m_ui->cmdExportAdif;
    connect(m_export, &QPushButton::clicked, this, &LogTableWindow::exportAdif);
    m_exportWorkbook = m_ui->cmdExportWorkbook;
    // An empty function means that no workbook export was given.
    m_exportWorkbook->setEnabled(bool(m_workbook));
    connect(m_exportWorkbook, &QPushButton::clicked, this, &LogTableWindow::exportWorkbook);
    m_exportEdi = m_ui->cmdExportEdi;
    // Stays off until setEdiExport() brings a function.
    m_exportEdi->setEnabled(false);
    connect(m_exportEdi, &QPushButton::clicked, this, &LogTableWindow::exportEdi);
    connect(m_bulkSelection, &QPushButton::clicked, this, [this] { bulkEdit(false); });
    connect(m_bulkFilter, &QPushButton::clicked, this, [this] { bulkEdit(true); });
    connect(m_undo, &QPushButton::clicked, this, &LogTableWindow::undoBulkEdit);
    connect(m_delete, &QPushButton::clicked, this, &LogTableWindow::deleteSelection);
    // This also brings in the exact number when a long count ends, well after applyFilter() has
    // returned.
    connect(m_model, &LogTableModel::countChanged, this, &LogTableWindow::showCount);
}

// Takes the texts as they stand; whether they can be read is decided when they are compiled.
TableFilter LogTableWindow::filterOfFields() const
{
    TableFilter f;
    f.call = fieldText(m_fields.value(Field::Call));
    f.locator = fieldText(m_fields.value(Field::Locator));
    f.band = fieldText(m_fields.value(Field::Band));
    f.mode = fieldText(m_fields.value(Field::Mode));
    f.contest = fieldText(m_fields.value(Field::Contest));
    f.dateFrom = fieldText(m_fields.value(Field::DateFrom));
    f.dateTo = fieldText(m_fields.value(Field::DateTo));
    f.qslSent = fieldText(m_fields.value(Field::QslSent));
    f.qslRcvd = fieldText(m_fields.value(Field::QslRcvd));
    f.minDistance = fieldText(m_fields.value(Field::MinDistance));
    f.text = fieldText(m_fields.value(Field::Text));
    return f;
}

// Callers run applyFilter() right after this. A combo changed here starts the typing timer and
// applyFilter() stops it, so the new filter is applied once and not again 300 ms later.
void LogTableWindow::setFields(const TableFilter& f)
{
    const QSignalBlocker block(m_typing);
    setFieldText(m_fields.value(Field::Call), f.call);
    setFieldText(m_fields.value(Field::Locator), f.locator);
    setFieldText(m_fields.value(Field::Band), f.band);
    setFieldText(m_fields.value(Field::Mode), f.mode);
    setFieldText(m_fields.value(Field::Contest), f.contest);
    setFieldText(m_fields.value(Field::DateFrom), f.dateFrom);
    setFieldText(m_fields.value(Field::DateTo), f.dateTo);
    setFieldText(m_fields.value(Field::QslSent), f.qslSent);
    setFieldText(m_fields.value(Field::QslRcvd), f.qslRcvd);
    setFieldText(m_fields.value(Field::MinDistance), f.minDistance);
    setFieldText(m_fields.value(Field::Text), f.text);
}

void LogTableWindow::applyFilter()
{
    // Enter or a saved filter can lead here before the timer has run out, and the pending run is
    // then no longer needed.
    m_typing->stop();
    const FilterSql sql = TableFilters::compile(filterOfFields());
    // A field without a problem gets an empty text, which also clears an earlier message.
    for (auto it = m_problems.begin(); it != m_problems.end(); ++it)
        it.value()->setText(sql.problems.value(it.key()));
    if (!sql.ok()) {
        // The table keeps what it showed: a half-typed date does not empty it.
        m_count->setText(tr("The filter cannot be read: see the field marked in red."));
        return;
    }
    const QHeaderView* header = m_table->horizontalHeader();
    const TableSort sort{TableColumn(header->sortIndicatorSection()), header->sortIndicatorOrder()};
    // When nothing has changed, as when Enter follows the timer, the rows and the scroll position
    // stay. Before the first query an empty filter would compare as equal, hence the test of
    // hasQuery().
    if (sql.where != m_model->filter().where || sql.binds != m_model->filter().binds ||
        sort != m_model->sort() || !m_model->hasQuery()) {
        const WaitCursor wait;
        m_model->setQuery(sql, sort);
    }
    // Needed even without a new query: after a date is mistyped and put right again, this replaces
    // the message about the unreadable filter.
    showCount(m_model->rowCount(), m_model->exactCount().has_value());
}

void LogTableWindow::showCount(qint64 rows, bool exact)
{
    const QString n = QLocale().toString(rows);
    // During a long count the first page reads as more than 100 contacts, and the exact number
    // replaces it later.
    m_count->setText(exact ? tr("%1 contacts").arg(n) : tr("more than %1 contacts (counting...)").arg(n));
}

void LogTableWindow::restoreColumns()
{
    QHeaderView* header = m_table->horizontalHeader();
    const QByteArray state = m_s.settings.get(Setting::LogTableColumns);
    // Signals stay off so that restoring neither starts the timer that saves the columns nor sorts
    // the model.
    const QSignalBlocker block(header);
    // No saved state, or one that the header does not accept, leads to the default widths.
    if (state.isEmpty() || !header->restoreState(state)) {
        // Each column as wide as its title at the desktop's font, never narrower than the table's own
        // widths; the date column also fits a whole date and time beside its sort mark.
        const QFontMetrics fm = header->fontMetrics();
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < header->count(); ++c) {
            const QString title = m_model->headerData(c, Qt::Horizontal).toString();
            header->resizeSection(c,
                                  qMax(header->defaultSectionSize(), fm.horizontalAdvance(title) + margin));
        }
        // The date column, sorted by at first, with room for the sort mark the header draws there.
        const int time = int(TableColumn::TimeOn);
        // The size hint leaves room for the sort mark while the mark is shown, so it is switched
        // on for the measuring and then put back as it was.
        const bool marked = header->isSortIndicatorShown();
        header->setSortIndicatorShown(true);
        const int withMark = header->sectionSizeHint(time);
        header->setSortIndicatorShown(marked);
        // The widest of three: 130 pixels, the title with its mark, and a sample in the form that
        // cellText() gives the time.
        header->resizeSection(
            time, std::max({130, withMark,
                            m_table->fontMetrics().horizontalAdvance(QStringLiteral("2020-12-20 14:05")) +
                                margin}));
        header->resizeSection(int(TableColumn::Comment),
                              qMax(220, header->sectionSize(int(TableColumn::Comment))));
        header->setSortIndicator(int(TableColumn::TimeOn), Qt::DescendingOrder);
    }
    // A restored state can name a column that cannot be sorted by; the time takes its place before
    // applyFilter() reads the header. qBound() keeps the lookup inside the list of columns.
    if (!TableColumns::all()[size_t(qBound(0, header->sortIndicatorSection(), TableColumns::count() - 1))]
             .sortable())
        header->setSortIndicator(int(TableColumn::TimeOn), Qt::DescendingOrder);
}

// The header's state holds order, widths, hidden columns and the sort mark together, so one
// setting is enough for restoreColumns().
void LogTableWindow::keepColumns()
{
    m_s.settings.set(Setting::LogTableColumns, m_table->horizontalHeader()->saveState());
}

void LogTableWindow::showColumnMenu(const QPoint& at)
{
    QHeaderView* header = m_table->horizontalHeader();
    QMenu menu(this);
    for (const TableColumnInfo& c : TableColumns::all()) {
        QAction* a = menu.addAction(c.title());
        a->setCheckable(true);
        // Set before the signal is connected, so that building the menu neither hides a column nor
        // saves the layout.
        a->setChecked(!header->isSectionHidden(int(c.id)));
        // The id is used as the logical index, which stays the same when the operator moves the
        // column.
        connect(a, &QAction::toggled, this, [this, header, id = int(c.id)](bool on) {
            header->setSectionHidden(id, !on);
            keepColumns();
        });
    }
    menu.addSeparator();
    connect(menu.addAction(tr("Default columns")), &QAction::triggered, this, [this, header] {
        // Going upwards, columns 0 to i - 1 are already in place, and moving column i to place i
        // does not disturb them. The widths are left alone.
        for (int i = 0; i < TableColumns::count(); ++i) {
            header->setSectionHidden(i, false);
            header->moveSection(header->visualIndex(i), i);
        }
        keepColumns();
    });
    menu.exec(header->mapToGlobal(at));
}

// Reads the key of each selected row through the model, which can fetch pages on the way. Rows
// without a key are passed over, and a row touched by two ranges is taken once.
QList<qint64> LogTableWindow::selectedKeys() const
{
    QList<qint64> keys;
    for (const QItemSelectionRange& range : m_table->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (const qint64 k = m_model->keyAt(row); k && !keys.contains(k))
                keys << k;
    return keys;
}

// Chooses between the filter and a list of keys. When the whole table is selected the filter
// itself is the target, so the keys of a long log need not be read row by row. The sum of the
// range heights is a cheap first test, made before selectedRows() builds its list.
std::optional<EditTarget> LogTableWindow::selectedTarget() const
{
    qint64 selected = 0;
    for (const QItemSelectionRange& range : m_table->selectionModel()->selection())
        selected += range.height();
    if (selected == 0)
        return std::nullopt;
    // Ranges of whole rows do not overlap; cells of one row in two ranges count once below.
    if (selected >= m_model->rowCount() && m_model->exactCount() &&
        m_table->selectionModel()->selectedRows().size() == m_model->rowCount())
        return EditTarget::ofFilter(m_model->filter());
    // Taken for a part of the table, and also while the rows are still being counted: 100 selected
    // of 100 shown may be 100 of 2350, and the filter would then reach too far.
    return EditTarget::ofKeys(selectedKeys());
}

void LogTableWindow::openContact(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // 0 means that the row is gone or could not be read.
    const qint64 key = m_model->keyAt(index.row());
    if (!key)
        return;
    if (!m_display.showContact(key)) {
        m_s.prompter().message(tr("A new QSO is being entered: save it or clear the form first."),
                               m_s.title(), Prompter::Icon::Information);
        return;
    }
    if (QWidget* main = parentWidget()) {
        main->raise();
        main->activateWindow();
    }
}

void LogTableWindow::bulkEdit(bool wholeFilter)
{
    if (m_readOnly)
        return;
    // The current cell names the column, while the selection or the filter names the contacts.
    // Without a current cell the comment is the column to set.
    const QModelIndex current = m_table->currentIndex();
    const auto column = current.isValid() ? TableColumn(current.column()) : TableColumn::Comment;
    const TableColumnInfo& info = TableColumns::info(column);
    if (!info.editable) {
        m_s.prompter().message(
            tr("%1 cannot be set here: pick a cell of the column to set.").arg(info.title()), m_s.title(),
            Prompter::Icon::Information);
        return;
    }
    const std::optional<EditTarget> chosen =
        wholeFilter ? std::optional<EditTarget>(EditTarget::ofFilter(m_model->filter())) : selectedTarget();
    if (!chosen) {
        m_s.prompter().message(tr("No contact is selected."), m_s.title(), Prompter::Icon::Information);
        return;
    }
    const EditTarget target = *chosen;
    // Counted from the target and not from the rows on screen, so the prompts name the right
    // number even while the table is still growing.
    const std::optional<qint64> n = TableEdits::count(m_s.store, target);
    if (!n)
        return;
    // The prompt starts with the text of the current cell, so that one contact's value can be
    // given to the others.
    QString value = m_s.prompter().input(
        tr("New %1 for %2 contacts (\"\" empties it)").arg(info.title(), QLocale().toString(*n)), m_s.title(),
        current.isValid() ? current.data().toString() : QString());
    // An empty answer is the prompt cancelled, as at every prompt of the program: emptying the
    // column is asked for in so many words.
    if (value.trimmed().isEmpty())
        return;
    // Two quote characters typed as the whole answer turn into an empty value.
    const bool emptying = value.trimmed() == QLatin1String("\"\"");
    if (emptying)
        value.clear();
    QString problem;
    // Checked before the question below, so that the operator is not asked to confirm a value that
    // is then refused.
    if (!TableEdits::valuesFor(column, value, &problem)) {
        m_s.prompter().message(problem, m_s.title(), Prompter::Icon::Critical);
        return;
    }
    const QString count = QLocale().toString(*n);
    const QString confirm =
        emptying ? tr("Empty %1 on %2 contacts ?").arg(info.title(), count)
                 : tr("Set %1 to \"%2\" on %3 contacts ?").arg(info.title(), value.trimmed(), count);
    if (!m_s.prompter().question(confirm, m_s.title()))
        return;
    {
        const WaitCursor wait;
        if (!TableEdits::bulkSet(m_s.store, column, value, target, &problem)) {
            m_s.prompter().message(tr("Nothing was changed: %1").arg(problem), m_s.title(),
                                   Prompter::Icon::Critical);
            return;
        }
    }
    // The column just set may be the sort column or part of the filter, so rows can move or drop
    // out.
    m_model->reread();
    updateUndo();
    Q_EMIT logbookChanged();
}

void LogTableWindow::undoBulkEdit()
{
    // An Access logbook keeps no journal: there is nothing of ours to read there.
    if (m_readOnly)
        return;
    // Holds the column's stored name and the number of contacts, both needed for the question.
    const auto last = TableEdits::lastBulkEdit(m_s.store);
    if (!last)
        return;
    // The operator knows the column by its heading.
    QString column = last->first;
    // Columns without a stored name are passed over. Where no column matches, the stored name
    // itself stays in the question.
    for (const TableColumnInfo& c : TableColumns::all())
        if (c.hrdName && column.compare(c.column(), Qt::CaseInsensitive) == 0)
            column = c.title();
    if (!m_s.prompter().question(
            tr("Put back the old %1 of %2 contacts ?").arg(column, QLocale().toString(last->second)),
            m_s.title()))
        return;
    QString problem;
    {
        const WaitCursor wait;
        if (!TableEdits::undoLastBulkEdit(m_s.store, &problem)) {
            m_s.prompter().message(tr("Nothing was changed: %1").arg(problem), m_s.title(),
                                   Prompter::Icon::Critical);
            return;
        }
    }
    m_model->reread();
    // The button may now stand for an earlier bulk edit, or for none.
    updateUndo();
    Q_EMIT logbookChanged();
}

void LogTableWindow::deleteSelection()
{
    if (m_readOnly)
        return;
    // With nothing selected this ends quietly; unlike the exports, a delete does not fall back to
    // the whole filter.
    const std::optional<EditTarget> target = selectedTarget();
    if (!target)
        return;
    const std::optional<qint64> n = TableEdits::count(m_s.store, *target);
    if (!n || *n == 0)
        return;
    if (!m_s.prompter().question(
            tr("Delete %1 selected contacts from the logbook ?").arg(QLocale().toString(*n)),
            tr("deleting records")))
        return;
    {
        const WaitCursor wait;
        if (!TableEdits::deleteContacts(m_s.store, *target))
            return; // the engine's words have been shown; nothing was deleted
    }
    // The selection is kept by row position. After the delete the same positions hold other
    // contacts, and a second click on the button would be aimed at those.
    m_table->clearSelection();
    m_model->reread();
    Q_EMIT logbookChanged();
}

// Gives the condition for the selection, or for the shown filter when nothing is selected.
QPair<QString, QVariantList> LogTableWindow::exportCondition() const
{
    const EditTarget target = selectedTarget().value_or(EditTarget::ofFilter(m_model->filter()));
    QStringList where;
    QVariantList binds;
    // A target can come in several parts. Each is bracketed, as it may hold an AND or OR of its
    // own, and its values are added in the same turn so that they match the placeholders. Two
    // parts give (a) OR (b).
    for (const auto& [part, values] : target.parts()) {
        where << QLatin1Char('(') + part + QLatin1Char(')');
        binds << values;
    }
    return {where.join(QStringLiteral(" OR ")), binds};
}

void LogTableWindow::exportWorkbook()
{
    if (!m_workbook)
        return;
    const auto [where, binds] = exportCondition();
    const WaitCursor wait;
    // The rows go out in time order, whatever the table is sorted by. The file name carries the
    // local time down to the second, so that exports made one after the other get different names.
    m_workbook(
        QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where %1 order by COL_time_on;").arg(where),
        binds,
        QStringLiteral("log_table_%1.xlsx")
            .arg(m_s.localNow().toString(QStringLiteral("yyyy-MM-dd_hhmmss"))));
}

// Can be called at a later time than the constructor; an empty function switches the button off
// again.
void LogTableWindow::setEdiExport(EdiExport edi)
{
    m_edi = std::move(edi);
    m_exportEdi->setEnabled(bool(m_edi));
}

void LogTableWindow::exportEdi()
{
    if (!m_edi)
        return;
    const EditTarget target = selectedTarget().value_or(EditTarget::ofFilter(m_model->filter()));
    // Declared outside the block so that the wait cursor is gone before a message appears.
    std::optional<qint64> n;
    {
        const WaitCursor wait;
        n = TableEdits::count(m_s.store, target);
    }
    if (!n)
        return; // the logbook's own message has been shown
    // An export of nothing ends here and does not reach the exporter.
    if (*n == 0) {
        m_s.prompter().message(tr("no record found"), m_s.title(), Prompter::Icon::Information);
        return;
    }
    // The contest of the filter the table shows names the log; a field typed since is not yet it.
    const TableFilter shown = filterOfFields();
    // Compiled again to be compared with the model's filter. A contest typed a moment ago, or one
    // beside an unreadable date, is not yet what the table shows, and the name is then passed on
    // empty.
    const FilterSql compiled = TableFilters::compile(shown);
    const bool applied =
        compiled.where == m_model->filter().where && compiled.binds == m_model->filter().binds;
    const auto [where, binds] = exportCondition();
    m_edi(where, binds, applied ? shown.contest.trimmed() : QString(), *n);
}

void LogTableWindow::exportAdif()
{
    const auto [where, binds] = exportCondition();
    const Deployment& deployment = m_s.platform.deployment;
    AdifHeader header;
    header.title = deployment.title;
    header.version = deployment.version;
    header.projectUrl = deployment.projectUrl;
    header.myCall = m_s.session.MyCall;
    header.localNow = m_s.localNow();
    const QString path = AdifCommands::exportPath();
    // Filled inside the block and shown after it, when the wait cursor is gone.
    AdifExportResult result;
    {
        const WaitCursor wait;
        result = AdifTransfer::exportWhere(m_s.store, m_s.prompter(), where, binds, header,
                                           m_s.session.MyCall, m_s.session.MyLocator, path);
    }
    AdifCommands::showExportResult(m_s, result, path, tr(" record in ") + QDir::toNativeSeparators(path));
}

// Run when the window opens, after a bulk edit and after an undo. For a read-only logbook the
// button stays as build() left it, disabled.
void LogTableWindow::updateUndo()
{
    if (m_readOnly)
        return;
    const auto last = TableEdits::lastBulkEdit(m_s.store);
    m_undo->setEnabled(last.has_value());
    m_undo->setToolTip(last ? tr("%1 on %2 contacts").arg(last->first).arg(last->second) : QString());
}

// A QMap is sorted by its keys, so savedFilterNames() lists the names in order. An entry that is
// not a JSON object is read as an empty one.
QMap<QString, TableFilter> LogTableWindow::savedFilters() const
{
    QMap<QString, TableFilter> out;
    const QJsonObject all = m_s.settings.get(Setting::LogTableFilters);
    for (auto it = all.begin(); it != all.end(); ++it)
        out.insert(it.key(), TableFilter::fromJson(it.value().toObject()));
    return out;
}

QStringList LogTableWindow::savedFilterNames() const
{
    return savedFilters().keys();
}

void LogTableWindow::saveFilter()
{
    const QString name =
        m_s.prompter().input(tr("Name of the filter"), m_s.title(), m_saved->currentText()).trimmed();
    if (name.isEmpty())
        return;
    // Starts from the stored object, so the other filters are written back as they were. A name
    // that is already there is replaced without a question.
    QJsonObject all = m_s.settings.get(Setting::LogTableFilters);
    all.insert(name, filterOfFields().toJson());
    // When the write fails the list is left as it was, so it does not offer a filter that was not
    // kept.
    if (!m_s.settings.set(Setting::LogTableFilters, all)) {
        m_s.prompter().message(m_s.settings.error(), m_s.title(), Prompter::Icon::Critical);
        return;
    }
    const QSignalBlocker block(m_saved);
    m_saved->clear();
    m_saved->addItem(QString());
    m_saved->addItems(savedFilterNames());
    m_saved->setCurrentText(name);
}

void LogTableWindow::useSavedFilter(const QString& name)
{
    const auto all = savedFilters();
    // Without this test value() would give a default filter for an unknown name, and the fields
    // would be wiped.
    if (!all.contains(name))
        return;
    setFields(all.value(name));
    applyFilter();
}

void LogTableWindow::closeEvent(QCloseEvent* event)
{
    // Written now, as the half-second timer for the columns may still be running.
    keepColumns();
    keepGeometry();
    QWidget::closeEvent(event);
}
