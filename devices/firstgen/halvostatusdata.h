#pragma once
// The "Data" member of a first-generation status message for the companion
// application: command 1 the LED switch, 2 the light mode, 3 the colour and
// brightness. Every value is a JSON string.

#include "halvofan.h"

#include <QJsonObject>

// Empty for a command other than 1, 2 or 3.
QJsonObject halvoStatusData(int command, const HalvoFan& fan);
