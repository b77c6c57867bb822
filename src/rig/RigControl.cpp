/*
 * Connects the radio's worker thread to the main window. apply() starts or stops the worker
 * through queued calls, its signals come back as status text and readings, and the last reading is
 * offered to the entry form as it arrives and again when a contact starts. m_enabled and
 * m_haveReading decide whether anything is offered. A timer in the window's thread cuts requests
 * that run too long, and shutdown() ends the thread.
 */
#include "rig/RigControl.h"

#include "core/AmateurBands.h"
#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"
#include "entry/EntryForm.h"
#include "entry/ModeRules.h"
#include "rig/FrmRig.h"
#include "rig/RigModels.h"
#include "rig/RigWatch.h"
#include "rig/RigWorker.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QThread>
#include <QTimer>

RigControl::RigControl(const Widgets& widgets, SettingsStore& settings, EntryForm& entry, QWidget* window)
    : QObject(nullptr), m_w(widgets), m_settings(settings), m_entry(entry), m_owner(window),
      m_status(new QLabel(widgets.menuBar)), m_watchdog(new QTimer(this))
{
    m_status->setObjectName(QStringLiteral("labRigStatus"));
    m_status->setContentsMargins(0, 0, 6, 0);
    m_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_w.menuBar->setCornerWidget(m_status, Qt::TopRightCorner);
    m_status->hide();
    connect(m_w.mnuRig_control, &QAction::triggered, this, &RigControl::openDialog);
    connect(&m_entry, &EntryForm::contactStarted, this, &RigControl::offerLast);
    // Seeds the digital mode from the last session, so a data mode on the radio can bring it back
    // before the form has shown one.
    const QString lastMode = m_settings.get(Setting::LastMode);
    if (IsDigitalMode(lastMode))
        m_lastDigitalMode = lastMode;
    m_watchdog->setInterval(250);
    connect(m_watchdog, &QTimer::timeout, this, &RigControl::watchRequest);
    apply(RigSettings::read(m_settings));
}

RigControl::~RigControl()
{
    shutdown();
}

// Creates library, watch, worker and thread on first need, and returns at once while a worker
// exists. Disabled rig control therefore never gets here and does not load Hamlib.
void RigControl::ensureThread()
{
    if (m_worker)
        return;
    RigModels::prepareHamlib();
    m_thread = new QThread;
    m_watch = std::make_shared<RigWatch>();
    m_worker = new RigWorker(m_watch);
    m_worker->moveToThread(m_thread);
    // The worker closes the radio as it goes, in its own thread, when the thread ends.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    // A signal may still be queued when control is switched off, so these handlers test m_enabled
    // before they touch the status.
    connect(m_worker, &RigWorker::connected, this, [this](const QString& model) {
        if (m_enabled)
            setStatus(tr("Rig: %1").arg(model), tr("The radio answers."));
    });
    connect(m_worker, &RigWorker::failed, this, [this](const QString& error) {
        // A radio out of reach has no frequency to offer a new contact.
        m_haveReading = false;
        if (m_enabled)
            setStatus(tr("Rig: %1").arg(error),
                      tr("The radio does not answer; it is tried again every few seconds."));
    });
    connect(m_worker, &RigWorker::reading, this, &RigControl::onReading);
    m_thread->setObjectName(QStringLiteral("rig"));
    m_thread->start();
    m_watchdog->start();
}

// Runs every 250 ms in the window's thread, because the worker's own thread is blocked during a
// request. A request is cut once it passes 10000 ms or 65536 bytes, up to about one tick late.
void RigControl::watchRequest()
{
    if (m_watch && (m_watch->busyMs() > kRequestLimitMs || m_watch->busyBytes() > kRequestBytes))
        m_watch->cut();
}

void RigControl::apply(const RigSettings& settings)
{
    m_enabled = settings.enabled;
    // Drops the reading taken under the previous settings, so a new contact is not offered another
    // radio's frequency.
    m_haveReading = false;
    if (!settings.enabled) {
        // Without a worker there is nothing to close. Stop and start are both queued to the
        // worker's thread, so they run there in the order they were asked for.
        if (m_worker)
            QMetaObject::invokeMethod(m_worker, &RigWorker::stop, Qt::QueuedConnection);
        setStatus(QString(), QString());
        return;
    }
    ensureThread();
    const RigLink link{settings.model, settings.port, settings.speed, settings.pollMs};
    // A local copy for the lambda, which runs in the worker's thread and must not read the member
    // m_worker there.
    RigWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, link] { worker->start(link); }, Qt::QueuedConnection);
    const RigModel* model = RigModels::find(settings.model);
    setStatus(tr("Rig: connecting"), model ? model->caption() : tr("rig model %1").arg(settings.model));
}

// Can be called more than once: after the first call m_thread is null and it returns early. The
// destructor relies on this when the program has already shut the radio down.
void RigControl::shutdown()
{
    // Cleared first, so a reading still in the queue is ignored.
    m_enabled = false;
    m_watchdog->stop();
    if (!m_thread)
        return;
    // A thread held inside the library beyond any cut (a serial port) is left to the process's end,
    // with its worker and the watch.
    m_watch->endThread(m_thread, kCloseWaitMs);
    // Forgotten in either case: endThread() has deleted the thread, or has put it in its own list
    // of threads left running.
    m_thread = nullptr;
    m_worker = nullptr;
}

bool RigControl::threadRunning() const
{
    return m_thread && m_thread->isRunning();
}

// Settings are read only when a dialog is created; one already open is just raised and keeps its
// unsaved edits. m_dialog becomes null when the dialog deletes itself, so the next call builds a
// new one.
void RigControl::openDialog()
{
    if (!m_dialog) {
        m_dialog = new FrmRig(RigSettings::read(m_settings), m_owner);
        m_dialog->setWindowFlag(Qt::Dialog);
        connect(m_dialog, &QDialog::accepted, this, [this] {
            const RigSettings chosen = m_dialog->chosen();
            // Saved before being applied, so the store and the running worker get the same
            // settings.
            chosen.write(m_settings);
            apply(chosen);
        });
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

FrmRig* RigControl::dialog() const
{
    return m_dialog;
}

QString RigControl::statusText() const
{
    return m_status->text();
}

void RigControl::setStatus(const QString& text, const QString& tip)
{
    // The menu bar sizes its corner when the label is shown: shown again, it gets the new text's room.
    m_status->hide();
    m_status->setText(text);
    m_status->setToolTip(tip);
    // Empty text, as set while disabled, leaves the label hidden.
    m_status->setVisible(!text.isEmpty());
}

void RigControl::onReading(qint64 hz, const QString& mode)
{
    if (!m_enabled)
        return;
    m_haveReading = true;
    m_lastHz = hz;
    m_lastMode = mode;
    offerLast();
}

void RigControl::offerLast()
{
    if (!m_enabled || !m_haveReading)
        return;
    // Remembers a digital mode while the form still shows it. With FT8 shown earlier and SSB shown
    // now, a PKTUSB reading offers FT8 again.
    const QString shown = m_w.Combo1->currentText();
    if (IsDigitalMode(shown))
        m_lastDigitalMode = shown;
    m_entry.offerFromRadio(RigFrequencyText(m_lastHz), BandOfFrequency(m_lastHz),
                           FormModeOfHamlib(m_lastMode, shown, m_lastDigitalMode));
}
