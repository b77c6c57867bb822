#include "geo/MapView.h"

#include "app/ViewServices.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "geo/MapAddress.h"

#include <QAction>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace {
constexpr int kMinZoom = 6;
constexpr int kMaxZoom = 13;
} // namespace

MapView::MapView(const Widgets& widgets, ViewServices& services, WebView& web, std::function<void()> showMap)
    : QObject(nullptr), m_w(widgets), m_s(services), m_web(web), m_showMap(std::move(showMap))
{
    connect(m_w.Command2, &QPushButton::clicked, this, &MapView::zoomIn);
    connect(m_w.Command4, &QPushButton::clicked, this, &MapView::zoomOut);
    // A right press on "+" goes back to the starting zoom; a button has no signal for it.
    m_w.Command2->installEventFilter(this);
    connect(m_w.mnuGooogle_maps_API_key, &QAction::triggered, this, &MapView::askMapKey);
}

void MapView::setCentre(double lat, double lon)
{
    m_lat = lat;
    m_lon = lon;
}

void MapView::setZoom(int zoom)
{
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
}

QString MapView::requestAddress() const
{
    QString key = m_s.session.MapKey;
    if (key.isEmpty())
        key = m_s.platform.deployment.mapDefaultKey;
    return MapAddress::staticMap(m_s.platform.deployment.mapBase, m_lat, m_lon, m_zoom, key);
}

void MapView::Display_Map()
{
    // Both stay 0 until a first distance has been computed: there is no square to show yet.
    if (m_lat == 0 || m_lon == 0)
        return;
    m_web.navigate(requestAddress());
    m_showMap();
}

void MapView::zoomIn()
{
    setZoom(m_zoom + 1);
    Display_Map();
}

void MapView::zoomOut()
{
    setZoom(m_zoom - 1);
    Display_Map();
}

void MapView::resetZoom()
{
    m_zoom = kStartZoom;
    Display_Map();
}

void MapView::askMapKey()
{
    const QString key = m_s.prompter().input(QStringLiteral("Get an valid API Key for Google maps : "),
                                             QStringLiteral("API Key "), QString());
    if (key.isEmpty())
        return;
    // Used from the next map on; the map on screen stays as it is.
    m_s.session.MapKey = key;
    m_s.settings.write(QStringLiteral("key"), key);
}

bool MapView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_w.Command2 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        resetZoom();
    return QObject::eventFilter(watched, event);
}
