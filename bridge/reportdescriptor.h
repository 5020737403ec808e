#pragma once

#include <cstddef>
#include <cstdint>

namespace zarnel {

// The length in bytes of the longest feature report a HID report descriptor
// declares, counting the report id byte (present on the wire as 0 when the
// device numbers no reports). 0 when the descriptor declares no feature
// report or cannot be parsed.
int featureReportLength(const std::uint8_t* descriptor, std::size_t size);

} // namespace zarnel
