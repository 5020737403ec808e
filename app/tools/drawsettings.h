#pragma once

#include <QString>

// Draws the PIN pad's pictures into the folder ("blankImage.png" and the
// "keyboard" subfolder); false when one could not be written.
bool drawSettingsImages(const QString& folder);
