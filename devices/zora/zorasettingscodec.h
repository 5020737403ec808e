#pragma once
// Conversions between the Zora box records and the stored forms of
// Device.ini and the profile files. Short or malformed lists fill what they
// cover; every field they do not cover keeps its value. Values are taken as
// stored: whoever sends them to a controller clamps them.

#include "halvodezubox.h"

#include "settings/types.h"

namespace ZoraSettingsCodec {

// The settings map of the sixteen boxes: a `Device` group for each box
// present in either Zora presence map, and the Main group.
DeviceSettingsMap deviceSettings(const HalvoDezuBox* boxes);
// The five port groups of one box's profile.
ProfileMap profileOf(const HalvoDezuBox& box);
// Applies the settings table: the first sixteen entries to the sixteen
// boxes (profile numbers, monitor flags, port types and names), the rest to
// the Main settings.
void applyDeviceTable(HalvoDezuBox* boxes, const DeviceIniTable& table);
// Applies a profile map to a box's five ports.
void applyProfile(HalvoDezuBox& box, const ProfileMap& map);

} // namespace ZoraSettingsCodec
