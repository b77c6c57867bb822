#pragma once
// The log table: every contact of the logbook in a sortable, filterable table beside the main
// window. Filters above it, the count below; a double click opens the contact in the entry form, a
// cell is edited in place, one column can be set on the selection or on the whole filter (and that
// undone), the selection deleted.

#include "browse/LogTableModel.h"
#include "browse/TableEdits.h"
#include "browse/TableFilter.h"

#include <QMap>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class LogTableWindow;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class RecordDisplay;
struct ViewServices;

class LogTableWindow : public QWidget {
    Q_OBJECT
public:
    /// Writes the rows of a SELECT into a workbook of that file name and opens it (the spreadsheet
    /// export's own writer).
    using WorkbookExport =
        std::function<void(const QString& sql, const QVariantList& binds, const QString& fileName)>;

    /// Opens the contest export dialog for the contacts of a condition (with its values), `count` of
    /// them, proposing `contest` as the log's contest.
    using EdiExport = std::function<void(const QString& where, const QVariantList& binds,
                                         const QString& contest, qint64 count)>;

    /// `display` loads a contact into the entry form of the main window.
    LogTableWindow(ViewServices& services, RecordDisplay& display, WorkbookExport workbook = {},
                   QWidget* parent = nullptr);
    ~LogTableWindow() override;

    Ui::LogTableWindow* ui() const { return m_ui.get(); }
    LogTableModel& model() { return *m_model; }
    QTableView* table() const { return m_table; }
    /// The filter as the fields hold it.
    TableFilter filterOfFields() const;
    /// Runs the filter of the fields now (it otherwise runs a moment after the last key).
    void applyFilter();

    /// Sets the column of the current cell on the selected contacts, or on every contact of the
    /// filter, after asking the value and a confirmation.
    void bulkEdit(bool wholeFilter);
    void undoBulkEdit();
    /// Deletes the selected contacts, after a confirmation.
    void deleteSelection();
    /// Writes the selected contacts (none selected: every contact of the filter) into the ADIF export
    /// file, as the ADIF export of a date range does, and opens it in the text editor.
    void exportAdif();
    /// The same contacts into a workbook, as the spreadsheet export of a date range writes it.
    void exportWorkbook();
    /// The same contacts into an EDI contest log, through the contest export dialog: the contest
    /// field proposes the filter's contest.
    void exportEdi();
    /// Where exportEdi() sends the contacts; without one the button is off.
    void setEdiExport(EdiExport edi);
    /// Keeps the fields' filter under a name the operator gives; applies a kept one.
    void saveFilter();
    void useSavedFilter(const QString& name);
    QStringList savedFilterNames() const;

Q_SIGNALS:
    /// The logbook was changed from the table: the main window's list shows it.
    void logbookChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void restoreColumns();
    void keepColumns();
    /// The window's size and place, kept for the next start.
    void keepGeometry();
    void showColumnMenu(const QPoint& at);
    void showCount(qint64 rows, bool exact);
    void openContact(const QModelIndex& index);
    void setFields(const TableFilter& f);
    QList<qint64> selectedKeys() const;
    /// The selected contacts; the whole filter when every row is selected (Ctrl+A on a long log
    /// reads no key); none when nothing is selected.
    std::optional<EditTarget> selectedTarget() const;
    void updateUndo();
    QMap<QString, TableFilter> savedFilters() const;

    ViewServices& m_s;
    RecordDisplay& m_display;
    std::unique_ptr<Ui::LogTableWindow> m_ui;
    LogTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QMap<TableFilter::Field, QWidget*> m_fields;
    QMap<TableFilter::Field, QLabel*> m_problems;
    QComboBox* m_saved = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_bulkSelection = nullptr;
    QPushButton* m_bulkFilter = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_exportWorkbook = nullptr;
    QPushButton* m_exportEdi = nullptr;
    WorkbookExport m_workbook;
    EdiExport m_edi;
    /// The condition of the selection (or of the filter when none is selected) with its values.
    QPair<QString, QVariantList> exportCondition() const;
    QTimer* m_typing = nullptr;
    QTimer* m_keepColumns = nullptr; // a drag of a column's edge is kept once it ends
    bool m_readOnly = false;
};
