#pragma once
#include <QObject>

class FrmMain;

class QsoSaver : public QObject {
    Q_OBJECT
public:
    explicit QsoSaver(FrmMain& main);
    bool UpdateDB();

private:
    FrmMain& m;
};
