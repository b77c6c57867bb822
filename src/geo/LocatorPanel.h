#pragma once
#include <QObject>

class FrmMain;

class LocatorPanel : public QObject {
    Q_OBJECT
public:
    explicit LocatorPanel(FrmMain& main);
    void CalcolaQRB();

private:
    FrmMain& m;
};
