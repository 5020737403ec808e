/*
 * Checks slot arguments before they serve as indexes or device values, in two ways. The box, port
 * and profile checks return false and leave it to the caller to drop the call, while the other
 * functions always return a usable value. The slot name is used only in the log line.
 */
#include "slotinput.h"

#include "settings/logcategories.h"
#include "settings/types.h"

#include <algorithm>

namespace SlotInput {

namespace {

constexpr int FirstProfile = 1;
constexpr int LastProfile = 5;

int clamped(const char* slot, const char* what, int value, int high)
{
    // The lower bound is always 0: with a high of 10, -3 becomes 0 and 14 becomes 10, and both are
    // logged.
    const int v = std::clamp(value, 0, high);
    if (v != value)
        qCWarning(lcPlus).nospace() << slot << ": " << what << " " << value << " out of range, using " << v;
    return v;
}

} // namespace

bool box(const char* slot, int box)
{
    if (box >= 0 && box < BoxCount)
        return true;
    qCWarning(lcPlus).nospace() << slot << ": box index " << box << " out of range, dropped";
    return false;
}

bool boxPort(const char* slot, int b, int port)
{
    // The box is tested first, so a call with both values wrong logs only the box.
    if (!box(slot, b))
        return false;
    if (port >= 0 && port < DezuPortCount)
        return true;
    qCWarning(lcPlus).nospace() << slot << ": port " << port << " of box " << b << " out of range, dropped";
    return false;
}

int speedNumber(const char* slot, int number)
{
    return clamped(slot, "fan-speed number", number, MaxSpeedNumber);
}

int speedLevel(const char* slot, int level)
{
    return clamped(slot, "fan-speed level", level, MaxSpeedLevel);
}

int colour(const char* slot, int value)
{
    return clamped(slot, "colour", value, 255);
}

float brightness(const char* slot, float value)
{
    const float v = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN reads as 0
    // NaN compares unequal to everything, so it is logged too, just as 1.7 read as 1 is.
    if (v != value)
        qCWarning(lcPlus).nospace() << slot << ": brightness " << value << " out of range, using " << v;
    return v;
}

int volume(const char* slot, int value)
{
    return clamped(slot, "sound level", value, 100);
}

QString ledMask(const char* slot, const QString& mask)
{
    if (mask.size() != DezuLedCount)
        qCWarning(lcPlus).nospace() << slot << ": LED mask of " << mask.size() << " characters; read as twelve";
    // Starting from all zeros, only the "1" characters need copying: "1x1" gives "101000000000".
    QString out(DezuLedCount, QLatin1Char('0'));
    for (int i = 0; i < DezuLedCount && i < mask.size(); ++i)
        if (mask.at(i) == QLatin1Char('1'))
            out[i] = QLatin1Char('1');
    return out;
}

bool profile(const char* slot, int profile)
{
    if (profile >= FirstProfile && profile <= LastProfile)
        return true;
    qCWarning(lcPlus).nospace() << slot << ": profile " << profile << " out of range, refused";
    return false;
}

} // namespace SlotInput
