#pragma once
// Where the desktop-colour mode reads the screen: the cursor position and the
// colour of one screen pixel. The screen implementation is
// ScreenPixelSource; tests hand in their own colours.

#include <QColor>
#include <QPoint>

class DesktopPixelSource
{
public:
    virtual ~DesktopPixelSource() = default;

    virtual QPoint cursorPos() = 0;
    // Colour of the pixel at a position of the whole desktop; black where no
    // screen can be read.
    virtual QColor pixelAt(const QPoint& position) = 0;
};
