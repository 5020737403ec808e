/*
 * Sends the frame zone by zone in the calling thread, which a full frame blocks for at least 27
 * ms: nine pauses of 3 ms.
 */
#include "mousepadusb.h"

#include "colourbyte.h"
#include "settings/config.h"

#include <chrono>
#include <thread>

namespace {
constexpr int PadInterface = 0;
constexpr int FeatureReport0 = 0x0300;
constexpr int ZoneCount = 9;
constexpr std::chrono::milliseconds ZonePause(3);
}

MousePadUsb::MousePadUsb()
    : ReportLink(Config::mousePadProductId, PadInterface)
{
}

void MousePadUsb::setColors(const int* red, const int* green, const int* blue)
{
    if (!red || !green || !blue || !m_link.isOpen())
        return;
    for (int zone = 0; zone < ZoneCount; ++zone) {
        m_link.setReport(FeatureReport0, {0xC4, 0x03, 0x01, std::uint8_t(zone), colourByte(red[zone]),
                                          colourByte(green[zone]), colourByte(blue[zone]), 0x00});
        // Pausing after the last zone too keeps the distance to the first report of a following
        // frame.
        std::this_thread::sleep_for(ZonePause);
    }
}
