#pragma once

#include <QString>

// Draws the main view's and the first-generation page's pictures into the
// folder (with its "Halvo" and "Sync" subfolders); false when one could not
// be written.
bool drawMainViewImages(const QString& folder);
