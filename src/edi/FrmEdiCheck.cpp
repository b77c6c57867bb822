/*
 * Presents the findings of a file check in a window that does not block its owner, and gives them
 * out again as text. showReport is the way in: it finds or makes the report, sets the save path
 * and only then calls fill, which decides from that path whether Save is enabled. The list is a
 * view of m_findings in the same order, and copy() relies on that order to get from a selected row
 * back to its finding.
 */
#include "edi/FrmEdiCheck.h"

#include "ui_FrmEdiCheck.h"

#include "core/WholeFile.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>

FrmEdiCheck* FrmEdiCheck::showReport(QWidget* owner, const QString& title, const QString& checked,
                                     const QVector<EdiCheck::Finding>& findings, const QString& savePath)
{
    // Only direct children count, so a report that belongs to some window nested under the owner
    // is left alone. Without an owner there is nothing to search, and each call opens a new
    // window.
    FrmEdiCheck* report =
        owner ? owner->findChild<FrmEdiCheck*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!report)
        report = new FrmEdiCheck(owner);
    report->setWindowTitle(title + tr(" - EDI check"));
    report->m_savePath = savePath;
    report->fill(checked, findings);
    report->show();
    report->raise();
    return report;
}

FrmEdiCheck::FrmEdiCheck(QWidget* owner) : QDialog(owner), m_ui(std::make_unique<Ui::FrmEdiCheck>())
{
    m_ui->setupUi(this);
    // Closing destroys the window, so a pointer from showReport must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    m_ui->lstFindings->header()->setStretchLastSection(true);
    connect(m_ui->cmdCopy, &QPushButton::clicked, this, [this] { copy(); });
    connect(m_ui->cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

FrmEdiCheck::~FrmEdiCheck() = default;

void FrmEdiCheck::fill(const QString& checked, const QVector<EdiCheck::Finding>& findings)
{
    m_findings = findings;
    const int errors = EdiCheck::errors(findings);
    const int warnings = EdiCheck::warnings(findings);
    QString summary = checked + QStringLiteral(": ");
    if (findings.isEmpty())
        summary += tr("no finding, contest robots accept its form.");
    else
        summary += tr("%1 error(s) (a robot refuses the file), %2 warning(s) (a QSO may be lost "
                      "or a field is missing).")
                       .arg(errors)
                       .arg(warnings);
    m_ui->labSummary->setText(summary);
    // An earlier "Saved in" would speak of the findings just replaced.
    m_ui->labSaved->clear();
    QTreeWidget* list = m_ui->lstFindings;
    list->clear();
    bool files = false;
    QList<QTreeWidgetItem*> items;
    for (const EdiCheck::Finding& f : findings) {
        // One finding with a file name is enough to show column 0; a line number of 0 gives a
        // blank cell.
        files = files || !f.file.isEmpty();
        items << new QTreeWidgetItem(QStringList{f.file, f.line > 0 ? QString::number(f.line) : QString(),
                                                 EdiCheck::severityText(f.severity), f.call, f.field,
                                                 f.text});
    }
    list->addTopLevelItems(items);
    list->setColumnHidden(0, !files);
    // The last column is left out because it stretches over the remaining width.
    for (int c = 0; c < list->columnCount() - 1; ++c)
        list->resizeColumnToContents(c);
    m_ui->cmdCopy->setEnabled(!findings.isEmpty());
    m_ui->cmdSave->setEnabled(!findings.isEmpty() && !m_savePath.isEmpty());
}

QString FrmEdiCheck::text() const
{
    return EdiCheck::reportText(m_findings);
}

void FrmEdiCheck::copy()
{
    QVector<EdiCheck::Finding> chosen;
    const QTreeWidget* list = m_ui->lstFindings;
    // Row i stands for finding i, as fill() added them; sorting the list would break this.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            chosen << m_findings.at(i);
    QGuiApplication::clipboard()->setText(EdiCheck::reportText(chosen.isEmpty() ? m_findings : chosen));
}

bool FrmEdiCheck::save()
{
    // The error text alone decides the outcome: while it is empty, the label and the result report
    // success.
    QString error;
    const QString folder = QFileInfo(m_savePath).absolutePath();
    if (!QDir().mkpath(folder))
        error = tr("the folder cannot be created");
    else
        WholeFile::write(m_savePath, text().toUtf8(), &error);
    m_ui->labSaved->setText(error.isEmpty() ? tr("Saved in ") + QDir::toNativeSeparators(m_savePath)
                                            : tr("Cannot save ") + QDir::toNativeSeparators(m_savePath) +
                                                  QStringLiteral(": ") + error);
    return error.isEmpty();
}
