#include "geo/MapView.h"

#include "core/ProgramSettings.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "geo/ContestSquares.h"
#include "geo/Locator.h"
#include "geo/MapAddress.h"
#include "geo/TileAddress.h"
#include "geo/TileFetcher.h"
#include "seams/ViewServices.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <algorithm>

// The page and its scripts are a resource of the program's library, which a static library must
// register by hand.
static void initMapResources()
{
    Q_INIT_RESOURCE(orvalog_map);
}

namespace {
constexpr int kMinZoom = 6;
constexpr int kMaxZoom = 13;
} // namespace

MapView::MapView(const Widgets& widgets, ViewServices& services, WebView& web, std::function<void()> showMap)
    : QObject(nullptr), m_w(widgets), m_s(services), m_web(web), m_showMap(std::move(showMap))
{
    initMapResources();
    connect(m_w.Command2, &QPushButton::clicked, this, &MapView::zoomIn);
    connect(m_w.Command4, &QPushButton::clicked, this, &MapView::zoomOut);
    // The zoom buttons are no stops of the form's Tab chain (they lie under the log list while it is
    // shown, where a Space on them would zoom an unseen map); the keyboard zooms with Ctrl++ and Ctrl+-.
    for (QPushButton* b : {m_w.Command2, m_w.Command4})
        b->setFocusPolicy(Qt::NoFocus);
    if (QWidget* window = m_w.Command2->window()) {
        auto* in = new QShortcut(QKeySequence::ZoomIn, window);
        connect(in, &QShortcut::activated, this, &MapView::zoomIn);
        auto* out = new QShortcut(QKeySequence::ZoomOut, window);
        connect(out, &QShortcut::activated, this, &MapView::zoomOut);
    }
    // A right press on "+" goes back to the starting zoom; a button has no signal for it.
    m_w.Command2->installEventFilter(this);
    connect(m_w.mnuGooogle_maps_API_key, &QAction::triggered, this, &MapView::askMapKey);
    if (m_w.mnuOption) {
        m_tilesAction = new QAction(tr("Map tile&s..."), m_w.mnuOption);
        m_tilesAction->setObjectName(QStringLiteral("mnuMap_tiles"));
        const QList<QAction*> actions = m_w.mnuOption->actions();
        const qsizetype key = actions.indexOf(m_w.mnuGooogle_maps_API_key);
        m_w.mnuOption->insertAction(key >= 0 && key + 1 < actions.size() ? actions[key + 1] : nullptr,
                                    m_tilesAction);
        connect(m_tilesAction, &QAction::triggered, this, &MapView::askMapTiles);
    }
}

MapView::~MapView()
{
    // The view may outlive this one: it must not ask a fetcher that is gone.
    if (m_tiles)
        m_web.setTileSource(nullptr);
}

QString MapView::pageAddress()
{
    return QStringLiteral("orvalog://app/map.html");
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

bool MapView::usesStaticMap() const
{
    return !m_s.session.MapKey.isEmpty() || !m_s.platform.deployment.mapDefaultKey.isEmpty();
}

void MapView::Display_Map()
{
    // Both stay 0 until a first distance has been computed: there is no square to show yet.
    if (m_lat == 0 || m_lon == 0)
        return;
    if (usesStaticMap())
        m_web.navigate(requestAddress());
    else if (m_web.showsPages())
        showMapPage();
    m_showMap();
}

QString MapView::tileTemplate() const
{
    const QString stored = m_s.settings.get(Setting::MapTiles).trimmed();
    return stored.isEmpty() ? TileAddress::defaultTemplate() : stored;
}

MapScene::Scene MapView::scene() const
{
    MapScene::Scene s;
    s.centreLat = m_lat;
    s.centreLon = m_lon;
    s.zoom = m_zoom;
    s.otherLat = m_lat;
    s.otherLon = m_lon;
    s.otherLocator = MapScene::locatorOf(m_lat, m_lon);
    const QString own = m_s.session.MyLocator.trimmed().toUpper();
    if (Locator_Valid(own)) {
        s.hasOwn = true;
        s.ownLocator = own.left(6);
        Locator_LatLon(own, s.ownLat, s.ownLon);
    }
    s.contest = m_w.Combo5 ? m_w.Combo5->currentText().trimmed() : QString();
    if (!s.contest.isEmpty() && !ContestSquares::squaresPerBand(m_s.store, s.contest, s.bands))
        s.bands.clear(); // the logbook has said why; the map goes on without the squares
    s.tilesEnabled = TileAddress::problem(tileTemplate()).isEmpty();
    const QString attribution = m_s.settings.get(Setting::MapAttribution).trimmed();
    s.attribution = attribution.isEmpty() ? TileAddress::defaultAttribution() : attribution;
    return s;
}

void MapView::showMapPage()
{
    if (!m_tiles) {
        m_tiles = std::make_unique<TileFetcher>(
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tiles"));
        m_web.setTileSource(m_tiles.get());
    }
    m_tiles->setTemplate(tileTemplate());
    m_tiles->setUserAgent(
        TileAddress::userAgent(m_s.platform.deployment.version, m_s.settings.get(Setting::MapContact)));
    if (m_web.currentUrl() != QUrl(pageAddress()))
        m_web.navigate(pageAddress());
    m_web.runScript(MapScene::showScript(scene()));
}

void MapView::askMapTiles()
{
    const QString title = tr("Map tiles");
    Prompter& p = m_s.prompter();
    const QString tmpl =
        p.input(tr("Tile address, with {z}, {x} and {y} for the zoom and the tile's column and row:"), title,
                tileTemplate())
            .trimmed();
    if (tmpl.isEmpty())
        return;
    const QString problem = TileAddress::problem(tmpl);
    if (!problem.isEmpty()) {
        p.message(problem, title, Prompter::Icon::Critical);
        return;
    }
    const QString storedAttribution = m_s.settings.get(Setting::MapAttribution).trimmed();
    const QString attribution =
        p.input(tr("Attribution the map shows for its tiles:"), title,
                storedAttribution.isEmpty() ? TileAddress::defaultAttribution() : storedAttribution)
            .trimmed();
    if (attribution.isEmpty())
        return;
    const QString contact =
        p.input(tr("Your contact address (e-mail or web page), sent to the tile server with "
                   "every tile request:"),
                title, m_s.settings.get(Setting::MapContact))
            .trimmed();
    m_s.settings.set(Setting::MapTiles, tmpl);
    m_s.settings.set(Setting::MapAttribution, attribution);
    if (!contact.isEmpty())
        m_s.settings.set(Setting::MapContact, contact);
    // The map on screen takes the new tiles at once.
    if (!usesStaticMap() && m_web.showsPages() && m_web.currentUrl() == QUrl(pageAddress()))
        Display_Map();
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
    const QString key =
        m_s.prompter().input(tr("Get an valid API Key for Google maps : "), tr("API Key "), QString());
    if (key.isEmpty())
        return;
    // Used from the next map on; the map on screen stays as it is.
    m_s.session.MapKey = key;
    m_s.settings.set(Setting::MapKey, key);
}

bool MapView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_w.Command2 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        resetZoom();
    return QObject::eventFilter(watched, event);
}
