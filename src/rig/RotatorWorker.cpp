/*
 * Keeps one rotator open, sends it bearings and follows the antenna until it stands. A bearing
 * waits in m_wanted until a rotator is open; sendTarget() turns it into an azimuth, kept in
 * m_target, and speeds up the polling. poll() drops back to the idle rate once the antenna has
 * arrived or stopped. A failed reading, or an opening that may work later, goes through fail(),
 * which closes the rotator and has m_retry call open() again.
 */
#include "rig/RotatorWorker.h"

#include "rig/RigWatch.h"
#include "rig/RotatorRules.h"

#include <QTimer>

namespace {
/// Within this of the target, or unmoved for kStandingReadings, the antenna stands.
constexpr double kArrivedDegrees = 1.0;
// At kTurningPollMs, four unmoved readings take about a second.
constexpr int kStandingReadings = 4;
} // namespace

RotatorWorker::RotatorWorker(std::shared_ptr<RigWatch> watch, QObject* parent)
    : QObject(parent), m_watch(std::move(watch)), m_poll(new QTimer(this)), m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    connect(m_poll, &QTimer::timeout, this, &RotatorWorker::poll);
    connect(m_retry, &QTimer::timeout, this, &RotatorWorker::open);
}

RotatorWorker::~RotatorWorker()
{
    close();
}

void RotatorWorker::start(const RotatorLink& link)
{
    stop();
    m_link = link;
    open();
}

void RotatorWorker::stop()
{
    m_poll->stop();
    m_retry->stop();
    // Cleared here and not in close(): a bearing asked for while the rotator is lost must outlast
    // the retries, but not a change of rotator.
    m_wanted = NAN;
    close();
}

void RotatorWorker::close()
{
    m_target = NAN;
    if (!m_rotator)
        return;
    m_watch->begin();
    m_rotator.reset();
    m_watch->end();
    m_watch->takeCut();
}

QString RotatorWorker::failure(const QString& libraryError)
{
    if (m_watch->takeCut())
        return tr("the rotator's answer did not end; its port was closed");
    return libraryError;
}

void RotatorWorker::fail(const QString& error)
{
    close();
    m_poll->stop();
    Q_EMIT failed(error);
    m_retry->start(kRetryMs);
}

void RotatorWorker::open()
{
    close();
    RotatorLibrary* library = rotatorLibrary();
    if (!library) {
        Q_EMIT failed(tr("the rotator library could not be loaded"));
        return; // no retry: the module will not appear later
    }
    m_watch->begin();
    RotatorOpening opening = library->open(m_link, *m_watch);
    m_watch->end();
    if (opening.modelUnknown) {
        Q_EMIT failed(opening.error);
        return;
    }
    if (!opening.rotator) {
        fail(failure(opening.error));
        return;
    }
    m_rotator = std::move(opening.rotator);
    m_limits = m_rotator->limits();
    m_last = NAN;
    m_standing = 0;
    Q_EMIT connected(m_rotator->name(), m_limits.minAz, m_limits.maxAz);
    // Read before sending, so that sendTarget() knows where the antenna is and can pick the nearer
    // of two azimuths. A failed reading closes the rotator, hence the tests of m_rotator after it.
    poll();
    if (m_rotator && !std::isnan(m_wanted))
        sendTarget();
    // sendTarget() may have started the faster polling already, which must not be slowed down
    // here.
    if (m_rotator && !m_poll->isActive())
        m_poll->start(kIdlePollMs);
}

void RotatorWorker::turnTo(double bearing)
{
    m_wanted = bearing;
    if (m_rotator)
        sendTarget();
}

void RotatorWorker::sendTarget()
{
    const double bearing = m_wanted;
    // Cleared before the command, so a refused bearing is not sent again after a reopening.
    m_wanted = NAN;
    const std::optional<double> current = std::isnan(m_last) ? std::nullopt : std::optional<double>(m_last);
    const std::optional<double> azimuth = RotatorAzimuth(bearing, m_limits.minAz, m_limits.maxAz, current);
    if (!azimuth) {
        Q_EMIT refused(bearing, QString());
        return;
    }
    m_watch->begin();
    const QString error = m_rotator->turnTo(*azimuth);
    m_watch->end();
    if (!error.isEmpty()) {
        if (m_watch->takeCut()) {
            fail(failure(error));
            return;
        }
        Q_EMIT refused(bearing, error);
        return;
    }
    // The azimuth, not the bearing: positions are read in the rotator's own degrees, where 295 may
    // be -65.
    m_target = *azimuth;
    // Gives the antenna a fresh count of readings in which to start moving.
    m_standing = 0;
    Q_EMIT commanded(bearing, *azimuth);
    m_poll->start(kTurningPollMs);
}

void RotatorWorker::poll()
{
    if (!m_rotator)
        return;
    double azimuth = 0;
    m_watch->begin();
    const QString error = m_rotator->position(azimuth);
    m_watch->end();
    if (!error.isEmpty()) {
        fail(failure(error));
        return;
    }
    const bool moved = std::isnan(m_last) || std::abs(azimuth - m_last) > 0.05;
    m_standing = moved ? 0 : m_standing + 1;
    bool turning = !std::isnan(m_target);
    // For a target of 120, a reading of 119.2 counts as arrived.
    if (turning && (std::abs(azimuth - m_target) <= kArrivedDegrees || m_standing >= kStandingReadings)) {
        // Arrived, or stopped short (at a limit, or turned off by hand): the antenna stands.
        m_target = NAN;
        turning = false;
        m_poll->start(kIdlePollMs);
    }
    const bool changed = moved || !turning;
    m_last = azimuth;
    if (changed || turning)
        Q_EMIT position(azimuth, turning);
}
