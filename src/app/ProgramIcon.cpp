#include "app/ProgramIcon.h"

// Outside any namespace, as the resource's initialiser requires: a resource in a static library is
// linked into the program only when something calls it.
static void initProgramIconResource()
{
    Q_INIT_RESOURCE(ProgramIcon);
}

QIcon programIcon()
{
    initProgramIconResource();
    QIcon icon;
    // The PNGs, not the SVG: drawing an SVG needs Qt's SVG module, which the program does not load.
    for (const char* size : {"64", "128"})
        icon.addFile(QStringLiteral(":/orvalog/icons/orvalog-%1.png").arg(QLatin1String(size)));
    return icon;
}
