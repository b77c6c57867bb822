#pragma once
#include <QObject>

class FrmMain;

class CalendarOpener : public QObject {
    Q_OBJECT
public:
    explicit CalendarOpener(FrmMain& main);
    void open();

private:
    FrmMain& m;
};
