#pragma once
// The rotator control dialog: switch, model picked from Hamlib's rotator list, port (a serial device,
// or host:port of a rotctld shared with other programs), serial speed, and whether the antenna follows
// each new bearing. OK checks the choice and says in the dialog what is wrong; nothing is kept until it
// passes.

#include "rig/RotatorRules.h"

#include <QDialog>
#include <memory>

namespace Ui {
class FrmRotator;
}

class FrmRotator : public QDialog {
    Q_OBJECT
public:
    explicit FrmRotator(const RotatorSettings& current, QWidget* parent = nullptr);
    ~FrmRotator() override;

    /// The settings as the dialog shows them; valid once the dialog is accepted.
    RotatorSettings chosen() const { return m_chosen; }
    Ui::FrmRotator* ui() const { return m_ui.get(); }

    void accept() override;

private:
    void filter(const QString& text);
    int pickedModel() const;

    std::unique_ptr<Ui::FrmRotator> m_ui;
    RotatorSettings m_chosen;
};
