/*
 * Tracks up to two keys of a chord and looks the pair up in a table. Each event first updates the
 * keys and then tests the pair, so a repeated press of a held chord hits again and moves its cycle
 * on.
 */
#include "hotkeychords.h"

namespace {

struct Chord {
    const char* key;
    int command;
    int cycleEnd;   // the last value before the cycle starts again; 0: no cycle
    int cycleStart; // the value after cycleEnd
};

constexpr Chord chords[] = {
    {"Page Up", 0, 0, 0}, {"Page Down", 1, 0, 0}, {"Home", 2, 0, 0}, {"End", 3, 0, 0},
    {"7", 4, 3, 0},       {"8", 5, 5, 0},         {"9", 6, 4, 0},    {"0", 7, 5, 1},
};

constexpr int FirstCycledCommand = 4;

} // namespace

std::optional<HotKeyChords::Hit> HotKeyChords::keyEvent(const QString& name, int flags)
{
    if (flags == FlagAltDown || flags == (FlagAltDown | FlagExtended)) {
        if (m_first.isEmpty())
            m_first = name;
        else if (m_second.isEmpty() && name != m_first)
            m_second = name;
    } else if (flags == FlagUp) {
        m_first.clear();
        m_second.clear();
    } else if (flags > FlagUp) {
        // Releasing 7 while Alt is held (0xA0) drops only the second key, so Alt+8 can follow
        // without a new press of Alt.
        m_second.clear();
    }

    if (m_first != QLatin1String("Alt") && m_first != QLatin1String("Right Alt"))
        return std::nullopt;
    for (const Chord& c : chords) {
        if (m_second != QLatin1String(c.key))
            continue;
        Hit hit;
        hit.command = c.command;
        hit.log = QStringLiteral("Alt + ") + m_second;
        if (c.command >= FirstCycledCommand) {
            int& value = m_values[std::size_t(c.command - FirstCycledCommand)];
            // The value is advanced before it is sent: Alt+7 gives 1, 2, 3, 0, while Alt+0 gives 1
            // to 5 and then 1 again.
            value = value >= c.cycleEnd ? c.cycleStart : value + 1;
            hit.value = value;
        }
        return hit;
    }
    return std::nullopt;
}
