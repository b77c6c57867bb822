#pragma once
// The map of the other station's subsquare, shown in the web view over the log list, with its zoom
// buttons and the map-key menu entry.

#include <QObject>
#include <functional>

class QAction;
class QPushButton;
class WebView;
struct ViewServices;

class MapView : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QPushButton* Command2; // "+"; a right press goes back to the starting zoom
        QPushButton* Command4; // "-"
        QAction* mnuGooogle_maps_API_key;
    };
    /// `showMap` puts the web view in front, behind the zoom buttons, with the list hidden.
    MapView(const Widgets& widgets, ViewServices& services, WebView& web, std::function<void()> showMap);

    /// Opens the static map centred on the map's centre at its zoom; nothing before a first distance.
    void Display_Map();
    /// The request address Display_Map opens.
    QString requestAddress() const;
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void askMapKey();

    /// The point the map is centred on: the last locator of a distance computed (0, 0 before one).
    void setCentre(double lat, double lon);
    double centreLat() const { return m_lat; }
    double centreLon() const { return m_lon; }
    /// The zoom of the next map, 6 to 13; 9 to begin with.
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);

    static constexpr int kStartZoom = 9;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Widgets m_w;
    ViewServices& m_s;
    WebView& m_web;
    std::function<void()> m_showMap;
    double m_lat = 0;
    double m_lon = 0;
    int m_zoom = kStartZoom;
};
