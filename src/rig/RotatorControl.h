#pragma once
// Rotator control in the main window: the Option menu's dialog and its two keys (the antenna to the
// bearing the form shows, and to the long path), the right click on the bearing, the antenna following
// each new bearing when asked to, and the antenna's position beside the bearing. The rotator itself is
// driven by a RotatorWorker in a thread of its own: the window never waits on it.

#include "rig/RotatorRules.h"

#include <QObject>
#include <QPointer>
#include <memory>

class FrmRotator;
class LocatorPanel;
class QAction;
class QLabel;
class QMenu;
class QThread;
class QTimer;
class RigWatch;
class RotatorWorker;
class SettingsStore;

class RotatorControl : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QMenu* mnuOption;        // the entries go into it, after the rig's
        QAction* mnuRig_control; // the entry they follow
        QLabel* Label16;         // the bearing: the antenna's position is shown under it
    };
    RotatorControl(const Widgets& widgets, SettingsStore& settings, LocatorPanel& locator, QWidget* window);
    ~RotatorControl() override;

    /// Opens the dialog (or brings it up again); its OK keeps and applies the settings.
    void openDialog();
    FrmRotator* dialog() const;
    /// Follows the settings: drives the rotator while enabled, closes it otherwise.
    void apply(const RotatorSettings& settings);
    /// Turns the antenna to the bearing the form shows, or to its long path.
    void turnToBearing();
    void turnToLongPath();
    /// Closes the rotator and ends its thread (program end), within kCloseWaitMs.
    void shutdown();
    bool threadRunning() const;

    /// The text under the bearing: the antenna's position, where it turns to, or what is wrong.
    QString statusText() const;
    QString statusTip() const;

    static constexpr int kCloseWaitMs = 2000;
    static constexpr int kRequestLimitMs = 10000;

Q_SIGNALS:
    /// The command for `bearing` reached the rotator (for the operator's eye, and the latency bench).
    void commanded(int bearing);

private:
    void ensureThread();
    void turnTo(int bearing);
    void setStatus(const QString& text, const QString& tip, bool alarm = false);
    void watchRequest();

    Widgets m_w;
    SettingsStore& m_settings;
    LocatorPanel& m_locator;
    QWidget* m_owner;
    QLabel* m_status;
    QAction* m_dialogAction;
    QAction* m_bearingAction;
    QAction* m_longPathAction;
    QPointer<FrmRotator> m_dialog;
    QThread* m_thread = nullptr;
    RotatorWorker* m_worker = nullptr;
    std::shared_ptr<RigWatch> m_watch;
    QTimer* m_watchdog;
    RotatorSettings m_current;
    int m_target = 0; // the bearing the antenna turns to, 0 when none
    double m_minAz = 0;
    double m_maxAz = 360;
};
