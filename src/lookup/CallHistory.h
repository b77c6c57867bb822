#pragma once
#include <QObject>

class FrmMain;

class CallHistory : public QObject {
    Q_OBJECT
public:
    explicit CallHistory(FrmMain& main);
    void RecuperaCall();

private:
    FrmMain& m;
};
