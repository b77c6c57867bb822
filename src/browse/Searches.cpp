#include "browse/Searches.h"

#include "app/FrmMain.h"

Searches::Searches(FrmMain& main) : QObject(nullptr), m(main) {}

void Searches::ImpostaDate()
{
}
