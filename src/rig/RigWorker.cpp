/*
 * Runs one radio through a cycle of opening, polling and retrying, driven by two timers. open()
 * takes a first reading at once, then m_poll repeats poll(). A failed reading, or an opening that
 * may work later, goes through fail(), which closes the radio and starts the single-shot m_retry
 * that leads back to open(). Each library call sits between begin() and end() on the watch, so
 * another thread can time it and cut it.
 */
#include "rig/RigWorker.h"

#include "rig/RigWatch.h"

#include <QTimer>

RigWorker::RigWorker(std::shared_ptr<RigWatch> watch, QObject* parent)
    : QObject(parent), m_watch(std::move(watch)), m_poll(new QTimer(this)), m_retry(new QTimer(this))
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
    if (!m_rig)
        return;
    // Closing talks to the radio too (rigctld is told goodbye), and may be cut like any request.
    m_watch->begin();
    m_rig.reset();
    m_watch->end();
    // A cut while closing is no failure to report; left set, the mark would be blamed for the next
    // request's error.
    m_watch->takeCut();
}

QString RigWorker::failure(const QString& libraryError)
{
    if (m_watch->takeCut())
        return tr("the radio's answer did not end; its port was closed");
    return libraryError;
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
        Q_EMIT failed(tr("the rig library could not be loaded"));
        return; // no retry: the module will not appear later
    }
    m_watch->begin();
    RigOpening opening = library->open(m_link, *m_watch);
    m_watch->end();
    if (opening.modelUnknown) {
        m_poll->stop();
        Q_EMIT failed(opening.error);
        return; // no retry: the model will not appear later
    }
    if (!opening.rig) {
        // failure() runs first, as an argument: fail() closes the radio, and close() clears the
        // mark of the cut.
        fail(failure(opening.error));
        return;
    }
    m_rig = std::move(opening.rig);
    m_lastHz = -1;
    m_lastMode.clear();
    Q_EMIT connected(m_rig->name());
    poll();
    // The first poll may have failed and closed the radio; then only the retry timer may run.
    if (m_rig)
        m_poll->start(m_link.pollMs);
}

void RigWorker::poll()
{
    if (!m_rig)
        return;
    m_watch->begin();
    const RigReading r = m_rig->read();
    m_watch->end();
    if (!r.error.isEmpty()) {
        fail(failure(r.error));
        return;
    }
    if (r.hz == m_lastHz && r.mode == m_lastMode)
        return;
    m_lastHz = r.hz;
    m_lastMode = r.mode;
    Q_EMIT reading(r.hz, r.mode);
}
