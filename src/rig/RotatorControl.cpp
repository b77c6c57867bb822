/*
 * Joins the window's menu, keys and status label to a rotator worker on a second thread. The first
 * apply() with control enabled creates the thread, the worker and the watch. After that, commands
 * go out as queued calls on the worker and results come back as queued signals, so m_current,
 * m_target and the label are touched on the window's thread alone. Disabling only stops the
 * worker; shutdown() ends the thread. Meanwhile m_watchdog times the running request and cuts one
 * that exceeds its limit.
 */
#include "rig/RotatorControl.h"

#include "geo/LocatorPanel.h"
#include "rig/FrmRotator.h"
#include "rig/RigWatch.h"
#include "rig/RotatorLibrary.h"
#include "rig/RotatorWorker.h"

#include <QAction>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QThread>
#include <QTimer>

namespace {

// 360 is shown as 0°, -65 as 295°.
QString degrees(double azimuth)
{
    return QString::number(ShownAzimuth(azimuth)) + QChar(0x00B0);
}

} // namespace

RotatorControl::RotatorControl(const Widgets& widgets, SettingsStore& settings, LocatorPanel& locator,
                               QWidget* window)
    : QObject(nullptr), m_w(widgets), m_settings(settings), m_locator(locator), m_owner(window),
      m_status(new QLabel(widgets.Label16->parentWidget())), m_watchdog(new QTimer(this))
{
    // Under the bearing, in its column: the line of the form's notes ends before it.
    const QRect bearing = m_w.Label16->geometry();
    m_status->setObjectName(QStringLiteral("labAntenna"));
    m_status->setGeometry(bearing.x(), bearing.bottom() + 1, bearing.width(), 15);
    m_status->setTextFormat(Qt::PlainText);
    m_status->hide();

    m_dialogAction = new QAction(tr("R&otator control..."), m_w.mnuOption);
    m_dialogAction->setObjectName(QStringLiteral("mnuRotator_control"));
    m_bearingAction = new QAction(tr("Antenna &to the bearing"), m_w.mnuOption);
    m_bearingAction->setObjectName(QStringLiteral("mnuRotator_bearing"));
    m_bearingAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    m_longPathAction = new QAction(tr("Antenna to the long pat&h"), m_w.mnuOption);
    m_longPathAction->setObjectName(QStringLiteral("mnuRotator_long_path"));
    m_longPathAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    const QList<QAction*> actions = m_w.mnuOption->actions();
    const qsizetype rig = actions.indexOf(m_w.mnuRig_control);
    // With no rig entry in the menu, or nothing after it, `before` is null and insertActions()
    // appends. With the rig entry at index 4 of 6, the new ones go in front of index 5.
    QAction* before = rig >= 0 && rig + 1 < actions.size() ? actions[rig + 1] : nullptr;
    m_w.mnuOption->insertActions(before, {m_dialogAction, m_bearingAction, m_longPathAction});
    // The keys work wherever the focus is in the window, the menu closed.
    window->addAction(m_bearingAction);
    window->addAction(m_longPathAction);
    connect(m_dialogAction, &QAction::triggered, this, &RotatorControl::openDialog);
    connect(m_bearingAction, &QAction::triggered, this, &RotatorControl::turnToBearing);
    connect(m_longPathAction, &QAction::triggered, this, &RotatorControl::turnToLongPath);
    // A bearing asked for turns the antenna whenever control is enabled; a computed one, below,
    // also needs `follow`.
    connect(&m_locator, &LocatorPanel::trackingAsked, this, [this](int b) {
        if (m_current.enabled)
            turnTo(b);
    });
    connect(&m_locator, &LocatorPanel::bearingComputed, this, [this](int b) {
        if (m_current.enabled && m_current.follow)
            turnTo(b);
    });
    // Checked every 250 ms, so a request is cut between 10 and about 10.25 seconds after it began.
    m_watchdog->setInterval(250);
    connect(m_watchdog, &QTimer::timeout, this, &RotatorControl::watchRequest);
    // Comes last: with control enabled it starts m_watchdog and writes to the label, which must
    // both exist by then.
    apply(RotatorSettings::read(m_settings));
}

RotatorControl::~RotatorControl()
{
    shutdown();
}

