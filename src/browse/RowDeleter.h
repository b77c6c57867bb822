#pragma once
#include <QObject>

class FrmMain;

class RowDeleter : public QObject {
    Q_OBJECT
public:
    explicit RowDeleter(FrmMain& main);
    void Delete_row();

private:
    FrmMain& m;
};
