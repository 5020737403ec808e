#pragma once
// One Zora-family controller box: a Zora controller on USB HID (five ports) or
// a Vyk controller behind the bridge (ports 0 to 2).

#include "halvodezufan.h"

#include "settings/types.h"

struct hid_device_;
typedef struct hid_device_ hid_device;

struct HalvoDezuBox {
    hid_device* handle = nullptr;       // the service's own handle of a Zora controller
    bool connected = false;             // the handshake on that handle succeeded
    int savedProfile = 1;               // "Profile" in Device.ini
    int selectedProfile = 1;            // profile last selected
    HalvoDezuFan rainbowFan[DezuPortCount];
    // Monitor flags of the three first-generation fan blocks ("HalvoMonitor").
    bool halvoMonitor[3] = {true, true, true};
    int boxType = BoxTypeNone;
    int vykHandleIndex = -1;            // bridge handle that reaches a Vyk box
};
