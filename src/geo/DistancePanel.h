#pragma once
// The distance and bearing to the other station, in the contact line (labDistance, Label16).

#include <QWidget>
#include <memory>

namespace Ui {
class DistancePanel;
}
class QLabel;

class DistancePanel : public QWidget {
    Q_OBJECT
public:
    explicit DistancePanel(QWidget* parent = nullptr);
    ~DistancePanel() override;

    QLabel* distanceLabel() const;
    QLabel* bearingLabel() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToFont();
    std::unique_ptr<Ui::DistancePanel> m_ui;
};
