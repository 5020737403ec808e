/*
 * Lights the headset in one colour with two reports sent in turn over the base class's link: the
 * first carries the colour, the second only its two leading bytes.
 */
#include "talvinheadsetusb.h"

#include "colourbyte.h"
#include "settings/config.h"

namespace {
constexpr int HeadsetInterface = 3;
constexpr int OutputReportFF = 0x02FF;
constexpr int ReportSize = 16;
}

TalvinHeadsetUsb::TalvinHeadsetUsb()
    : ReportLink(Config::talvinHeadsetProductId, HeadsetInterface)
{
}

void TalvinHeadsetUsb::setColor(int red, int green, int blue)
{
    HidLink::Bytes colour(ReportSize, 0);
    colour[0] = 0xFF;
    colour[1] = 0x04;
    colour[4] = colourByte(red);
    colour[5] = colourByte(green);
    colour[6] = colourByte(blue);
    m_link.setReport(OutputReportFF, colour);
    // A fresh array, so no colour bytes carry over.
    HidLink::Bytes apply(ReportSize, 0);
    apply[0] = 0xFF;
    apply[1] = 0x01;
    m_link.setReport(OutputReportFF, apply);
}
