#pragma once
// Device paths of hot-plug events and the rules that tell a controller or a
// peripheral from its path. A path reads
//   "HID#VID_3A17&PID_1FA5#hidraw3#hidraw"
// ("#"-separated fields; vendor and product ids as four upper-case
// hexadecimal digits each in the second field). All tests are
// case-sensitive.

#include <QString>

#include <cstdint>

namespace HotPlugPaths {

// The peripherals followed on hot-plug, in the order they are tested.
enum class Peripheral { None, VendraPsu, Q5Keyboard, TalvinHeadset, EbonetMouse, MordalMouse, MousePad };

constexpr std::uint16_t q5KeyboardProductId = 0x3013;
constexpr std::uint16_t talvinHeadsetProductId = 0x5003;
constexpr std::uint16_t ebonetMouseProductId = 0x1017;
constexpr std::uint16_t mordalMouseProductId = 0x1016;
// The id the mouse pad's link opens, under the maker's vendor id.
constexpr std::uint16_t mousePadProductId = 0x9004;

// "<bus>#VID_xxxx&PID_yyyy#<instance>#<kind>".
QString devicePath(const QString& bus, std::uint16_t vendorId, std::uint16_t productId, const QString& instance,
                   const QString& kind);
// "VID_xxxx&PID_yyyy".
QString idText(std::uint16_t vendorId, std::uint16_t productId);

// Controller index 0..15 of a Zora controller over HID, or -1.
int dezuControllerIndex(const QString& path);
// Controller index 0..15 of a first-generation controller, or -1.
int halvoControllerIndex(const QString& path);
// The bridge chip of the Vyk controllers.
bool isVykController(const QString& path);
// Controller index 0..15 of a Ternal controller (anywhere in the path), or -1.
int ternalControllerIndex(const QString& path);
// The first peripheral whose ids the path contains.
Peripheral peripheral(const QString& path);

} // namespace HotPlugPaths
