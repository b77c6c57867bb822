#pragma once
#include <QObject>

class FrmMain;

class Provinces : public QObject {
    Q_OBJECT
public:
    explicit Provinces(FrmMain& main);
    void CalcolaWaip();

private:
    FrmMain& m;
};
