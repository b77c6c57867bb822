#include "contest/Provinces.h"

#include "app/FrmMain.h"

Provinces::Provinces(FrmMain& main) : QObject(nullptr), m(main) {}

void Provinces::CalcolaWaip()
{
}
