#pragma once
#include <QObject>

class FrmMain;

class QrzClient : public QObject {
    Q_OBJECT
public:
    explicit QrzClient(FrmMain& main);
    bool onlineLookup();

private:
    FrmMain& m;
};
