/*
 * Ties the two locator fields, the distance and bearing labels and the map together. Events of the
 * watched widgets arrive in eventFilter, which picks the action. CalcolaQRB reads both fields,
 * moves the map's centre, fills the labels and keeps the bearing, which a later right click stores
 * for tracking. The fields are not written here: locatorCorrected asks a listener to do it.
 */
#include "geo/LocatorPanel.h"

#include "core/ProgramSettings.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "geo/Locator.h"
#include "geo/MapView.h"
#include "seams/ViewServices.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

// QLabel has no click signal, so the labels are watched through the event filter like the fields.
// The panel has no parent, and it keeps references to the services and the map, which must outlive
// it.
LocatorPanel::LocatorPanel(const Widgets& widgets, ViewServices& services, MapView& map)
    : QObject(nullptr), m_w(widgets), m_s(services), m_map(map)
{
    for (int i = 0; i < 2; ++i)
        txtLoc(i)->installEventFilter(this);
    m_w.Label7->installEventFilter(this);
    m_w.labDistance->installEventFilter(this);
    m_w.Label16->installEventFilter(this);
    m_w.Label24->installEventFilter(this);
    m_w.Label16->setToolTip(tr("click right mouse for tracking"));
}

void LocatorPanel::CalcolaQRB()
{
    QLineEdit* loc[2] = {txtLoc(0), txtLoc(1)};
    // The loop below reads the field again, so a listener that writes the tidied text at once has
    // it used in this run; a leading blank left in place fails the check.
    if (const QString tidy = loc[1]->text().toUpper().trimmed(); tidy != loc[1]->text())
        Q_EMIT locatorCorrected(1, tidy);
    // Cleared before the checks, so an early return leaves no old figures beside a locator they do
    // not fit.
    m_w.labDistance->clear();
    m_w.Label16->clear();
    Q_EMIT distanceShown(0);
    for (int i = 0; i < 2; ++i) {
        if (!Locator_Valid(loc[i]->text().toUpper())) {
            // An empty field needs no correction. On this way out m_trackAzimuth keeps its last
            // value.
            if (!loc[i]->text().isEmpty())
                Q_EMIT locatorCorrected(i, QString());
            return;
        }
    }
    double lat[2], lon[2];
    for (int i = 0; i < 2; ++i)
        Locator_LatLon(loc[i]->text(), lat[i], lon[i]);
    m_map.setCentre(lat[1], lon[1]);
    const QrbResult r = QRB_Bearing(lat, lon);
    m_trackAzimuth = float(r.bearing);
    m_w.Label16->setText(BearingText(r.bearing));
    m_w.labDistance->setText(DistanceText(r.distanceKm));
    // Taken from the label's text, so listeners get the rounded figure shown: 167.4 km is passed
    // on as 167.
    Q_EMIT distanceShown(TextForms::leadingNumber(m_w.labDistance->text()));
    Q_EMIT bearingComputed(int(m_trackAzimuth));
}

void LocatorPanel::clearDistance()
{
    m_w.Label16->clear();
    m_w.labDistance->clear();
    Q_EMIT distanceShown(0);
}

void LocatorPanel::recomputeAndMap()
{
    CalcolaQRB();
    if (m_s.session.InternetMode)
        m_map.Display_Map();
}

void LocatorPanel::editDisplayLocator()
{
    const QString answer = m_s.prompter().input(tr("display locator"), QStringLiteral("display_locator"),
                                                m_s.settings.get(Setting::Banner));
    // An empty answer leaves the stored text as it is.
    if (answer.isEmpty())
        return;
    Q_EMIT displayLocatorChosen(answer);
    m_s.settings.set(Setting::Banner, answer);
}

bool LocatorPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == txtLoc(0) || watched == txtLoc(1)) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                recomputeAndMap();
        } else if (type == QEvent::FocusOut) {
            // Only a move of the focus inside the window: a message box or a pop-up taking it
            // for a moment is not the operator leaving the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Leaving either field counts, but the other station's locator must have six
            // characters: CalcolaQRB would empty a half-typed one. Enter has no such test.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                txtLoc(1)->text().size() == 6)
                recomputeAndMap();
        }
        // The event is passed on, so the field still handles its own keys and focus.
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        if (watched == m_w.Label7) {
            if (txtLoc(1)->text().size() == 6) {
                // The centre and the closer zoom are set before the map is shown, so that it opens
                // with both.
                CalcolaQRB();
                m_map.setZoom(7);
                if (m_s.session.InternetMode)
                    m_map.Display_Map();
            }
        } else if (watched == m_w.labDistance || watched == m_w.Label16) {
            m_map.Display_Map();
        }
    } else if (type == QEvent::MouseButtonPress && watched == m_w.Label16) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            m_s.settings.set(Setting::TrackedAzimuth, int(m_trackAzimuth));
            Q_EMIT trackingAsked(int(m_trackAzimuth));
        }
    } else if (type == QEvent::MouseButtonDblClick && watched == m_w.Label24) {
        editDisplayLocator();
    }
    return false;
}
