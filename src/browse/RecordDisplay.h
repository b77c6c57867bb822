#pragma once
#include <QObject>

class FrmMain;

class RecordDisplay : public QObject {
    Q_OBJECT
public:
    explicit RecordDisplay(FrmMain& main);
    void onSelectionChanged();

private:
    FrmMain& m;
};
