#pragma once
#include <QObject>

class FrmMain;

class LogList : public QObject {
    Q_OBJECT
public:
    explicit LogList(FrmMain& main);
    void Popola_Lista();
    void RichiamaLog();

private:
    FrmMain& m;
};
