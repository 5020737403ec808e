#pragma once
// The pictures of the Zora port pages, drawn into the program's image folder.

#include <QString>

// Writes every picture under `folder`; false when one could not be written.
bool drawZoraPageImages(const QString& folder);
