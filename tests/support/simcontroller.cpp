/*
 * Builds the parts of a simulated controller that do not depend on its family: the product id from
 * base plus box index, the path, and the two query replies as 64-byte reports by default.
 */
#include "simcontroller.h"

#include "settings/config.h"

namespace simusb {

SimController::SimController(int productBase, const char* family, int box, const wchar_t* name, int rpmValue,
                             std::array<int, 3> firmware)
    : HidDevice(Config::makerVendorId, std::uint16_t(productBase + box), 0, pathFor(family, box))
    , firmwareMajor(firmware[0])
    , firmwareMinor(firmware[1])
    , firmwarePatch(firmware[2])
{
    product = name;
    for (auto& r : rpm)
        r = rpmValue;
}

std::string SimController::pathFor(const char* family, int box)
{
    return std::string("sim/") + family + "/" + std::to_string(box);
}

Bytes SimController::speedReply(int port, std::size_t size) const
{
    const int value = port >= 0 && port < MaxPorts ? rpm[std::size_t(port)].load() : 0;
    // Ports go out counted from 1, and 900 rpm (0x0384) leaves as 0x84, 0x03.
    return report({0x33, 0x51, port + 1, 0, 0, value & 0xFF, (value >> 8) & 0xFF}, size);
}

Bytes SimController::firmwareReply() const
{
    return report({0x33, 0x50, firmwareMajor, firmwareMinor, firmwarePatch}, 64);
}

} // namespace simusb
