#pragma once

#include "platform.h"

namespace zarnel {

// The system's monotonic clock.
class ZARNEL_EXPORT SteadyClock : public Clock
{
public:
    std::uint64_t milliseconds() override;
};

} // namespace zarnel
