#pragma once
#include <QObject>

class FrmMain;

class SpreadsheetCommands : public QObject {
    Q_OBJECT
public:
    explicit SpreadsheetCommands(FrmMain& main);
    void exportToExcel();
    void printStickers();

private:
    FrmMain& m;
};
