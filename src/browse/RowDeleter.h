#pragma once
#include <QObject>

class FrmMain;

/// Deleting the contact of the selected log-list line (Delete key, right button), and the serial
/// prompt on the "stx nr." label.
class RowDeleter : public QObject {
    Q_OBJECT
public:
    explicit RowDeleter(FrmMain& main);
    void Delete_row();
    /// A click on Label2: the operator sets the serial number sent by hand.
    void renumber();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmMain& m;
};
