/*
 * Fills a dialog with one row per band from the logbook and writes the same data to a file on
 * request. The scope box drives it: each entry carries its contest name as item data, and choosing
 * another runs refresh(), which replaces m_bands and rebuilds the table from it. The exports do
 * not query again. They format the m_bands left by the last refresh, so a file holds what the
 * table shows.
 */
#include "contest/FrmSquares.h"

#include "contest/SquaresReport.h"
#include "core/ExportFolder.h"
#include "core/LogbookStore.h"
#include "seams/ViewServices.h"
#include "ui_FrmSquares.h"

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QSaveFile>
#include <QStringConverter>
#include <QStyle>

FrmSquares::FrmSquares(ViewServices& services, const QString& contest, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FrmSquares>()), m_s(services)
{
    m_ui->setupUi(this);
    // Closing deletes the dialog, so a holder must watch it through a guarded pointer, as
    // SquaresCommand does.
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->cboSquaresScope->addItem(tr("the whole log"), QString());
    const LogbookResult contests = m_s.store.query(QStringLiteral(
        "SELECT DISTINCT COL_USER_DEFINED_0 FROM TABLE_HRD_CONTACTS_V01 WHERE COL_USER_DEFINED_0 <> ''"));
    QStringList names;
    for (const LogbookRow& row : contests)
        if (!row.text(0).trimmed().isEmpty())
            names << row.text(0);
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names)
        m_ui->cboSquaresScope->addItem(name, name);
    // MatchFixedString without MatchCaseSensitive ignores case, so a contest spelled in other
    // capitals still finds its entry. A result of -1 means not asked for or not found, and 0 is
    // the whole log, so only an index above 0 is selected.
    const int shown =
        contest.isEmpty() ? -1 : m_ui->cboSquaresScope->findData(contest, Qt::UserRole, Qt::MatchFixedString);
    if (shown > 0)
        m_ui->cboSquaresScope->setCurrentIndex(shown);
    // Connected after the box is filled and its entry chosen, so that those changes do not each
    // read the log; the refresh() below does the one first read.
    connect(m_ui->cboSquaresScope, &QComboBox::currentIndexChanged, this, &FrmSquares::refresh);
    connect(m_ui->cmdSquaresText, &QPushButton::clicked, this, &FrmSquares::exportText);
    connect(m_ui->cmdSquaresCsv, &QPushButton::clicked, this, &FrmSquares::exportCsv);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    refresh();
    // The table at least as wide as its columns' titles at the desktop's font, the squares' included.
    QTreeWidget* table = m_ui->tblSquares;
    // The part that is not columns: the frame on both sides and room for a vertical scroll bar.
    int columns =
        2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    for (int c = 0; c < table->columnCount(); ++c)
        columns += qMax(table->header()->sectionSize(c), table->header()->sectionSizeHint(c));
    table->setMinimumWidth(columns);
}

FrmSquares::~FrmSquares() = default;

QString FrmSquares::scope() const
{
    return m_ui->cboSquaresScope->currentData().toString();
}

QString FrmSquares::scopeName() const
{
    return scope().isEmpty() ? tr("the whole log") : scope();
}

void FrmSquares::refresh()
{
    // The whole log is read through once: the hourglass meanwhile.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ContestSquares::workedPerBand(m_s.store, scope(), m_bands);
    QGuiApplication::restoreOverrideCursor();
    m_ui->tblSquares->clear();
    // Emptied on failure so that neither the table nor a later export shows bands from a failed
    // read.
    if (!ok)
        m_bands.clear(); // the store has said why
    for (const ContestSquares::WorkedBand& band : m_bands) {
        QStringList marked;
        for (const QString& square : band.squares)
            marked << (band.confirmed.contains(square) ? square + QLatin1Char('*') : square);
        // The table is the item's parent, so it owns the row and clear() above deletes it.
        auto* item = new QTreeWidgetItem(m_ui->tblSquares, {band.band, QString::number(band.squares.size()),
                                                            QString::number(band.confirmed.size()),
                                                            marked.join(QLatin1Char(' '))});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(3, marked.join(QLatin1Char(' ')));
    }
    // The squares' column is left out, since its text can grow very long; its tooltip carries the
    // full list.
    for (int c = 0; c < 3; ++c)
        m_ui->tblSquares->resizeColumnToContents(c);
}

QString FrmSquares::exportText()
{
    return write(QStringLiteral("squares_worked.txt"), SquaresReport::text(scopeName(), m_bands));
}

QString FrmSquares::exportCsv()
{
    return write(QStringLiteral("squares_worked.csv"), SquaresReport::csv(m_bands));
}

QString FrmSquares::write(const QString& fileName, const QString& content)
{
    const QString folder = exportFolder();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + fileName;
    // QSaveFile writes to a temporary file and puts it in place only at commit(), so a failed
    // write leaves an earlier export as it was. If mkpath() failed, open() fails too and the
    // operator is told.
    QSaveFile file(path);
    const QByteArray bytes = content.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_s.prompter().message(tr("The file %1 could not be written:\n%2").arg(path, file.errorString()),
                               m_s.title(), Prompter::Icon::Critical);
        return {};
    }
    m_s.prompter().message(tr("Squares worked written to %1").arg(path), m_s.title(),
                           Prompter::Icon::Information);
    return path;
}
