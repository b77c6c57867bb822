#pragma once
#include <QObject>

class FrmMain;

class Searches : public QObject {
    Q_OBJECT
public:
    explicit Searches(FrmMain& main);
    void ImpostaDate();

private:
    FrmMain& m;
};
