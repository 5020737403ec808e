/*
 * Turns a device type number into the geometry a page needs: picture rectangles, LED button
 * corners, a palette hit test and the size of the selection ring. The results come from constant
 * tables and the arguments alone, so the functions share no changing state and can be called in
 * any order. LED placement first asks whether the LED is shown, then either puts it in a straight
 * row or on the circle that the type's Ring describes. Unknown type numbers mostly take the same
 * default branch as type 0.
 */
#include "zoradevicelayouts.h"

#include "settings/types.h"

#include <cmath>

namespace ZoraDeviceLayouts {

namespace {

constexpr int PageWidth = 322;
constexpr int SideHeight = 71;
// Half of the 14 px a button grows when checked, from 20 to 34 or from 17 to 31, which keeps its
// centre in place at those sizes.
constexpr int CheckedShift = 7;

// The index is the type number: typeOf returns it and nameOf reads by it, so reordering the
// entries would change what each name selects.
const char* const names[TypeCount] = {"Halvo Zora", "Frennel Halvo RGB", "KV440 Zora", "MZ31-Q7 Zora",
                                      "N6 Zora",    "Gravik Zora",       "Velu Zora",  "Sorn Zora"};

// The circle's centre is (paletteX - dx + radius, paletteY - dy + radius). Angles run
// counter-clockwise from the right, as in mathematics.
struct Ring {
    int dx, dy, radius;
    // Angle per LED in degrees; a LED without one is hidden.
    double angle[12];
    bool shown[12];
};

// With ledText this reads like a clock face: LED 0 shows "1" at 60 degrees and LED 11 shows "12"
// at the top.
const Ring halvoRing = {14, 14, 88, {60, 30, 0, 330, 300, 270, 240, 210, 180, 150, 120, 90},
                        {true, true, true, true, true, true, true, true, true, true, true, true}};
// LED 3 is shown and its 0 is a real angle; the zeros at even indexes belong to hidden LEDs.
const Ring frennelRing = {22, 22, 96, {0, 60, 0, 0, 0, 300, 0, 240, 0, 180, 0, 120},
                          {false, true, false, true, false, true, false, true, false, true, false, true}};
const Ring mz31Ring = {20, 21, 95, {60, 30, 0, 330, 300, 270, 240, 210, 180, 150, 120, 90},
                       {true, true, true, true, true, true, true, true, true, true, true, true}};
// The angles form groups of three, 20 degrees apart, around 0, 90, 180 and 270.
const Ring n6Ring = {21, 21, 95, {70, 20, 0, 340, 290, 270, 250, 200, 180, 160, 110, 90},
                     {true, true, true, true, true, true, true, true, true, true, true, true}};
// An open arc over the top of the palette, from 200 down to -20 degrees in steps of 20.
const Ring veluArc = {28, 27, 102, {200, 180, 160, 140, 120, 100, 80, 60, 40, 20, 0, -20},
                      {true, true, true, true, true, true, true, true, true, true, true, true}};
// Nine LEDs 40 degrees apart; the last three entries only fill the array.
const Ring sornRing = {14, 14, 88, {90, 50, 10, 330, 290, 250, 210, 170, 130, 0, 0, 0},
                       {true, true, true, true, true, true, true, true, true, false, false, false}};

// Null marks the two types whose LEDs stand in a row, so callers must handle those before using
// the pointer.
const Ring* ringOf(int type)
{
    switch (type) {
    case DFT_FrennelHalvoRGB: return &frennelRing;
    case DFT_MZ31Q7Zora: return &mz31Ring;
    case DFT_N6Zora: return &n6Ring;
    case DFT_VeluZora: return &veluArc;
    case DFT_SornZora: return &sornRing;
    case DFT_KV440Zora:
    case DFT_GravikZora: return nullptr;
    default: return &halvoRing;
    }
}

QRect centredIcon(int width, int height)
{
    return QRect(0, (SideHeight - height) / 2, width, height);
}

} // namespace

QStringList typeNames()
{
    QStringList list;
    for (const char* n : names)
        list << QLatin1String(n);
    return list;
}

// The comparison is exact, including case and spaces.
int typeOf(const QString& name)
{
    for (int t = 0; t < TypeCount; ++t)
        if (name == QLatin1String(names[t]))
            return t;
    return -1;
}

QString nameOf(int type)
{
    return type >= 0 && type < TypeCount ? QLatin1String(names[type]) : QString();
}

Layout layout(int type)
{
    Layout l;
    const QString palette = QStringLiteral("Images/palette.png");
    switch (type) {
    case DFT_FrennelHalvoRGB:
        l.palette = {QRect((PageWidth - 144) / 2, 87, 144, 144), QStringLiteral("Images/KeskDezu/palette.png")};
        l.body = {QRect((PageWidth - 188) / 2, 65, 188, 188), QStringLiteral("Images/KeskDezu/mainBody.png")};
        l.icon = {centredIcon(37, 70), QStringLiteral("Images/KeskDezu/Kesk_Icon.png")};
        // Relative to the 144 px palette rather than the page, giving the corner (49, 54).
        l.logo = {QRect((144 - 45) / 2, (144 - 36) / 2, 45, 36), QStringLiteral("Images/KeskDezu/logo.png")};
        l.brightnessY = 267;
        l.turnOff = {277, 237};
        break;
    case DFT_KV440Zora:
        l.palette = {QRect((PageWidth - 128) / 2, 63, 128, 128), palette};
        l.body = {QRect((PageWidth - 278) / 2, 203, 278, 53), QStringLiteral("Images/TornelDezu/mainBody.png")};
        l.icon = {centredIcon(37, 70), QStringLiteral("Images/TornelDezu/TornelDezu_Icon.png")};
        l.brightnessY = 267;
        l.turnOff = {277, 165};
        l.led = {17, 17};
        l.ledChecked = {31, 31};
        break;
    case DFT_MZ31Q7Zora:
        l.palette = {QRect((PageWidth - 144) / 2, 87, 144, 144), palette};
        l.body = {QRect((PageWidth - 188) / 2, 65, 188, 188), QStringLiteral("Images/KeskDezu/mainBody.png")};
        l.icon = {centredIcon(37, 70), QStringLiteral("Images/VessikDezu/VessikDezu_Icon.png")};
        l.brightnessY = 267;
        l.turnOff = {277, 237};
        l.ledChecked = {30, 30};
        break;
    case DFT_N6Zora:
        l.palette = {QRect((PageWidth - 144) / 2, 97, 144, 144), palette};
        l.body = {QRect((PageWidth - 171) / 2, 84, 171, 171), QStringLiteral("Images/N6Dezu/mainBody.png")};
        l.icon = {centredIcon(37, 70), QStringLiteral("Images/N6Dezu/N6_Icon.png")};
        l.brightnessY = 277;
        l.turnOff = {277, 237};
        l.ledChecked = {30, 30};
        break;
    case DFT_GravikZora:
        l.palette = {QRect((PageWidth - 215) / 2, 120, 215, 90), QStringLiteral("Images/GravikDezu/Gravik_Palette.png")};
        l.body = {QRect((PageWidth - 240) / 2, 80, 240, 146), QStringLiteral("Images/GravikDezu/mainBody.png")};
        l.icon = {centredIcon(32, 15), QStringLiteral("Images/GravikDezu/Gravik_Icon.png")};
        l.brightnessY = 275;
        l.turnOff = {277, 245};
        l.led = {17, 17};
        l.ledChecked = {31, 31};
        break;
    case DFT_VeluZora:
        l.palette = {QRect((PageWidth - 144) / 2, 105, 144, 144), palette};
        l.body = {QRect((PageWidth - 212) / 2, 70, 212, 158), QStringLiteral("Images/VeluDezu/mainBody.png")};
        // Works out to x 10 and y 11, since 37 / 2 is 18 in integer division.
        l.icon = {QRect(37 / 2 - 8, (SideHeight - 49) / 2, 8, 49), QStringLiteral("Images/VeluDezu/VeluIcon.png")};
        l.brightnessY = 267;
        l.turnOff = {277, 237};
        break;
    case DFT_SornZora:
    default:
        // Body, icon and logo stay empty, and the slider, button and LED sizes keep the defaults
        // of Layout.
        l.fan = true;
        l.palette = {QRect(135, 221, 144, 144), palette};
        break;
    }
    return l;
}

bool ledShown(int type, int led)
{
    if (led < 0 || led > 11)
        return false;
    const Ring* ring = ringOf(type);
    // A row type has no Ring and shows all twelve LEDs.
    return !ring || ring->shown[led];
}

QString ledText(int type, int led)
{
    // Only odd LEDs show on this type, so 1, 3 and 11 become "1", "2" and "6".
    return QString::number(type == DFT_FrennelHalvoRGB ? led / 2 + 1 : led + 1);
}

QPoint ledPosition(int type, int led, bool checked, int paletteX, int paletteY)
{
    // This also keeps led within 0 to 11 before it indexes the angle table below.
    if (!ledShown(type, led))
        return QPoint(0, 0);
    const int k = checked ? CheckedShift : 0;
    // The two row types use fixed page coordinates and ignore the palette corner; one runs left to
    // right, the other right to left.
    if (type == DFT_KV440Zora)
        return QPoint(29 + 21 * led - k, 220 - k);
    if (type == DFT_GravikZora)
        return QPoint(266 - 21 * led - k, 218 - k);
    const Ring* ring = ringOf(type);
    const double r = ring->radius;
    const double theta = ring->angle[led] * 3.14159265 / 180;
    // For type 0 with the palette at (135, 221), LED 2 has angle 0 and lands at (88 + 121 + 88 -
    // 12, 207 + 88 - 12) = (285, 283), or (278, 276) when checked.
    const double x = r * std::cos(theta) + (paletteX - ring->dx) + r - 12 - k;
    // The sine is subtracted because y grows downwards on the page.
    const double y = (paletteY - ring->dy) - r * std::sin(theta) + r - 12 - k;
    return QPoint(int(x), int(y));
}

bool insidePalette(int type, int x, int y, int paletteX, int paletteY, const QRect& paletteLabel)
{
    if (type == DFT_GravikZora)
        return paletteX < x && x < paletteX + 215 && paletteY < y && y < paletteY + 90;
    // Half the width serves for both axes, so the label has to be square for the disc to be
    // centred.
    const int r = paletteLabel.width() / 2;
    const double dx = x - (paletteLabel.x() + r);
    const double dy = y - (paletteLabel.y() + r);
    // Truncation widens the disc by just under a pixel: a distance of 72.9 still counts as 72.
    const int d = int(std::sqrt(dx * dx + dy * dy));
    return d <= (type == DFT_KV440Zora ? 64 : 72);
}

int ringSide(int type)
{
    switch (type) {
    case DFT_FrennelHalvoRGB:
    case DFT_MZ31Q7Zora:
    case DFT_N6Zora:
    // 11 px more than the 144 px palette, as 139 is for the 128 px one.
    case DFT_VeluZora: return 155;
    case DFT_KV440Zora: return 139;
    default: return 0;
    }
}

} // namespace ZoraDeviceLayouts
