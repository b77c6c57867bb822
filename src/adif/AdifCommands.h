#pragma once
#include <QObject>

class FrmMain;

class AdifCommands : public QObject {
    Q_OBJECT
public:
    explicit AdifCommands(FrmMain& main);
    void exportAdif();
    void importAdif();

private:
    FrmMain& m;
};
