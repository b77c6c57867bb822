#include "lookup/CallHistory.h"

#include "app/FrmMain.h"

CallHistory::CallHistory(FrmMain& main) : QObject(nullptr), m(main) {}

void CallHistory::RecuperaCall()
{
}
