/*
 * Picks the fan fields by command number and turns each into text before inserting it, so no JSON
 * number gets into the object.
 */
#include "halvostatusdata.h"

#include "halvorules.h"

QJsonObject halvoStatusData(int command, const HalvoFan& fan)
{
    QJsonObject data;
    switch (command) {
    case 1:
        data.insert(QStringLiteral("Light"), QStringLiteral("0"));
        break;
    case 2:
        data.insert(QStringLiteral("LightMode"), QString::number(HalvoRules::statusLightMode(fan.lightMode)));
        break;
    case 3:
        data.insert(QStringLiteral("rColor"), QString::number(fan.rColor));
        data.insert(QStringLiteral("gColor"), QString::number(fan.gColor));
        data.insert(QStringLiteral("bColor"), QString::number(fan.bColor));
        // Scaled by 100 and written with at most six significant digits and no trailing zeros: 0.5
        // becomes 50 and 0.125 becomes 12.5.
        data.insert(QStringLiteral("Brightness"), QString::number(double(fan.brightness * 100.0f), 'g', 6));
        break;
    default:
        break;
    }
    return data;
}
