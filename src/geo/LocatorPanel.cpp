#include "geo/LocatorPanel.h"

#include "app/FrmMain.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "geo/Locator.h"
#include "geo/MapView.h"
#include "ui_FrmMain.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

LocatorPanel::LocatorPanel(FrmMain& main) : QObject(nullptr), m(main)
{
    for (int i = 0; i < 2; ++i)
        if (QLineEdit* field = m.txtLoc(i))
            field->installEventFilter(this);
    m.ui()->Label7->installEventFilter(this);
    m.ui()->labDistance->installEventFilter(this);
    m.ui()->Label16->installEventFilter(this);
    m.ui()->Label24->installEventFilter(this);
    m.ui()->Label16->setToolTip(QStringLiteral("click right mouse for tracking"));
}

void LocatorPanel::CalcolaQRB()
{
    QLineEdit* loc[2] = {m.txtLoc(0), m.txtLoc(1)};
    loc[1]->setText(loc[1]->text().toUpper().trimmed());
    m.ui()->labDistance->clear();
    m.ui()->Label16->clear();
    for (QLineEdit* field : loc) {
        if (!Locator_Valid(field->text().toUpper())) {
            field->clear();
            return;
        }
    }
    double lat[2], lon[2];
    for (int i = 0; i < 2; ++i) {
        Locator_LatLon(loc[i]->text(), lat[i], lon[i]);
        m.MapLat = lat[i];
        m.MapLon = lon[i];
    }
    const QrbResult r = QRB_Bearing(lat, lon);
    m.TrackAzimuth = float(r.bearing);
    m.ui()->Label16->setText(BearingText(r.bearing));
    m.ui()->labDistance->setText(DistanceText(r.distanceKm));
}

void LocatorPanel::recomputeAndMap()
{
    CalcolaQRB();
    if (m.session().InternetMode == QLatin1String("1"))
        m.map().Display_Map();
}

void LocatorPanel::editDisplayLocator()
{
    const QString key = QStringLiteral("display_locator");
    const QString answer = m.prompter().input(QStringLiteral("display locator"),
                                              QStringLiteral("display_locator"), m.settings().read(key));
    if (answer.isEmpty())
        return;
    m.ui()->Label24->setText(answer);
    m.settings().write(key, answer);
}

bool LocatorPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m.txtLoc(0) || watched == m.txtLoc(1)) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                recomputeAndMap();
        } else if (type == QEvent::FocusOut) {
            // Only a move of the focus inside the window: a message box or a pop-up taking it
            // for a moment is not the operator leaving the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                m.txtLoc(1)->text().size() == 6)
                recomputeAndMap();
        }
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        if (watched == m.ui()->Label7) {
            if (m.txtLoc(1)->text().size() == 6) {
                CalcolaQRB();
                m.MapZoom = 7;
                if (m.session().InternetMode == QLatin1String("1"))
                    m.map().Display_Map();
            }
        } else if (watched == m.ui()->labDistance || watched == m.ui()->Label16) {
            m.map().Display_Map();
        }
    } else if (type == QEvent::MouseButtonPress && watched == m.ui()->Label16) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            m.settings().write(QStringLiteral("azimuth"), QString::number(qlonglong(m.TrackAzimuth)));
    } else if (type == QEvent::MouseButtonDblClick && watched == m.ui()->Label24) {
        editDisplayLocator();
    }
    return false;
}
