#pragma once

#include <QString>

#include <array>
#include <atomic>

// One sixteen-character presence text of a controller family: character i
// stands for box index i, "0" absent, "1" present (the bridge map counts on to
// "2" and higher). Single characters are read and written atomically, so the
// first-generation worker thread and the graphical thread may both write.
class PresenceMap
{
public:
    static constexpr int Size = 16;

    PresenceMap();

    QString text() const;
    QChar at(int box) const;
    // Writes one character; a box outside 0..15 is ignored with a log line.
    void set(int box, QChar c);
    // True for any character other than "0".
    bool isPresent(int box) const;
    void reset();

private:
    std::array<std::atomic<char>, Size> m_chars;
};
