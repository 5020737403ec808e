#pragma once
// The eight device types a Zora port can drive and where a page puts its
// palette, device pictures and LED buttons for each of them.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ZoraDeviceLayouts {

constexpr int TypeCount = 8;

// The combo texts in type order (fixed names, not translated).
QStringList typeNames();
// The type of a combo text; -1 for a text that names none.
int typeOf(const QString& name);
// The name of a type; empty outside 0..7.
QString nameOf(int type);

// A picture and where it goes; an empty picture means hidden.
struct Picture {
    QRect rect;
    QString path;
};

struct Layout {
    bool fan = false;          // types 0 and 7: the fan-speed controls show
    Picture palette;           // in page coordinates; its corner is paletteX, paletteY
    Picture body;              // mainBodyLabel
    Picture icon;              // deviceIconLabel, in the side strip
    Picture logo;              // logoLabel, in the palette
    int brightnessY = 397;     // y of slider_Light and its caption
    QPoint turnOff{276, 362};  // btn_turnoff
    QSize led{20, 20};
    QSize ledChecked{34, 34};
};
// The layout of a type 0..7; type 0's for any other value.
Layout layout(int type);

// Whether LED `led` shows on a type, and its text.
bool ledShown(int type, int led);
QString ledText(int type, int led);
// Top-left corner of LED `led` on a type; a checked button lies 7 px further
// up and left. Hidden LEDs keep (0, 0).
QPoint ledPosition(int type, int led, bool checked, int paletteX, int paletteY);

// Whether page point (x, y) lies on the palette of a type: a band for the
// wide palette of type 5, a disc round the palette label's centre otherwise.
bool insidePalette(int type, int x, int y, int paletteX, int paletteY, const QRect& paletteLabel);

// The side of the selection ring round the palette, 0 for the types without one.
int ringSide(int type);

} // namespace ZoraDeviceLayouts
