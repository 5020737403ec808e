/*
 * Gives all callers one mutex, created on first use, which C++ makes thread-safe.
 */
#include "hidapilock.h"

std::mutex& hidApiLock()
{
    static std::mutex lock;
    return lock;
}
