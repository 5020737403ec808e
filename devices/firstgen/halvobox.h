#pragma once
// One first-generation box: its device handle, presence and profile numbers
// and its three fans.

#include "halvofan.h"

#include "settings/types.h"

struct hid_device_;
typedef struct hid_device_ hid_device;

struct HalvoBox {
    static constexpr int FanCount = 3;

    hid_device* handle = nullptr;       // owned; closed when replaced
    bool connected = false;             // the box answered the handshake
    int savedProfile = 1;               // Device.ini "Profile"
    int selectedProfile = 1;            // last saved or selected
    HalvoFan fans[FanCount];
    int boxType = BoxTypeDezu;          // 0 once the box has answered the handshake
};
