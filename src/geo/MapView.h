#pragma once
// The map of the other station's square, shown in the web view over the log list, with its zoom
// buttons, the map-key menu entry and the tile menu entry. With a key of the static-map service the
// map is that service's image; without one it is the program's own map page (Leaflet), which draws
// the own station, the path, the other station's subsquare and, while a contest is chosen, the
// squares worked in it, over tiles from a tile server or, without a network, over the outlines and
// the grid shipped with the page.

#include "geo/MapScene.h"

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class TileFetcher;
class WebView;
struct ViewServices;

class MapView : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QPushButton* Command2; // "+"; a right press goes back to the starting zoom
        QPushButton* Command4; // "-"
        QAction* mnuGooogle_maps_API_key;
        QMenu* mnuOption;  // gets "Map tiles..." after the key entry
        QComboBox* Combo5; // the contest field, read for the squares of the contest
    };
    /// `showMap` puts the web view in front, behind the zoom buttons, with the list hidden.
    MapView(const Widgets& widgets, ViewServices& services, WebView& web, std::function<void()> showMap);
    ~MapView() override;

    /// Shows the map centred on the map's centre at its zoom; nothing before a first distance.
    void Display_Map();
    /// The request address of the static map.
    QString requestAddress() const;
    /// Whether the map is the static-map service's (a key is set) rather than the program's own page.
    bool usesStaticMap() const;
    /// What the program's own map page is given to show now.
    MapScene::Scene scene() const;
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void askMapKey();
    /// "Map tiles...": the tile address, its attribution and the contact address of tile requests.
    void askMapTiles();

    /// The point the map is centred on: the last locator of a distance computed (0, 0 before one).
    void setCentre(double lat, double lon);
    double centreLat() const { return m_lat; }
    double centreLon() const { return m_lon; }
    /// The zoom of the next map, 6 to 13; 9 to begin with.
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);

    /// The tile fetcher of the map page, made at its first use; null before.
    TileFetcher* tileFetcher() const { return m_tiles.get(); }

    static constexpr int kStartZoom = 9;
    /// The program's own map page, served by the web view.
    static QString pageAddress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMapPage();
    QString tileTemplate() const;
    Widgets m_w;
    ViewServices& m_s;
    WebView& m_web;
    std::function<void()> m_showMap;
    std::unique_ptr<TileFetcher> m_tiles;
    QAction* m_tilesAction = nullptr;
    double m_lat = 0;
    double m_lon = 0;
    int m_zoom = kStartZoom;
};
