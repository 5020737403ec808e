/*
 * Keeps one character per box in separate atomics, with relaxed ordering because no other data is
 * published through them.
 */
#include "presencemap.h"

#include "logcategories.h"

PresenceMap::PresenceMap()
{
    reset();
}

QString PresenceMap::text() const
{
    // Each character is loaded on its own, so a concurrent write may leave the text mixing older
    // and newer states.
    QString s(Size, QLatin1Char('0'));
    for (int i = 0; i < Size; ++i)
        s[i] = QLatin1Char(m_chars[i].load(std::memory_order_relaxed));
    return s;
}

QChar PresenceMap::at(int box) const
{
    if (box < 0 || box >= Size)
        return QLatin1Char('0');
    return QLatin1Char(m_chars[box].load(std::memory_order_relaxed));
}

void PresenceMap::set(int box, QChar c)
{
    if (box < 0 || box >= Size) {
        qCWarning(lcSettings) << "presence map: box index out of range" << box;
        return;
    }
    m_chars[box].store(c.toLatin1(), std::memory_order_relaxed);
}

bool PresenceMap::isPresent(int box) const
{
    // An index out of range counts as absent, since at() returns "0" for it.
    return at(box) != QLatin1Char('0');
}

void PresenceMap::reset()
{
    for (auto& c : m_chars)
        c.store('0', std::memory_order_relaxed);
}
