/*
 * Spreads the LED colours over feature reports by walking two tables of target and LED; a report
 * that fails does not stop the ones after it.
 */
#include "mordalmouseusb.h"

#include "colourbyte.h"
#include "settings/config.h"

namespace {
constexpr int MouseInterface = 0;
constexpr int FeatureReport0 = 0x0300;
// Zone reports in the order they are sent: zone, LED.
constexpr int ZoneLeds[8][2] = {{1, 1}, {3, 2}, {7, 3}, {5, 4}, {0, 9}, {2, 8}, {6, 7}, {4, 6}};
// Group reports: group, LED.
constexpr int GroupLeds[2][2] = {{8, 5}, {9, 0}};
}

MordalMouseUsb::MordalMouseUsb()
    : ReportLink(Config::mordalMouseProductId, MouseInterface)
{
}

void MordalMouseUsb::setColors(const int* red, const int* green, const int* blue)
{
    if (!red || !green || !blue || !m_link.isOpen())
        return;
    for (const auto& z : ZoneLeds) {
        // The LED is the second number of the entry: {0, 9} puts the colour of LED 9 on zone 0.
        const int led = z[1];
        m_link.setReport(FeatureReport0, {0xC4, 0x03, 0x04, 0x01, std::uint8_t(z[0]), colourByte(red[led]),
                                          colourByte(green[led]), colourByte(blue[led])});
    }
    for (const auto& g : GroupLeds) {
        const int led = g[1];
        // A group report has no 0x01 before its number, so a closing zero brings it to eight bytes
        // like the zone reports.
        m_link.setReport(FeatureReport0, {0xC4, 0x03, 0x07, std::uint8_t(g[0]), colourByte(red[led]),
                                          colourByte(green[led]), colourByte(blue[led]), 0x00});
    }
}
