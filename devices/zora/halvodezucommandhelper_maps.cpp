// The settings and profile maps of the boxes, through the codec.

#include "halvodezucommandhelper.h"

#include "zorasettingscodec.h"

// Passes the service's boxes to the settings codec in both directions. Calls for the whole array
// go straight through; calls for one box check the index first, so a bad one yields an empty map
// or changes nothing.
DeviceSettingsMap HalvoDezuCommandHelper::saveMainSetting() const
{
    return ZoraSettingsCodec::deviceSettings(boxArray);
}

ProfileMap HalvoDezuCommandHelper::saveProfileMap(int box) const
{
    return validBox(box) ? ZoraSettingsCodec::profileOf(boxArray[box]) : ProfileMap();
}

void HalvoDezuCommandHelper::paraseDevice(const DeviceIniTable& table)
{
    ZoraSettingsCodec::applyDeviceTable(boxArray, table);
}

void HalvoDezuCommandHelper::paraseProfile_V2(int box, ProfileMap map)
{
    if (validBox(box))
        ZoraSettingsCodec::applyProfile(boxArray[box], map);
}
