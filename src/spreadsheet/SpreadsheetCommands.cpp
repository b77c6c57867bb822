#include "spreadsheet/SpreadsheetCommands.h"

#include "app/FrmMain.h"

SpreadsheetCommands::SpreadsheetCommands(FrmMain& main) : QObject(nullptr), m(main) {}

void SpreadsheetCommands::exportToExcel()
{
}

void SpreadsheetCommands::printStickers()
{
}
