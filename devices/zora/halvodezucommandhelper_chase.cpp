// Shooting Star, Black Hole and Twinkle: the service's side of the chase.
// ZoraChase walks the lists; the service gives it the ports of its records
// and the peripheral links, and rebuilds the lists whenever a port's light
// mode is applied.

#include "halvodezucommandhelper.h"

#include "zoraports.h"
#include "peripherals/peripherallinks.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

// Lends the service's boxes and peripheral links to the chase engine. Each slot builds a ChaseLink
// on the stack around the service, and the chase object calls back through it for port snapshots
// and output while that one call runs, so the link keeps no state of its own. The selected box is
// read afresh on each call, and the lists the steps work on come from the rebuild.
struct HalvoDezuCommandHelper::ChaseLink : ZoraChaseDevices {
    HalvoDezuCommandHelper& s;
    explicit ChaseLink(HalvoDezuCommandHelper& service)
        : s(service)
    {
    }

    ChasePort port(int box, int port) override
    {
        ChasePort p;
        // A bad index gives back the default ChasePort, so boxArray is not read out of range.
        if (!ZoraPorts::validBoxPort(box, port))
            return p;
        HalvoDezuFan& f = s.boxArray[box].rainbowFan[port];
        p.connected = s.boxArray[box].connected;
        // The effective mode, not the stored lightMode: the two can differ, for example on a port
        // set to LM_CopyColor.
        p.lightMode = s.effectiveLightMode(box, port);
        p.fanType = f.fanType;
        p.colorMode = f.colorMode;
        p.rColor = f.rColor;
        p.gColor = f.gColor;
        p.bColor = f.bColor;
        p.singleR = f.singleR;
        p.singleG = f.singleG;
        p.singleB = f.singleB;
        p.outR = f.outR;
        p.outG = f.outG;
        p.outB = f.outB;
        return p;
    }
    void sendPort(int box, int port) override { s.sendPortOutput(box, port); }
    void turnOffPort(int box, int port) override { emit s.ThreadPulseThreadTurnOff(box, port); }
    void sendPowerSupply(const int* red, const int* green, const int* blue, const float* brightness) override
    {
        // The peripheral links are optional. Without them the frame is dropped and the chase on
        // the Zora ports goes on.
        if (s.m_peripherals)
            s.m_peripherals->vendraSendLedFrame(0, red, green, blue, brightness);
    }
    void sendKeyboard(const int* red, const int* green, const int* blue) override
    {
        if (s.m_peripherals)
            s.m_peripherals->q5SendGradient(red, green, blue);
    }
    void sendHeadset(int red, int green, int blue) override
    {
        if (s.m_peripherals)
            s.m_peripherals->talvinSetColor(red, green, blue);
    }
};

void HalvoDezuCommandHelper::resetShootingStart()
{
    ZoraChase::Peripherals taken;
    taken.powerSupply = MainSettings::isSyncVendra;     // its link fails quietly when absent
    // A device joins the chase only when it is connected and its sync setting is on; either one
    // alone leaves it out.
    taken.keyboard = ::isQ5Connect && MainSettings::isSyncQ5;
    taken.headset = ::isTalvinConnect && MainSettings::isSyncTalvin;
    taken.ebonetMouse = ::isEbonetConnect && MainSettings::isSyncEbonet;
    taken.mordalMouse = ::isMordalConnect && MainSettings::isSyncMordal;
    taken.mousePad = ::isMousePadConnect && MainSettings::isSyncMousePad;
    ChaseLink link(*this);
    // refreshFanLed ends here for each port, so refreshing many ports rebuilds the lists once per
    // port.
    chase.rebuild(link, SelectBoxIndex, taken);
}

void HalvoDezuCommandHelper::sendMeteor()
{
    ChaseLink link(*this);
    chase.tick(link, SelectBoxIndex);
}

void HalvoDezuCommandHelper::softwareShootingStart()
{
    ChaseLink link(*this);
    chase.chaseStep(link, SelectBoxIndex);
}

void HalvoDezuCommandHelper::softwareTwinkle()
{
    ChaseLink link(*this);
    chase.twinkleStep(link, SelectBoxIndex);
}
