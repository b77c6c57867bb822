/*
 * Keeps one radio open and reads it on a timer, passing on changes by signal. A failed open or
 * read goes through fail, which closes the radio and arms the single-shot retry that leads back to
 * open; a missing library or unknown model ends the cycle until start is called again.
 */
#include "rig/RigWorker.h"

#include <QTimer>

RigWorker::RigWorker(QObject* parent) : QObject(parent), m_poll(new QTimer(this)), m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    connect(m_poll, &QTimer::timeout, this, &RigWorker::poll);
    connect(m_retry, &QTimer::timeout, this, &RigWorker::open);
}

RigWorker::~RigWorker()
{
    close();
}

void RigWorker::start(const RigLink& link)
{
    stop();
    m_link = link;
    open();
}

void RigWorker::stop()
{
    m_poll->stop();
    m_retry->stop();
    close();
}

void RigWorker::close()
{
    m_rig.reset();
}

void RigWorker::fail(const QString& error)
{
    close();
    m_poll->stop();
    Q_EMIT failed(error);
    m_retry->start(kRetryMs);
}

void RigWorker::open()
{
    close();
    RigLibrary* library = rigLibrary();
    if (!library) {
        m_poll->stop();
        Q_EMIT failed(QStringLiteral("the rig library could not be loaded"));
        return; // no retry: the module will not appear later
    }
    RigOpening opening = library->open(m_link);
    if (opening.modelUnknown) {
        m_poll->stop();
        Q_EMIT failed(opening.error);
        return; // no retry: the model will not appear later
    }
    if (!opening.rig) {
        fail(opening.error);
        return;
    }
    m_rig = std::move(opening.rig);
    // Forgetting the last reading makes the first good poll after each open emit, even if the
    // radio has not moved.
    m_lastHz = -1;
    m_lastMode.clear();
    Q_EMIT connected(m_rig->name());
    poll();
    // The poll may have failed and closed the radio; the retry timer is then in charge.
    if (m_rig)
        m_poll->start(m_link.pollMs);
}

void RigWorker::poll()
{
    if (!m_rig)
        return;
    const RigReading r = m_rig->read();
    if (!r.error.isEmpty()) {
        fail(r.error);
        return;
    }
    if (r.hz == m_lastHz && r.mode == m_lastMode)
        return;
    m_lastHz = r.hz;
    m_lastMode = r.mode;
    Q_EMIT reading(r.hz, r.mode);
}
