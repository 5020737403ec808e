/*
 * Answers the common questions about a controller family from its traits and guards access to the
 * shared presence map. The traits hold a pointer to that map, so a mark set here shows in the next
 * lookup.
 */
#include "boxfamily.h"

BoxFamily::BoxFamily(const Traits& traits)
    : m_traits(traits)
{
}

QString BoxFamily::name() const
{
    return QString::fromLatin1(m_traits.name);
}

int BoxFamily::boxType() const
{
    return m_traits.boxType;
}

int BoxFamily::portCount() const
{
    return m_traits.portCount;
}

bool BoxFamily::present(int box) const
{
    return m_traits.map && box >= 0 && box < PresenceMap::Size && m_traits.map->at(box) == QLatin1Char('1');
}

bool BoxFamily::countsAtStart() const
{
    return m_traits.countsAtStart;
}

PresenceRules::FamilyMap BoxFamily::presenceMap() const
{
    return {m_traits.map ? m_traits.map->text() : QString(), m_traits.presenceRoles};
}

void BoxFamily::mark(int box, bool present)
{
    // Without a map, or with a number outside it, the mark is silently dropped.
    if (m_traits.map && box >= 0 && box < PresenceMap::Size)
        m_traits.map->set(box, present ? QLatin1Char('1') : QLatin1Char('0'));
}

int BoxFamily::hotPlugBox(const QString&) const
{
    return NoBox;
}
