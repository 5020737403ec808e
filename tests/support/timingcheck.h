#pragma once

// Wall-clock bounds in tests. A bound such as "answers within 500 ms" holds on
// an idle machine but not on a loaded one or under the sanitizers, so it is
// checked only where the test runs as its `_timing` twin (see TIMING in
// tests/CMakeLists.txt), which sets PRISMORA_TIMING_CHECKS. Everything else
// the test asserts is checked in both runs.

#include <QtGlobal>
#include <QtTest>

inline bool timingChecks()
{
    return qEnvironmentVariableIsSet("PRISMORA_TIMING_CHECKS");
}

#define TIMING_VERIFY2(condition, message)      \
    do {                                        \
        if (timingChecks())                     \
            QVERIFY2(condition, message);       \
    } while (false)
