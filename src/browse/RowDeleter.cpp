#include "browse/RowDeleter.h"

#include "app/FrmMain.h"

RowDeleter::RowDeleter(FrmMain& main) : QObject(nullptr), m(main) {}

void RowDeleter::Delete_row()
{
}
