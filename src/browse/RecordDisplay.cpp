#include "browse/RecordDisplay.h"

#include "app/FrmMain.h"

RecordDisplay::RecordDisplay(FrmMain& main) : QObject(nullptr), m(main) {}

void RecordDisplay::onSelectionChanged()
{
}
