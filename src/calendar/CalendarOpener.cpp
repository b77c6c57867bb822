#include "calendar/CalendarOpener.h"

#include "app/FrmMain.h"

CalendarOpener::CalendarOpener(FrmMain& main) : QObject(nullptr), m(main) {}

void CalendarOpener::open()
{
}
