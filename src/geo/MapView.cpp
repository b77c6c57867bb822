#include "geo/MapView.h"

#include "app/FrmMain.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "geo/MapAddress.h"
#include "ui_FrmMain.h"

#include <QAction>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>

namespace {
constexpr float kMinZoom = 6;
constexpr float kMaxZoom = 13;
constexpr float kStartZoom = 9;
} // namespace

MapView::MapView(FrmMain& main) : QObject(nullptr), m(main)
{
    auto* ui = m.ui();
    connect(ui->Command2, &QPushButton::clicked, this, &MapView::zoomIn);
    connect(ui->Command4, &QPushButton::clicked, this, &MapView::zoomOut);
    // A right press on "+" goes back to the starting zoom; a button has no signal for it.
    ui->Command2->installEventFilter(this);
    connect(ui->mnuGooogle_maps_API_key, &QAction::triggered, this, &MapView::askMapKey);
}

QString MapView::requestAddress() const
{
    QString key = m.session().MapKey;
    if (key.isEmpty())
        key = m.platform().deployment.mapDefaultKey;
    return MapAddress::staticMap(m.platform().deployment.mapBase, m.MapLat, m.MapLon,
                                 int(std::lround(m.MapZoom)), key);
}

void MapView::Display_Map()
{
    // Both stay 0 until a first distance has been computed: there is no square to show yet.
    if (m.MapLat == 0 || m.MapLon == 0)
        return;
    m.webView().navigate(requestAddress());
    m.showMapBehindButtons();
}

void MapView::zoomIn()
{
    m.MapZoom = std::min(m.MapZoom + 1, kMaxZoom);
    Display_Map();
}

void MapView::zoomOut()
{
    m.MapZoom = std::max(m.MapZoom - 1, kMinZoom);
    Display_Map();
}

void MapView::resetZoom()
{
    m.MapZoom = kStartZoom;
    Display_Map();
}

void MapView::askMapKey()
{
    const QString key = m.prompter().input(QStringLiteral("Get an valid API Key for Google maps : "),
                                           QStringLiteral("API Key "), QString());
    if (key.isEmpty())
        return;
    // Used from the next map on; the map on screen stays as it is.
    m.session().MapKey = key;
    m.settings().write(QStringLiteral("key"), key);
}

bool MapView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m.ui()->Command2 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        resetZoom();
    return QObject::eventFilter(watched, event);
}
