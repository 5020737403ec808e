/*
 * nextDelay hands out m_next and raises it for the following call, starting over when the link
 * reported by linkUp held long enough.
 */
#include "reconnectbackoff.h"

#include <QtGlobal>

ReconnectBackoff::ReconnectBackoff(int baseMs, int capMs, int heldMs)
    : m_held(qMax(0, heldMs))
{
    setLimits(baseMs, capMs);
}

void ReconnectBackoff::setLimits(int baseMs, int capMs)
{
    m_base = qMax(1, baseMs);
    m_cap = qMax(m_base, capMs);
    m_next = qBound(m_base, m_next, m_cap);
}

void ReconnectBackoff::linkUp(qint64 nowMs)
{
    m_upSince = nowMs;
}

void ReconnectBackoff::reset()
{
    m_next = m_base;
}

int ReconnectBackoff::nextDelay(qint64 nowMs)
{
    if (m_upSince >= 0 && nowMs - m_upSince >= m_held)
        reset();
    m_upSince = -1;
    const int delay = m_next;
    // Comparing with half the cap avoids overflow: with a cap of 60000, 51200 becomes 60000.
    m_next = m_next > m_cap / 2 ? m_cap : m_next * 2;
    return delay;
}
