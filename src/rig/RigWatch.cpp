#include "rig/RigWatch.h"

RigWatch::RigWatch()
{
    m_clock.start();
}

void RigWatch::begin()
{
    m_startedMs = m_clock.elapsed();
}

void RigWatch::end()
{
    m_startedMs = -1;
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

void RigWatch::attach(std::function<void()> cut)
{
    const std::lock_guard lock(m_mutex);
    m_cut = std::move(cut);
    if (m_forGood)
        m_cut();
}

void RigWatch::detach()
{
    const std::lock_guard lock(m_mutex);
    m_cut = nullptr;
}
