#pragma once
// Reads the cursor position and one-pixel grabs of the screen through Qt.

#include "desktoppixelsource.h"

class ScreenPixelSource : public DesktopPixelSource
{
public:
    QPoint cursorPos() override;
    QColor pixelAt(const QPoint& position) override;
};
