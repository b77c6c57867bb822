#include "lookup/QrzClient.h"

#include "app/FrmMain.h"

QrzClient::QrzClient(FrmMain& main) : QObject(nullptr), m(main) {}

bool QrzClient::onlineLookup()
{
    return false;
}
