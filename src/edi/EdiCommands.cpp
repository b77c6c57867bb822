#include "edi/EdiCommands.h"

#include "app/FrmMain.h"

EdiCommands::EdiCommands(FrmMain& main) : QObject(nullptr), m(main) {}

void EdiCommands::openExportDialog()
{
}
