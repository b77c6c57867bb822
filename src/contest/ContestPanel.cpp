#include "contest/ContestPanel.h"

#include "app/FrmMain.h"

ContestPanel::ContestPanel(FrmMain& main) : QObject(nullptr), m(main) {}

void ContestPanel::Display_Contest()
{
}

void ContestPanel::Display_QRB()
{
}

void ContestPanel::CalcolaBonus()
{
}
