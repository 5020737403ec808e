#pragma once
// The pictures of the Ternal fan pages and the Joinel Zora fitting pages,
// drawn into the program's image folder.

#include <QString>

// Writes every picture under `folder`; false when one could not be written.
bool drawTernalPageImages(const QString& folder);
