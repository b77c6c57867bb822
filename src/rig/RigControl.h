#pragma once
// Rig control in the main window: the Option menu's dialog, the status text beside the menu, and the
// radio's readings offered to the entry form. The radio itself is read by a RigWorker in a thread of
// its own.

#include "rig/RigRules.h"

#include <QObject>
#include <QPointer>
#include <memory>

class EntryForm;
class FrmRig;
class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QThread;
class QTimer;
class SettingsStore;
class RigWatch;
class RigWorker;

class RigControl : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QMenuBar* menuBar; // the status text stands in its corner
        QAction* mnuRig_control;
        QComboBox* Combo1; // the mode, which a radio's reading may refine
    };
    /// The radio's readings go to `entry`; the dialog is a window of its own above `window`.
    RigControl(const Widgets& widgets, SettingsStore& settings, EntryForm& entry, QWidget* window);
    ~RigControl() override;

    /// Opens the dialog (or brings it up again); its OK keeps and applies the settings.
    void openDialog();
    /// The dialog while it is open.
    FrmRig* dialog() const;
    /// Follows the settings: reads the radio while enabled, closes it otherwise.
    void apply(const RigSettings& settings);
    /// Closes the radio and ends its thread (program end), within kCloseWaitMs: a radio's thread still
    /// held by the radio then is left to itself, and the program goes on ending.
    void shutdown();
    /// Whether the radio's thread is running (false once shutdown() has ended or left it).
    bool threadRunning() const;

    /// How long the program's end waits for the radio's thread.
    static constexpr int kCloseWaitMs = 2000;
    /// What one request to the radio (opening it, one reading) may read from a network port, and how
    /// long it may take, before its port is cut: a rigctld that keeps sending, or never ends its answer,
    /// is given up then and tried again later. The longest answer, to opening, is a few kB.
    static constexpr qint64 kRequestBytes = 64 * 1024;
    static constexpr int kRequestLimitMs = 10000;
    /// The text beside the menu: the radio connected, its error, or nothing while disabled.
    QString statusText() const;

private:
    void ensureThread();
    void setStatus(const QString& text, const QString& tip);
    void onReading(qint64 hz, const QString& mode);
    void offerLast();
    void watchRequest();

    Widgets m_w;
    SettingsStore& m_settings;
    EntryForm& m_entry;
    QWidget* m_owner;
    QLabel* m_status;
    QPointer<FrmRig> m_dialog;
    QThread* m_thread = nullptr;   // owned, unless left running at the program's end
    RigWorker* m_worker = nullptr; // lives in m_thread, deleted when it ends
    std::shared_ptr<RigWatch> m_watch;
    QTimer* m_watchdog;
    bool m_enabled = false;
    bool m_haveReading = false;
    qint64 m_lastHz = 0;
    QString m_lastMode;
    QString
        m_lastDigitalMode; // the digital mode the form showed last: a data mode of the radio brings it back
};
