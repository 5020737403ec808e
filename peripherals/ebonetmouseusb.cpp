/*
 * Spreads the LED colours over feature reports sent one after another through the inherited link;
 * a report that fails does not stop the ones after it.
 */
#include "ebonetmouseusb.h"

#include "colourbyte.h"
#include "settings/config.h"

namespace {
constexpr int MouseInterface = 0;
constexpr int FeatureReport0 = 0x0300;
// The LED of each zone 0..6.
constexpr int ZoneLeds[7] = {1, 7, 6, 5, 4, 3, 2};
}

EbonetMouseUsb::EbonetMouseUsb()
    : ReportLink(Config::ebonetMouseProductId, MouseInterface)
{
}

void EbonetMouseUsb::setColors(const int* red, const int* green, const int* blue)
{
    if (!red || !green || !blue || !m_link.isOpen())
        return;
    for (int zone = 0; zone < 7; ++zone) {
        // From zone 1 on the LEDs run backwards: zone 1 shows LED 7, zone 6 LED 2.
        const int led = ZoneLeds[zone];
        m_link.setReport(FeatureReport0, {0xC4, 0x03, 0x04, 0x01, std::uint8_t(zone), colourByte(red[led]),
                                          colourByte(green[led]), colourByte(blue[led])});
    }
    const int base[3] = {red[0], green[0], blue[0]};
    // An LED 0 of 300, 20, -5 goes out as channels 255, 20 and 0.
    for (int channel = 0; channel < 3; ++channel)
        m_link.setReport(FeatureReport0,
                         {0xC4, 0x03, 0x01, std::uint8_t(channel), colourByte(base[channel]), 0x00, 0x00, 0x00});
}
