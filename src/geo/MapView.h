#pragma once
// The map of the other station's subsquare, shown in the web view over the log list, with its zoom
// buttons and the map-key menu entry.
#include <QObject>

class FrmMain;

class MapView : public QObject {
    Q_OBJECT
public:
    explicit MapView(FrmMain& main);
    /// Opens the static map centred on MapLat/MapLon at MapZoom; nothing before a first distance.
    void Display_Map();
    /// The request address Display_Map opens.
    QString requestAddress() const;

    void zoomIn();
    void zoomOut();
    void resetZoom();
    void askMapKey();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmMain& m;
};
