#pragma once
// The Alt chords of the maker's keyboards. Key events arrive as the key's
// name ("Alt", "Right Alt", "Page Up", "7", ...) and a flag byte: 0x01 an
// extended key, 0x20 Alt held, 0x80 a release. The tracker keeps the first
// and second key of a chord and tells which hot-key command a chord is and
// which value it sends; it never swallows a key.

#include <QString>

#include <array>
#include <optional>

class HotKeyChords
{
public:
    static constexpr int FlagExtended = 0x01;
    static constexpr int FlagAltDown = 0x20;
    static constexpr int FlagUp = 0x80;

    // Commands 0..7: Page Up, Page Down, Home, End, 7, 8, 9, 0.
    struct Hit {
        int command = 0;
        int value = 0;
        QString log;    // "Alt + Page Up", ...
    };

    // One key event; a chord that matches gives its command and value. The
    // cycling values of Alt+7, 8, 9 and 0 advance with each hit.
    std::optional<Hit> keyEvent(const QString& name, int flags);

    QString firstKey() const { return m_first; }
    QString secondKey() const { return m_second; }

private:
    QString m_first;
    QString m_second;
    // The last values sent for Alt+7, Alt+8, Alt+9 and Alt+0.
    std::array<int, 4> m_values{};
};
