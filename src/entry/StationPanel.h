#pragma once
// The other station's details on the main window's left side: name, QTH, country and province,
// comment, the QSL state (Frame6), the contest (Frame3) and the radio's frequency, band and mode
// (Frame5). The widgets keep their control names as object names (Text9, Combo3, Combo5, ...).

#include <QWidget>
#include <memory>

namespace Ui {
class StationPanel;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class StationPanel : public QWidget {
    Q_OBJECT
public:
    explicit StationPanel(QWidget* parent = nullptr);
    ~StationPanel() override;

    QGroupBox* detailsFrame() const;
    QLabel* nameLabel() const;
    QLineEdit* nameEdit() const;
    QLabel* qthLabel() const;
    QLineEdit* qthEdit() const;
    QLabel* countryLabel() const;
    QLineEdit* countryEdit() const;
    QLabel* provinceLabel() const;
    QComboBox* provinceBox() const;
    QLabel* commentLabel() const;
    QLineEdit* commentEdit() const;
    QLabel* qslLabel() const;
    QComboBox* qslBox() const;
    QLabel* eqslReceivedLabel() const;
    QCheckBox* eqslReceivedCheck() const;
    QLabel* eqslSentLabel() const;
    QCheckBox* eqslSentCheck() const;
    QLabel* qslReceivedLabel() const;
    QCheckBox* qslReceivedCheck() const;
    QGroupBox* contestFrame() const;
    QLabel* contestLabel() const;
    QComboBox* contestBox() const;
    QGroupBox* radioFrame() const;
    QLabel* frequencyLabel() const;
    QLineEdit* frequencyEdit() const;
    QComboBox* bandBox() const;
    QComboBox* modeBox() const;
    QLabel* modeLabel() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToFont();
    std::unique_ptr<Ui::StationPanel> m_ui;
};
