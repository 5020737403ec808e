/*
 * Tests incoming values against fixed ranges and logs what falls outside. Indices and profiles
 * give a yes or no that the caller must obey, while speeds come back corrected and can be used at
 * once.
 */
#include "slotinput.h"

#include "settings/logcategories.h"
#include "settings/types.h"

#include <algorithm>

namespace SlotInput {

namespace {

constexpr int FirstProfile = 1;
constexpr int LastProfile = 5;

// The lower bound is 0 for both speed kinds: with a high of 10, 12 becomes 10 and -3 becomes 0.
int clamped(const char* slot, const char* what, int value, int high)
{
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

// The box parameter is called b here so that it does not hide the function box, which runs first
// and logs a bad box itself.
bool boxPort(const char* slot, int b, int port)
{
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

bool profile(const char* slot, int profile)
{
    if (profile >= FirstProfile && profile <= LastProfile)
        return true;
    qCWarning(lcPlus).nospace() << slot << ": profile " << profile << " out of range, refused";
    return false;
}

} // namespace SlotInput
