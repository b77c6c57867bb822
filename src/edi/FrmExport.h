#pragma once
// The contest export dialog: contest, category, band and the station data of the EDI header.
// "ok" stores the station data, asks for the contest (or the dates) and writes the EDI file.

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <memory>

namespace Ui {
class FrmExport;
}
class Searches;
struct ViewServices;
class QButtonGroup;
class QLineEdit;
class QRadioButton;
struct EdiHeader;
struct EdiQso;
class LogbookRow;

class FrmExport : public QDialog {
    Q_OBJECT
public:
    /// The first entry of the contest list: a date-range export instead of a contest.
    static QString genericExport();

    /// A dialog of `owner`; a date-range export asks its dates through `searches`.
    FrmExport(ViewServices& services, Searches& searches, QWidget* owner);
    ~FrmExport() override;

    Ui::FrmExport* ui() const { return m_ui.get(); }
    /// The option arrays: Option2 (category, 0..5) and Option3 (band, 0..2).
    QRadioButton* Option2(int index) const;
    QRadioButton* Option3(int index) const;

    /// The contacts to write instead of a contest of this year or a range of days: a condition on the
    /// logbook (the log table's selection or filter) with its values, `count` of them. The contest
    /// field still names the log, its file and its scoring; "ok" asks nothing more. `contest` is
    /// proposed in the contest field (empty: a generic export). An empty condition gives the dialog
    /// its own selection back.
    void exportContacts(const QString& where, const QVariantList& binds, const QString& contest,
                        qint64 count);
    bool exportsContacts() const { return !m_where.isEmpty(); }

    /// The "ok" action: stores the fields, asks for the contest and runs Esporta_EDI.
    void Esporta();
    /// Writes the EDI file of the contest filter, shows the totals and opens the file.
    void Esporta_EDI();

    /// The statement of a contest export (binds: "%" + filter + "%", year start, year end), farthest
    /// first, and of a date-range export (binds: first and last minute), oldest first.
    static QString contestSelect();
    static QString dateRangeSelect();
    /// One QSO of either statement's rows.
    static EdiQso qsoOf(const LogbookRow& row);

    /// The file's name for the contest and category (sanitised, without the folder).
    QString ediFileName() const;
    /// A text made safe as one file name: path separators and characters not allowed in names
    /// become "_", so no typed text can reach outside the export folder.
    static QString safeFileName(const QString& name);

private:
    void loadFields();
    void storeFields();
    void Combo1_Click();
    void Option2_Click(int index);
    void Option3_Click(int index);
    int selected(const QButtonGroup* group) const;
    EdiHeader header(bool contestExport) const;
    QList<QPair<QLineEdit*, QString>> storedFields() const;

    ViewServices& m_s;
    Searches& m_searches;
    std::unique_ptr<Ui::FrmExport> m_ui;
    QButtonGroup* m_category;
    QButtonGroup* m_band;
    QString m_contestFilter;
    QString m_where; // exportContacts()
    QVariantList m_binds;
};