void RotatorControl::ensureThread()
{
    if (m_worker)
        return;
    RotatorModels::all(); // loads the library on the window's thread (it sets the numeric locale)
    // No parent: endThread() may leave the thread running, and destroying a running QThread as a
    // child of this object would abort the program.
    m_thread = new QThread;
    m_watch = std::make_shared<RigWatch>();
    m_worker = new RotatorWorker(m_watch);
    m_worker->moveToThread(m_thread);
    // finished() comes from the ending thread, which still handles deferred deletes, so the
    // worker's destructor closes the rotator there and not on the window's thread.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &RotatorWorker::connected, this,
            [this](const QString& model, double minAz, double maxAz) {
                m_minAz = minAz;
                m_maxAz = maxAz;
                // A signal queued before control was disabled can still arrive after it; this
                // test, repeated below, keeps it from bringing the status back.
                if (m_current.enabled)
                    setStatus(tr("rotator"),
                              tr("%1 answers; it turns from %2° to %3°.").arg(model).arg(minAz).arg(maxAz));
            });
    connect(m_worker, &RotatorWorker::failed, this, [this](const QString& error) {
        if (m_current.enabled)
            setStatus(tr("rotator lost"),
                      tr("The rotator does not answer (%1); it is tried again every few seconds.").arg(error),
                      true);
    });
    connect(m_worker, &RotatorWorker::commanded, this,
            [this](double bearing, double) { Q_EMIT commanded(int(bearing)); });
    connect(m_worker, &RotatorWorker::refused, this, [this](double bearing, const QString& error) {
        if (!m_current.enabled)
            return;
        m_target = 0;
        if (error.isEmpty())
            setStatus(tr("%1 out of reach").arg(degrees(bearing)),
                      tr("The rotator turns from %1° to %2°: it cannot point at %3.")
                          .arg(m_minAz)
                          .arg(m_maxAz)
                          .arg(degrees(bearing)),
                      true);
        else
            setStatus(tr("rotator refused"), tr("The rotator refused %1: %2").arg(degrees(bearing), error),
                      true);
    });
    connect(m_worker, &RotatorWorker::position, this, [this](double azimuth, bool turning) {
        if (!m_current.enabled)
            return;
        // The worker tells whether the antenna turns, m_target where to: at 10 on the way to 120
        // the label reads ant. 10°→120°.
        if (turning && m_target != 0)
            setStatus(
                tr("ant. %1\u2192%2").arg(degrees(azimuth), degrees(m_target)),
                tr("The antenna turns to %1; it points at %2.").arg(degrees(m_target), degrees(azimuth)));
        else {
            m_target = 0;
            setStatus(tr("ant. %1").arg(degrees(azimuth)),
                      tr("The antenna points at %1.").arg(degrees(azimuth)));
        }
    });
    m_thread->setObjectName(QStringLiteral("rotator"));
    m_thread->start();
    m_watchdog->start();
}

void RotatorControl::watchRequest()
{
    // busyMs() stays over the limit until the request ends, so the cut is repeated at each tick.
    if (m_watch && m_watch->busyMs() > kRequestLimitMs)
        m_watch->cut();
}

void RotatorControl::apply(const RotatorSettings& settings)
{
    m_current = settings;
    m_target = 0;
    if (!settings.enabled) {
        if (m_worker)
            QMetaObject::invokeMethod(m_worker, &RotatorWorker::stop, Qt::QueuedConnection);
        setStatus(QString(), QString());
        return;
    }
    ensureThread();
    // Copied into the call: by the time the worker's thread runs it, `settings` may be gone.
    const RotatorLink link{settings.model, settings.port, settings.speed};
    // A local pointer, so that the lambda does not read members of this object from the other
    // thread.
    RotatorWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, link] { worker->start(link); }, Qt::QueuedConnection);
    const RigModel* model = RotatorModels::find(settings.model);
    setStatus(tr("rotator..."), model ? model->caption() : tr("rotator model %1").arg(settings.model));
}

void RotatorControl::turnTo(int bearing)
{
    // Before any distance was computed there is no bearing to turn to.
    if (!m_current.enabled || !m_worker || bearing <= 0)
        return;
    m_target = bearing;
    RotatorWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, bearing] { worker->turnTo(bearing); }, Qt::QueuedConnection);
}

void RotatorControl::turnToBearing()
{
    turnTo(int(m_locator.trackAzimuth()));
}

void RotatorControl::turnToLongPath()
{
    // Tested before the conversion: LongPathBearing(0) gives 180, which turnTo() would take for a
    // real bearing.
    const int bearing = int(m_locator.trackAzimuth());
    if (bearing > 0)
        turnTo(LongPathBearing(bearing));
}

void RotatorControl::shutdown()
{
    // Positions and errors still in the queue no longer reach the label, and turnTo() does nothing
    // from here on.
    m_current.enabled = false;
    m_watchdog->stop();
    if (!m_thread)
        return;
    // A thread held inside the library beyond any cut (a serial port) is left to the process's end,
    // with its worker and the watch.
    m_watch->endThread(m_thread, kCloseWaitMs);
    // Deleted or left running, the thread is no longer this object's to use. The null also makes a
    // second call, as from the destructor, return early.
    m_thread = nullptr;
    m_worker = nullptr;
}

bool RotatorControl::threadRunning() const
{
    return m_thread && m_thread->isRunning();
}

void RotatorControl::openDialog()
{
    // A QPointer turns null when the owner window deletes the dialog; a new one is then made from
    // the stored settings.
    if (!m_dialog) {
        m_dialog = new FrmRotator(RotatorSettings::read(m_settings), m_owner);
        m_dialog->setWindowFlag(Qt::Dialog);
        connect(m_dialog, &QDialog::accepted, this, [this] {
            const RotatorSettings chosen = m_dialog->chosen();
            chosen.write(m_settings);
            apply(chosen);
        });
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

FrmRotator* RotatorControl::dialog() const
{
    return m_dialog;
}

QString RotatorControl::statusText() const
{
    return m_status->text();
}

QString RotatorControl::statusTip() const
{
    return m_status->toolTip();
}

void RotatorControl::setStatus(const QString& text, const QString& tip, bool alarm)
{
    m_status->setText(text);
    m_status->setToolTip(tip);
    // An empty sheet takes away the red of an earlier alarm.
    m_status->setStyleSheet(alarm ? QStringLiteral("color: rgb(192, 0, 0);") : QString());
    m_status->setVisible(!text.isEmpty());
}
