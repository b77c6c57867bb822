#pragma once
#include <QObject>

class FrmMain;

class EntryForm : public QObject {
    Q_OBJECT
public:
    explicit EntryForm(FrmMain& main);
    void Pulisci();
    void Pulisci2();
    void Default();

private:
    FrmMain& m;
};
