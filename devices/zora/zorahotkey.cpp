/*
 * Turns a hot-key command into a choice of boxes and a change to one port's record. boxesOf names
 * the group of boxes; apply edits the HalvoDezuFan it is given and sends nothing itself, so
 * passing the new values on is left to the caller. HK_Key0 has a group of boxes but no branch in
 * apply, which leaves the port as it is.
 */
#include "zorahotkey.h"

#include "halvodezufan.h"

#include <algorithm>

namespace ZoraHotKey {

namespace {

constexpr double BrightnessStep = 0.1;

float stepped(float value, double step)
{
    // The clamp ends the steps at the limits: 0.95 up gives 1.0, not 1.05, and 0.05 down gives
    // 0.0.
    return std::clamp(float(double(value) + step), 0.0f, 1.0f);
}

void stepBrightness(HalvoDezuFan& f, double step)
{
    if (f.colorMode == CM_RGB) {
        for (int k = 0; k < DezuLedCount; ++k)
            f.bright[k] = stepped(f.bright[k], step);
    } else if (f.colorMode == CM_Single) {
        f.singleBright = stepped(f.singleBright, step);
    }
}

// Light modes of Alt+8 and Alt+9 by the key's value.
constexpr int Key8Modes[] = {LM_SoundControl_1, LM_SoundControl_2, LM_SoundControl_3,
                             LM_Flow,           LM_RGBSpectrum,    LM_Ripple};
constexpr int Key9Modes[] = {LM_Blink, LM_Pulse, LM_Wave, LM_FullLighted, LM_Thermal};

template <std::size_t N>
void pickMode(HalvoDezuFan& f, const int (&modes)[N], int value)
{
    // N comes from the table itself, so a longer table widens the accepted range without a change
    // here; value 6 is past the end of Key8Modes and is ignored.
    if (value >= 0 && value < int(N))
        f.lightMode = modes[value];
}

} // namespace

Boxes boxesOf(int command)
{
    switch (command) {
    case HK_PageUp:
    case HK_PageDown:
        return Boxes::PresentZora;
    case HK_Home:
    case HK_End:
    case HK_Key7:
    case HK_Key8:
    case HK_Key9:
    case HK_Key0:
        return Boxes::Driven;
    default:
        return Boxes::None;
    }
}

void apply(HalvoDezuFan& f, int command, int value)
{
    switch (command) {
    case HK_PageUp:
        stepBrightness(f, BrightnessStep);
        break;
    case HK_PageDown:
        stepBrightness(f, -BrightnessStep);
        break;
    case HK_Home:
        // Speed wraps instead of stopping: one step past LS_Slow lands on LS_Extreme, and HK_End
        // wraps the other way.
        f.lightSpeed = f.lightSpeed + 1 > LS_Slow ? LS_Extreme : f.lightSpeed + 1;
        break;
    case HK_End:
        f.lightSpeed = f.lightSpeed - 1 < LS_Extreme ? LS_Slow : f.lightSpeed - 1;
        break;
    case HK_Key7:
        if (value == 0)
            f.colorMode = CM_RGB;
        else if (value == 1)
            f.colorMode = CM_Single;
        else if (value == 2)
            f.isTurnOffLed = true;
        else if (value == 3)
            f.isTurnOffLed = false;
        break;
    case HK_Key8:
        pickMode(f, Key8Modes, value);
        break;
    case HK_Key9:
        pickMode(f, Key9Modes, value);
        break;
    default:
        break;
    }
}

} // namespace ZoraHotKey
