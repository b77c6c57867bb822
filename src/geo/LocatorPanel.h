#pragma once
// Distance and bearing between the two locator fields, and the small handlers around them:
// Enter or leaving a locator field recomputes, the labels open the map, a right click on the
// bearing stores it for antenna tracking, a double click on the banner edits the display text.

#include <QObject>

class FrmMain;

class LocatorPanel : public QObject {
    Q_OBJECT
public:
    explicit LocatorPanel(FrmMain& main);
    /// Reads txtLoc(0) and txtLoc(1); shows labDistance and Label16; sets MapLat, MapLon, TrackAzimuth.
    void CalcolaQRB();
    /// The banner prompt of Label24 ("display locator").
    void editDisplayLocator();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recomputeAndMap();
    FrmMain& m;
};
