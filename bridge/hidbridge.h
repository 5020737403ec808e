#pragma once

#include "zrdevice.h"

#include <memory>

namespace zarnel {

// The bridge chip's HID interfaces: "zr_hid" followed by N opens the N-th
// matching interface that hidapi lists.
class HidBridge
{
public:
    // The number N of a HID device name, taken modulo 256; 0 for a bad name.
    static int deviceNumber(const char* name);
    static bool matches(const hid_device_info& info);

    static std::shared_ptr<ZR_DEVICE> openHidDevice(const char* name);
};

} // namespace zarnel
