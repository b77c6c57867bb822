#pragma once
// The top of the main window's left side: the own call (Label23) and locator (Label14), the banner
// (Label24: the display-locator text, bonus messages) and the day's QRB or the contest score
// (Label13). It also holds the hidden own locator the distance is computed from (txtLoc_0).

#include <QWidget>
#include <memory>

namespace Ui {
class InfoPanel;
}
class QLabel;
class QLineEdit;

class InfoPanel : public QWidget {
    Q_OBJECT
public:
    explicit InfoPanel(QWidget* parent = nullptr);
    ~InfoPanel() override;

    QLabel* ownCallLabel() const;
    QLabel* ownLocatorLabel() const;
    QLineEdit* ownLocatorEdit() const;
    QLabel* bannerLabel() const;
    QLabel* scoreLabel() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToFont();
    std::unique_ptr<Ui::InfoPanel> m_ui;
};
