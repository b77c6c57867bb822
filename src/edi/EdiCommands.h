#pragma once
#include <QObject>

class FrmMain;

class EdiCommands : public QObject {
    Q_OBJECT
public:
    explicit EdiCommands(FrmMain& main);
    void openExportDialog();

private:
    FrmMain& m;
};
