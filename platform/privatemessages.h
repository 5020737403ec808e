#pragma once
// The private messages another process (a second start, the tray, a tool of
// the user's) sends to the running copy: "<message> <wParam> <lParam>". This
// unit reads a message into what it asks for, with every value checked
// before it indexes anything; the main window carries it out.

#include <QString>

#include <array>

namespace PrivateMessages {

constexpr int LedCount = 12;
using LedMask = std::array<bool, LedCount>;

enum class Action {
    NotConsumed,    // not one of ours: the message takes its normal course
    Nothing,        // consumed, nothing to do
    Refused,        // consumed, a value out of range: nothing is done
    HideWindow,     // 0x0010
    ShowView,       // 0x8101, non-zero
    HideView,       // 0x8101, zero
    SetAutoUpdate,  // flag
    SetOpenPassword,// flag
    SetPassword,    // flag (lock on) and text (the PIN)
    CloseWindow,
    ChangeBox,      // value: box
    SelectProfile,  // value: profile number 1..5
    SetBrightness,  // port, value 0..10
    SetLeds,        // port, leds
    ChangeLightMode,// port, value 0..28
    ChangeColorMode,// port, value 0..2
    StepLightSpeed, // port, flag: faster (right) or slower (left)
    ChangeLightSpeed,// port, value 0..3
    SoftwareSync,   // flag
};

struct Request {
    Action action = Action::NotConsumed;
    int port = -1;
    int value = 0;
    bool flag = false;
    QString text;
    LedMask leds{};
    QString log;    // the line the message logs besides its number, if any
};

Request read(int message, qint64 wParam, qint64 lParam);

// The PIN text of a value 0..9999: a value below 1000 gets one "0" in
// front (0 -> "00", 123 -> "0123").
QString pinText(int value);
// LED i is on when character i of the value's twelve leading base-2 digits
// (zero-filled in front) is "1": LED 0 follows bit 11 of a value below 4096.
LedMask ledMask(int value);

} // namespace PrivateMessages
