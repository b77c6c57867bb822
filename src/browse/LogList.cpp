#include "browse/LogList.h"

#include "app/FrmMain.h"

LogList::LogList(FrmMain& main) : QObject(nullptr), m(main) {}

void LogList::Popola_Lista()
{
}

void LogList::RichiamaLog()
{
}
