#pragma once
// The contest export dialog: contest, category, band and the station data of the EDI header.
// "ok" stores the station data, asks for the contest (or the dates) and writes the EDI file.

#include "cabrillo/CabrilloWriter.h"
#include "edi/EdiWriter.h"

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <memory>

namespace Ui {
class FrmExport;
}
class Searches;
struct ViewServices;
class QButtonGroup;
class QLineEdit;
namespace Setting {
struct Text;
}
class QRadioButton;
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
    /// The same as a Cabrillo 3.0 log ("Cabrillo", Command2): the contest's name and ".log".
    void Esporta_Cabrillo();
    /// The Cabrillo header of the dialog's fields.
    CabrilloHeader cabrilloHeader() const;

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

    /// The year whose QSOs a contest export takes: that of the newest QSO of the contest filter, the
    /// current year when there is none.
    int contestYear(const QString& filter) const;
    /// The statement of the newest QSO of a contest (binds: "%" + filter + "%").
    static QString newestSelect();

    /// One file of an export: its name in the export folder, its bytes and what it claims.
    struct EdiFile {
        QString name;
        QByteArray bytes;
        EdiTotals totals;
    };
    /// The files of an export: one, or in a contest export of QSOs on several bands one per band,
    /// each with its own header, totals and duplicates.
    QVector<EdiFile> filesOf(QVector<EdiQso> qsos, bool contestExport) const;
    /// The name of a band's file: the own call and the band ("QQ0ORV_144MHz.edi"), or the IAC name
    /// `base` with the band added.
    QString bandFileName(const QString& base, const QString& band) const;

private:
    /// The QSOs of the contest filter, or of the dates asked; false when the dates are cancelled or
    /// the logbook refused (it has said why).
    bool selectQsos(QVector<EdiQso>* qsos);
    /// Checks the files as they would be written; with findings, shows the report and asks once.
    /// False: write nothing.
    bool checkBeforeWrite(const QVector<EdiFile>& files);
    void loadFields();
    void storeFields();
    void Combo1_Click();
    void Option2_Click(int index);
    void Option3_Click(int index);
    int selected(const QButtonGroup* group) const;
    EdiHeader header(bool contestExport) const;
    QList<QPair<QLineEdit*, const Setting::Text*>> storedFields() const;

    ViewServices& m_s;
    Searches& m_searches;
    std::unique_ptr<Ui::FrmExport> m_ui;
    QButtonGroup* m_category;
    QButtonGroup* m_band;
    QString m_contestFilter;
    bool m_cabrillo = false; // the button pressed writes a Cabrillo log
    QString m_where;         // exportContacts()
    QVariantList m_binds;
};
