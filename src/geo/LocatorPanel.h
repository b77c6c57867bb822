#pragma once
// Distance and bearing between the two locator fields, and the small handlers around them:
// Enter or leaving a locator field recomputes, the labels open the map, a right click on the
// bearing stores it for antenna tracking, a double click on the banner edits the display text.

#include <QObject>

class QLabel;
class QLineEdit;
class MapView;
struct ViewServices;

class LocatorPanel : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QLineEdit* txtLoc_0; // the own locator (hidden)
        QLineEdit* txtLoc_1; // the other station's
        QLabel* Label7;      // "Locator": the map, closer
        QLabel* labDistance;
        QLabel* Label16; // the bearing
        QLabel* Label24; // the banner: a double click edits its display text
    };
    LocatorPanel(const Widgets& widgets, ViewServices& services, MapView& map);
    /// Reads both locator fields; shows labDistance and Label16; centres the map on the other
    /// station and keeps the bearing for tracking.
    void CalcolaQRB();
    /// No distance and no bearing shown (the other station's details are gone).
    void clearDistance();
    /// The banner prompt of Label24 ("display locator").
    void editDisplayLocator();
    /// The bearing of the last distance computed, whole degrees as stored for antenna tracking.
    float trackAzimuth() const { return m_trackAzimuth; }

Q_SIGNALS:
    /// A distance was computed: the bearing (whole degrees, 1..360) is new, or computed again.
    void bearingComputed(int bearing);
    /// The distance labDistance shows, whole km (0 when none is shown).
    void distanceShown(double km);
    /// A locator field is to hold `text` (0 the own, 1 the other station's): in capitals, trimmed,
    /// or empty when it was no locator.
    void locatorCorrected(int index, const QString& text);
    /// The operator chose the banner's display text.
    void displayLocatorChosen(const QString& text);
    /// The right click on the bearing: after the "azimuth" setting is stored, the antenna may turn.
    void trackingAsked(int bearing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recomputeAndMap();
    QLineEdit* txtLoc(int index) const { return index == 0 ? m_w.txtLoc_0 : m_w.txtLoc_1; }
    Widgets m_w;
    ViewServices& m_s;
    MapView& m_map;
    float m_trackAzimuth = 0;
};
