#pragma once
// Conversions between the first-generation box records and the stored forms:
// the box groups of Device.ini and the first-generation profile files. Short
// or malformed tables fill what they cover; other fields keep their values.

#include "halvobox.h"

#include "settings/types.h"

namespace HalvoMaps {

// "Device<n>" groups (HalvoMonitor, Profile, BoxType) of the boxes present
// in the first-generation presence map, and the group "Main".
DeviceSettingsMap buildDeviceSettingsMap(const HalvoBox* boxes);
// "Fan0".."Fan2" with the nine profile keys of each fan.
HalvoProfileMap buildProfileMap(const HalvoBox& box);
// Row i of the table into fan i; a text that is not a number counts as 0.
void parseProfile(HalvoBox& box, const HalvoProfileTable& table);
// Box type, both profile numbers and the monitor flags of every box.
void parseDeviceTable(HalvoBox* boxes, const DeviceIniTable& table);

} // namespace HalvoMaps
