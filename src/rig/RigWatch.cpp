#include "rig/RigWatch.h"

#include <QList>

namespace {

/// The devices' threads left running at the program's end, still reachable: they are never deleted.
QList<QThread*>& leftThreads()
{
    static auto* const threads = new QList<QThread*>;
    return *threads;
}

} // namespace

RigWatch::RigWatch()
{
    m_clock.start();
}

void RigWatch::begin()
{
    {
        const std::lock_guard lock(m_mutex);
        m_receivedBefore = m_received ? m_received() : -1;
    }
    m_startedMs = m_clock.elapsed();
}

void RigWatch::end()
{
    m_startedMs = -1;
}

qint64 RigWatch::busyBytes()
{
    if (m_startedMs < 0)
        return 0;
    const std::lock_guard lock(m_mutex);
    if (!m_received || m_receivedBefore < 0)
        return 0;
    const qint64 now = m_received();
    return now < 0 ? 0 : now - m_receivedBefore;
}

qint64 RigWatch::busyMs() const
{
    const qint64 started = m_startedMs;
    return started < 0 ? 0 : m_clock.elapsed() - started;
}

void RigWatch::cut()
{
    const std::lock_guard lock(m_mutex);
    if (!m_cut)
        return;
    m_cut();
    m_wasCut = true;
}

void RigWatch::cutForGood()
{
    {
        const std::lock_guard lock(m_mutex);
        m_forGood = true;
    }
    cut();
}

bool RigWatch::takeCut()
{
    return m_wasCut.exchange(false);
}

void RigWatch::attach(std::function<void()> cut, std::function<qint64()> received)
{
    const std::lock_guard lock(m_mutex);
    m_cut = std::move(cut);
    m_received = std::move(received);
    // Attached while opening: the new port has received nothing before this request.
    m_receivedBefore = 0;
    if (m_forGood)
        m_cut();
}

void RigWatch::detach()
{
    const std::lock_guard lock(m_mutex);
    m_cut = nullptr;
    m_received = nullptr;
    m_receivedBefore = -1;
}

bool RigWatch::endThread(QThread* thread, int boundMs)
{
    // Whatever the device's thread waits on ends now, and so does whatever it would start next.
    cutForGood();
    thread->quit();
    QElapsedTimer waited;
    waited.start();
    while (!thread->wait(50)) {
        cut();
        if (waited.elapsed() >= boundMs) {
            leftThreads().append(thread);
            return false;
        }
    }
    delete thread;
    return true;
}
