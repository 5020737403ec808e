#pragma once
// Reads and writes the settings file Device.ini and the numbered profile files
// in the per-user data folder. Every call opens the files afresh; nothing is
// cached. Readers substitute defaults for a missing file and never create one.

#include "types.h"

#include <QString>
#include <QStringList>

class IniHelper
{
public:
    // Six keys of every box group "Device0".."Device15", in file order.
    static const QStringList deviceKeys;
    // Eleven keys of the group "Main", in file order.
    static const QStringList mainKeys;
    // Sixteen list-valued keys of a Zora/Ternal profile group, in file order.
    static const QStringList profileKeys;
    // Nine keys of a first-generation profile group, in file order.
    static const QStringList halvoProfileKeys;

    // <user-scope INI folder of organisation "Qv">/HalvoPrismora
    static QString dataFolder();
    static QString deviceIniPath();
    // type 0 and 1 select "HalvoDezu", anything else "Fan".
    static QString halvoTernalProfilePath(int profile, int type);
    static QString halvoProfilePath(int profile);

    static DeviceIniTable defaultDeviceIniTable();
    static DeviceIniTable readDeviceIni();
    // The second argument has no effect; it is kept for callers that pass 0.
    static void writeDeviceIni(DeviceSettingsMap map, int unused = 0);

    static ProfileMap defaultHalvoTernalProfile();
    static ProfileMap readHalvoTernalProfile(int profile, int type);
    static void writeHalvoTernalProfile(ProfileMap map, int profile, int type);

    static HalvoProfileTable defaultHalvoProfile();
    static HalvoProfileTable readHalvoProfile(int profile);
    static void writeHalvoProfile(HalvoProfileMap map, int profile);
};
