#pragma once
// The rig control dialog: switch, model picked from Hamlib's list, port, serial speed and reading
// interval. OK checks the choice and says in the dialog what is wrong; nothing is kept until it passes.

#include "rig/RigRules.h"

#include <QDialog>
#include <memory>

namespace Ui {
class FrmRig;
}

class FrmRig : public QDialog {
    Q_OBJECT
public:
    explicit FrmRig(const RigSettings& current, QWidget* parent = nullptr);
    ~FrmRig() override;

    /// The settings as the dialog shows them; valid once the dialog is accepted.
    RigSettings chosen() const { return m_chosen; }
    Ui::FrmRig* ui() const { return m_ui.get(); }

    void accept() override;

private:
    void filter(const QString& text);
    int pickedModel() const;

    std::unique_ptr<Ui::FrmRig> m_ui;
    RigSettings m_chosen;
};
