#pragma once
// The "Squares worked" window: per band, the squares worked and those confirmed (a QSL received), with
// their counts, for the whole log or one contest of it; exported as a text or a CSV file in the export
// folder, whose path the operator is told.

#include "geo/ContestSquares.h"

#include <QDialog>
#include <memory>

namespace Ui {
class FrmSquares;
}
struct ViewServices;

class FrmSquares : public QDialog {
    Q_OBJECT
public:
    /// `contest`: the contest the form shows, chosen at first when the log holds it.
    FrmSquares(ViewServices& services, const QString& contest, QWidget* parent = nullptr);
    ~FrmSquares() override;
    Ui::FrmSquares* ui() const { return m_ui.get(); }

    /// The contest shown, "" for the whole log.
    QString scope() const;
    /// Reads the squares of the scope chosen again.
    void refresh();
    /// Writes the text or CSV file; its path, or "" when it could not be written (said).
    QString exportText();
    QString exportCsv();

private:
    QString write(const QString& fileName, const QString& content);
    QString scopeName() const;

    std::unique_ptr<Ui::FrmSquares> m_ui;
    ViewServices& m_s;
    QList<ContestSquares::WorkedBand> m_bands;
};
