#pragma once

#include <hidapi.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace zarnel {

// One open bridge device. The HID interface is closed, and its path given
// free, when the last user of the record lets it go, so an exchange that
// still runs keeps it valid.
struct ZR_DEVICE {
    static constexpr std::uint8_t kindStorage = 4;
    static constexpr std::uint8_t kindHid = 5;

    ZR_DEVICE() = default;
    ZR_DEVICE(const ZR_DEVICE&) = delete;
    ZR_DEVICE& operator=(const ZR_DEVICE&) = delete;
    ~ZR_DEVICE();

    std::uint8_t kind = 0;
    hid_device* device = nullptr;  // HID interface
    int fd = -1;                   // storage drive
    std::string devicePath;        // HID only
    std::atomic<int> featureLength{0};  // learnt on the first exchange
    std::mutex lock;               // serialises the exchanges on this handle
    std::atomic<bool> closed{false};    // the handle was closed: a running exchange stops waiting
};

} // namespace zarnel
