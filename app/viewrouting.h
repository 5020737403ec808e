#pragma once
// The word table of the page commands: which elements a word reads and what
// becomes of it. Plain functions; the main window turns a route into its
// signal, call or saved option.

#include <QString>
#include <QStringList>

namespace ViewRouting {

enum class Action {
    Ignore,        // unknown word, or a list too short for its word
    LogOnly,
    // Zora, bridge and main-view words.
    DezuSwitchPwm,
    ChangeLight,   // a = light mode, b = colour mode, c = light speed, flag = isTurnOff
    DezuBright,    // list = 13 brightness texts, value = single brightness
    FanSpeedPer,
    FanSpeedNum,
    DezuMonitor,
    SavePin,       // text
    SetLock,       // flag
    SetAutoUpdate, // flag
    ChangeBox,     // a
    SaveProfile,   // a = profile
    SelectProfile, // a = profile
    ChangeLanguage,// a
    ShowInfo,
    DezuFanType,
    SelectLed,     // text
    FanName,       // text
    // First-generation words.
    HalvoSwitchPwm,
    HalvoChangeLight,
    HalvoCopy,
    HalvoSwitchLed,
    HalvoBright,   // value
    HalvoFanSpeed,
    HalvoMonitor,
};

struct Route {
    Action action = Action::Ignore;
    int fan = 0;
    int a = 0;
    int b = 0;
    int c = 0;
    bool flag = false;
    float value = 0.0f;
    QString text;
    QStringList list;
    bool syncRefresh = false;
};

// Element n as a decimal integer; a text that is not one gives 0.
int intAt(const QStringList& list, int n);

Route routeMain(const QStringList& command);
Route routeHalvo(const QStringList& command);

} // namespace ViewRouting
