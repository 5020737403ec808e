#pragma once
// Default lighting of a Zora port: the colour wheel on its twelve LEDs, red as
// its single colour, full brightness, and a light mode the caller picks at
// normal speed with the LEDs on. The wheel lists also serve the mobile
// application's rainbow request.

#include <QString>
#include <QStringList>

class RemoteServices;

namespace DefaultLighting {

// Thirteen texts each: LEDs 0 to 11, then the single colour.
QStringList red();
QStringList green();
QStringList blue();
// Thirteen "1".
QStringList brightness();

// The colour mode a light mode starts with: RGB off (2) for Flow and RGB
// Spectrum, Single (1) for Ripple, RGB (0) for every other value.
int colorModeFor(int lightMode);
constexpr int LightSpeed = 2;   // Normal

// Stores the default colours of the port, then applies the light mode. Box
// and port are passed on as given; the service checks them.
void apply(RemoteServices& services, int box, int port, int lightMode);

} // namespace DefaultLighting
