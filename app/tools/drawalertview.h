#pragma once

#include <QString>

// Draws the fan-stop alert panel's picture (warn_background.png, 428 x 248)
// into the folder; false when it could not be written.
bool drawAlertViewImages(const QString& folder);
