#pragma once
// The wait before a broker link is tried again. It starts at the base and
// doubles after each link that failed, was refused or ended early, up to the
// cap; once a link has held for `heldMs`, or a message has passed over it,
// the next wait is the base again. Times are read from a monotonic clock the
// caller passes in, in milliseconds.

#include <QtGlobal>

class ReconnectBackoff
{
public:
    ReconnectBackoff(int baseMs, int capMs, int heldMs);

    // The base is at least 1 ms and the cap at least the base.
    void setLimits(int baseMs, int capMs);
    int base() const { return m_base; }
    int cap() const { return m_cap; }

    // The link came up at `nowMs`.
    void linkUp(qint64 nowMs);
    // A message passed, or a new link was asked for: the next wait is the base.
    void reset();
    // The link or the attempt ended at `nowMs`: the wait before the next
    // attempt. The one after it is twice as long, unless the link held.
    int nextDelay(qint64 nowMs);

private:
    int m_base = 1;
    int m_cap = 1;
    int m_held = 0;
    int m_next = 1;
    qint64 m_upSince = -1;   // while a link is up
};
