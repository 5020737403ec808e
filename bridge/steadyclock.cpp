/*
 * Gives steady_clock's count in whole milliseconds; only differences between readings mean
 * anything.
 */
#include "steadyclock.h"

#include <chrono>

namespace zarnel {

std::uint64_t SteadyClock::milliseconds()
{
    using namespace std::chrono;
    return std::uint64_t(duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace zarnel
