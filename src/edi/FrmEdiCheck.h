#pragma once
// The report of an EDI check: every finding of one or more files in one list the operator can
// scroll, copy and save, instead of one message box a finding.

#include "edi/EdiCheck.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class FrmEdiCheck;
}

class FrmEdiCheck : public QDialog {
    Q_OBJECT
public:
    /// Shows `findings` of the files checked in the report of `owner`: a report already open there
    /// shows them instead of its earlier ones. "Save" writes the report to `savePath`.
    static FrmEdiCheck* showReport(QWidget* owner, const QString& title, const QString& checked,
                                   const QVector<EdiCheck::Finding>& findings, const QString& savePath);

    FrmEdiCheck(QWidget* owner);
    ~FrmEdiCheck() override;

    Ui::FrmEdiCheck* ui() const { return m_ui.get(); }
    const QVector<EdiCheck::Finding>& findings() const { return m_findings; }
    /// The report's text, as Copy and Save give it.
    QString text() const;
    /// Copies the chosen findings (all of them when none is chosen) to the clipboard.
    void copy();
    /// Writes the whole report to the save path; the label under the list says where, or why not.
    bool save();

private:
    void fill(const QString& checked, const QVector<EdiCheck::Finding>& findings);

    std::unique_ptr<Ui::FrmEdiCheck> m_ui;
    QVector<EdiCheck::Finding> m_findings;
    QString m_savePath;
};
