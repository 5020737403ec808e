/*
 * Forwards box requests for the Vyk family to the service, and drops them while there is none.
 * Redetection is the one with logic of its own: it chooses which open bridges to probe.
 */
#include "vykfamily.h"

#include "halvodezucommandhelper.h"

#include "bridge/zarnel.h"
#include "settings/globals.h"

VykFamily::VykFamily(HalvoDezuCommandHelper*& service)
    : BoxFamily({"Vyk", BoxTypeVyk, VykPortCount, &checkHalvoDezuV2})
    , m_service(service)
{
}

void VykFamily::requestFirmware(int box)
{
    if (m_service)
        m_service->receiveDezuFirmware(box);
}

void VykFamily::redetect(int box)
{
    if (!m_service || box < 0 || box >= BoxCount)
        return;
    const int own = m_service->boxArray[box].vykHandleIndex;
    for (int bridge = 0; bridge < BridgeHandleCount; ++bridge) {
        const int handle = zr_handleArray[std::size_t(bridge)];
        // A box that already has a bridge is probed on that one alone: with own at 2, bridge 2 is
        // tried. With a negative own, each open bridge is.
        if ((own < 0 || own == bridge) && handle != ZR_NO_HANDLE)
            m_service->checkVyk_usb(handle, box, bridge);
    }
}

void VykFamily::saveProfile(int box, int profile)
{
    if (m_service)
        m_service->setSaveProfile(box, profile);
}

void VykFamily::selectProfile(int box, int profile)
{
    if (m_service)
        m_service->setSelectProfile(box, profile);
}
