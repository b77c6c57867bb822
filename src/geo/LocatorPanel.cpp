#include "geo/LocatorPanel.h"

#include "app/FrmMain.h"

LocatorPanel::LocatorPanel(FrmMain& main) : QObject(nullptr), m(main) {}

void LocatorPanel::CalcolaQRB()
{
}
