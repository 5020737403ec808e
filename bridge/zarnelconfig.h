#pragma once
// Constants of the bridge library. Plain C++ with no dependencies, so that the
// program's own configuration can take the bridge chip's vendor id from here.

#include <cstddef>
#include <cstdint>

namespace ZarnelConfig {

// USB ids of the bridge chip's HID interface: product 0x0102 on any interface,
// or product 0x0303 on interface 1 only.
constexpr std::uint16_t bridgeVendorId = 0x3A18;
constexpr std::uint16_t bridgeProductId = 0x0102;
constexpr std::uint16_t bridgeComboProductId = 0x0303;
constexpr int bridgeComboInterface = 1;

// Storage drives whose identity holds one of these words belong to the chip.
constexpr const char* genericStorageWord = "GENERIC";
constexpr const char* vendorStorageWords[] = {"ZARNELIC", "ZRBRIDGE"};

// Open HID paths remembered at once.
constexpr std::size_t openPathTableSize = 126;

// Feature reports.
constexpr int reportHeaderSize = 5;           // report id, tag, control, 0, payload length
constexpr int maxFeatureReportLength = 260;   // the payload length is one byte
constexpr int reportBufferSize = 1024;
constexpr std::uint8_t controlMore = 0x20;
constexpr std::uint8_t controlToggle = 0x40;
constexpr std::uint8_t controlBusy = 0xCC;
constexpr std::uint64_t replyLimitMs = 900000;
constexpr int busyPauseMs = 1;                // between two busy reports

// Tag byte from a time-out value.
constexpr std::uint32_t tagTimeoutCap = 600;
constexpr double tagPerTimeoutUnit = 0.2601456815816858;

// Serial-number query.
constexpr std::uint8_t serialCommand = 0x55;
constexpr std::uint8_t serialTag = 0xFF;

// Storage pass-through.
constexpr std::size_t storageSlotCount = 9;
constexpr std::size_t storageNameLength = 99;
constexpr int maxScsiCommandLength = 16;
constexpr int maxSenseLength = 32;
constexpr std::uint32_t maxScsiDataLength = 65536;

} // namespace ZarnelConfig
