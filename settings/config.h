#pragma once
// Build-wide configuration: device ids, network ports, hosts and the built-in
// defaults that stored files rely on. Everything that would otherwise be a
// literal scattered through the code lives here.

#include "bridge/zarnelconfig.h"

#include <cstdint>

namespace Config {

// USB ids.
constexpr std::uint16_t makerVendorId = 0x3A17;        // Zora, Ternal, first generation, power supply
constexpr std::uint16_t bridgeVendorId = ZarnelConfig::bridgeVendorId;  // the bridge chip of the Vyk controllers
constexpr std::uint16_t zoraProductBase = 0x1FA5;      // + box index
constexpr std::uint16_t ternalProductBase = 0x2135;    // + box index
constexpr std::uint16_t halvoProductBase = 0x1F41;     // + box index
constexpr std::uint16_t vendraPsuProductId = 0x2329;

// The maker's peripherals whose lighting follows the fans.
constexpr std::uint16_t peripheralVendorId = makerVendorId;
constexpr std::uint16_t q5KeyboardProductId = 0x3013;    // lighting on interface 1
constexpr std::uint16_t talvinHeadsetProductId = 0x5003; // lighting on interface 3
constexpr std::uint16_t ebonetMouseProductId = 0x1017;   // interface 0
constexpr std::uint16_t mordalMouseProductId = 0x1016;   // interface 0
constexpr std::uint16_t mousePadProductId = 0x9004;      // interface 0
// The power-supply models whose lighting the program drives, as the power
// supply names itself with its dashes left out.
constexpr const char* vendraPsuModelCodes[] = {"VX650G", "VX750G", "VX850G", "VX1000P", "VX1200P"};
// How long a peripheral link waits for an answer.
constexpr int peripheralReadTimeoutMs = 80;

// Network.
constexpr const char* loopbackAddress = "127.0.0.1";
constexpr std::uint16_t companionPort = 5488;          // power-supply companion application
constexpr std::uint16_t mobileServerPort = 5489;       // mobile application
constexpr std::uint16_t mqttPort = 1883;

// Name of the single running copy: the window titles of the main window and
// the main view, and the name of the single-instance channel.
constexpr const char* instanceName = "Prismora";

// Lock PIN that stands in while Device.ini holds none.
constexpr const char* defaultLockPin = "4826";

// Key of the text cipher that protects the stored account password. It must
// stay the same in every build so that stored account files remain readable.
constexpr std::uint64_t cipherKey = 0x5A1C3E7F92B4D608ULL;

} // namespace Config
