#pragma once
// Types and enumerations shared by every subsystem.

#include <QList>
#include <QMetaType>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// Kind of controller recorded for a box index.
enum BoxType {
    BoxTypeNone = -1,
    BoxTypeHalvo = 0,      // first generation, 3 fans
    BoxTypeDezu = 1,       // Zora over USB HID, 5 ports
    BoxTypeVyk = 2,        // Zora behind the bridge chip, 3 ports
    BoxTypeJoinel = 3,     // Joinel Zora
    BoxTypeTernal = 4,     // Ternal, 5 fans
};

// Light modes of the Zora and Ternal families.
enum LightMode {
    LM_Flow = 0,
    LM_RGBSpectrum = 1,
    LM_Ripple = 2,
    LM_Blink = 3,
    LM_Pulse = 4,
    LM_Wave = 5,
    LM_FullLighted = 6,
    LM_CopyColor = 7,
    LM_SoundControl_1 = 8,
    LM_SoundControl_2 = 9,
    LM_SoundControl_3 = 10,
    LM_Mobile_1 = 11,
    LM_Mobile_2 = 12,
    LM_Mobile_3 = 13,
    LM_Thermal = 14,
    LM_Cross = 15,
    LM_QV = 16,
    LM_ShootingStar = 17,
    LM_BlackHole = 18,
    LM_Aurora = 19,
    LM_Q5RGBSync = 20,
    LM_Twinkle = 21,
    LM_Gaming = 22,
    LM_Weather = 23,
    LM_Firefly = 24,
    LM_Heartbeat = 25,
    LM_Stack = 26,
    LM_Roundabout = 27,
    LM_Swirl = 28,
};

enum ColorMode { CM_RGB = 0, CM_Single = 1, CM_Off = 2 };

// A higher value is slower.
enum LightSpeed { LS_Extreme = 0, LS_Fast = 1, LS_Normal = 2, LS_Slow = 3 };

enum SpeedMode { SM_Custom = 0, SM_Silent = 1, SM_Performance = 2 };

// Device type of a Zora port.
enum DezuFanType {
    DFT_HalvoZora = 0,
    DFT_FrennelHalvoRGB = 1,
    DFT_KV440Zora = 2,
    DFT_MZ31Q7Zora = 3,
    DFT_N6Zora = 4,
    DFT_GravikZora = 5,
    DFT_VeluZora = 6,
    DFT_SornZora = 7,
};

// Light modes of the first-generation family; any other value acts as static.
enum HalvoLightMode { HLM_Static = 0, HLM_ColorCycle = 1, HLM_Blink = 2, HLM_Random = 3, HLM_Music = 7 };

enum WeatherType { WT_Rain = 1, WT_Clear = 2, WT_Thunderstorm = 3, WT_Clouds = 4, WT_Drizzle = 5, WT_Snow = 6 };

// One per demonstration sequence.
enum DemoEffect {
    DE_HelloQV = 0,
    DE_HelloZeviv = 1,
    DE_HelloZUZ = 2,
    DE_HelloZoveze = 3,
    DE_HelloVAZIROZ = 4,
    DE_HelloDedaridu = 5,
    DE_HelloZAV = 6,
    DE_WelcomeToVOV = 7,
    DE_QVNumberOne = 8,
};

// Hot-key chords (Alt or Right Alt with the key).
enum HotKeyCommand {
    HK_PageUp = 0,     // brightness up
    HK_PageDown = 1,   // brightness down
    HK_Home = 2,       // light speed up
    HK_End = 3,        // light speed down
    HK_Key7 = 4,       // colour mode, LEDs on/off (value 0 to 3)
    HK_Key8 = 5,       // light modes, first set (value 0 to 5)
    HK_Key9 = 6,       // light modes, second set (value 0 to 4)
    HK_Key0 = 7,       // profile (value 1 to 5)
};

enum LanguageIndex { Lang_en = 0, Lang_tc = 1, Lang_cn = 2, Lang_de = 3, Lang_fr = 4, Lang_jp = 5, Lang_th = 6 };

constexpr int BoxCount = 16;
constexpr int DezuPortCount = 5;
constexpr int VykPortCount = 3;            // ports 0..2 of a Vyk box behind the bridge
constexpr int DezuLedCount = 12;

// One twelve-LED animation frame; brightness 0 to 100.
struct LedFrame {
    int red[12] = {};
    int green[12] = {};
    int blue[12] = {};
    int brightness[12] = {};
};

// "Fan0".."Fan4" -> key -> list of texts: one Zora or Ternal profile file.
using ProfileMap = QMap<QString, QMap<QString, QStringList>>;
// Group name ("Main", "Device0".."Device15") -> key -> text: the settings file.
using DeviceSettingsMap = QMap<QString, QMap<QString, QString>>;
// 27 entries: 16 box entries of six texts, then the eleven Main texts.
using DeviceIniTable = QVector<QStringList>;
// "Fan0".."Fan2" -> key -> text: one first-generation profile file.
using HalvoProfileMap = QMap<QString, QMap<QString, QString>>;
// Three rows of nine texts, one row per fan.
using HalvoProfileTable = QVector<QStringList>;
// A page or main-view command: a command word followed by texts.
using ViewCommand = QStringList;
// A Ternal command: element 0 points to {command code, box, fan or profile}.
using HalvoXCommand = QList<int*>;

// The default twelve-LED colour wheel.
namespace ColorWheel {
constexpr int red[12] = {0, 0, 0, 0, 127, 255, 255, 255, 255, 255, 127, 0};
constexpr int green[12] = {127, 255, 255, 255, 255, 255, 127, 0, 0, 0, 0, 0};
constexpr int blue[12] = {255, 255, 127, 0, 0, 0, 0, 0, 127, 255, 255, 255};
} // namespace ColorWheel

// One lit element of the peripheral lighting sync order: the answer of a
// controller service to the status request, and an entry of the window the
// scheduler hands back.
struct SyncDevOrderStruct {
    int deviceType = 0;     // 0 a controller
    int subType = 0;        // controller: 0 Zora, 1 Ternal
    int fanType = 0;
    int boxIndex = 0;
    int fanIndex = 0;
    int ledIndex = -1;      // -1: the whole port
    int lightMode[3] = {};  // rings 0 to 2
    int on = 1;             // 0: the element goes dark
};
using SyncDevOrderList = QList<SyncDevOrderStruct>;
Q_DECLARE_METATYPE(SyncDevOrderStruct)
Q_DECLARE_METATYPE(SyncDevOrderList)
