#pragma once
// Process-wide state shared by the services, the main window and the views.
// Values read from worker or effect threads are atomic.

#include "presencemap.h"

#include <QString>

#include <array>
#include <atomic>

// Last element of the per-user data folder's path.
extern const QString dataFolderName;            // "HalvoPrismora"
extern const QString programVersion;            // "1.1.817"
extern const QString updateCommandType;         // "Qv010"

// Presence maps, one per controller family.
extern PresenceMap checkControllerStr;          // Zora over USB HID
extern PresenceMap checkHalvoDezuV2;            // Vyk controllers behind the bridge
extern PresenceMap checkHalvo;                  // first generation
extern PresenceMap checkHalvoX;                 // Ternal
extern PresenceMap vykJoinelCountStr;           // Joinel Zora, stays all "0"

// The Main group of Device.ini, held in memory.
namespace MainSettings {
extern bool AutoUpdate;
extern int Language;
extern QString Password;
extern bool OpenPassword;
extern bool isAutoRun;
extern bool isSyncVendra;
extern bool isSyncQ5;
extern bool isSyncTalvin;
extern bool isSyncEbonet;
extern bool isSyncMordal;
extern bool isSyncMousePad;
// Puts every value back to its start value.
void resetToDefaults();
} // namespace MainSettings

// Latest audio band levels 0..100, lowest band first.
constexpr int VolumeBandCount = 11;
extern std::array<std::atomic<int>, VolumeBandCount> volumeArr;

// The program folder followed by "/"; prefix of every image and translation path.
extern QString appDirPrefix;

extern std::atomic<int> SelectBoxIndex;         // box shown in the main view
extern std::atomic<int> activeBoxIndex;         // box the main window adds to page commands
extern std::atomic<int> selectedProfileNumber;  // 1..5
extern std::atomic<int> computerVolumeValue;    // 0..100, -1 after a failed read
extern std::atomic<int> preComputerVolumeValue;
extern std::atomic<int> mobileVolumeValue;
extern std::atomic<int> preMobileVolumeValue;
extern std::atomic<int> powerType;              // 0 none, 1 "VoRivaz", 2 "DeZuroz_12OZE"
extern const int effectTimerInterval;           // 30 ms

// Presence of the peripherals whose lighting follows the fans; written by the
// peripheral links and the hot-plug handling.
extern std::atomic<bool> isVendraConnect;       // power supply
extern std::atomic<bool> isQ5Connect;           // keyboard
extern std::atomic<bool> isTalvinConnect;       // headset
extern std::atomic<bool> isEbonetConnect;       // Ebonet mouse
extern std::atomic<bool> isMordalConnect;       // Mordal mouse
extern std::atomic<bool> isMousePadConnect;     // mouse pad

// Bridge-library handle of each bridge 0..3 ("zr_hid" + (k + 1)); -1 while
// that bridge is not open. A Vyk box reaches its bridge through the slot named
// by its vykHandleIndex.
constexpr int BridgeHandleCount = 4;
extern std::array<int, BridgeHandleCount> zr_handleArray;

// Voice-assistant account of the last successful login; 0 = nobody.
extern int m_id;
extern int fan_id;
extern QString UUIDStr;                         // installation identifier
