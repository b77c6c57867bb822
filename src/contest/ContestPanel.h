#pragma once
#include <QObject>

class FrmMain;

class ContestPanel : public QObject {
    Q_OBJECT
public:
    explicit ContestPanel(FrmMain& main);
    void Display_Contest();
    void Display_QRB();
    void CalcolaBonus();

private:
    FrmMain& m;
};
