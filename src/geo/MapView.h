#pragma once
#include <QObject>

class FrmMain;

class MapView : public QObject {
    Q_OBJECT
public:
    explicit MapView(FrmMain& main);
    void Display_Map();

private:
    FrmMain& m;
};
