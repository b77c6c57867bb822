#include "adif/AdifCommands.h"

#include "app/FrmMain.h"

AdifCommands::AdifCommands(FrmMain& main) : QObject(nullptr), m(main) {}

void AdifCommands::exportAdif()
{
}

void AdifCommands::importAdif()
{
}
