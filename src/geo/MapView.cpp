#include "geo/MapView.h"

#include "app/FrmMain.h"

MapView::MapView(FrmMain& main) : QObject(nullptr), m(main) {}

void MapView::Display_Map()
{
}
