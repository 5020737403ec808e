#pragma once

#include "settings/types.h"

#include <QList>

// The frames of the demonstration sequence of a DemoEffect value (0 to 8);
// an unknown value gives an empty list.
QList<LedFrame> demoEffectFrames(int effect);
