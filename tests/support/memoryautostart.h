#pragma once
// A start at login kept in memory, for tests and prismora_sim: it writes no
// autostart entry and removes none, and only remembers what it was asked.

#include "platform/autostart.h"

class MemoryAutostart : public Autostart
{
public:
    bool on = false;
    QString program;
    int calls = 0;

    bool apply(bool wanted, const QString& programPath) override
    {
        ++calls;
        on = wanted;
        program = programPath;
        return true;
    }
};
