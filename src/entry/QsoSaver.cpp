#include "entry/QsoSaver.h"

#include "app/FrmMain.h"

QsoSaver::QsoSaver(FrmMain& main) : QObject(nullptr), m(main) {}

bool QsoSaver::UpdateDB()
{
    return false;
}
