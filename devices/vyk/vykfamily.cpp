/*
 * Connects the box directory to the Vyk part of the Zora service. It holds a reference to the
 * owner's service pointer, not a copy, so each call sees the pointer's present value and does
 * nothing when it is null.
 */
#include "vykfamily.h"

#include "vykbridgetransport.h"
#include "devices/zora/halvodezucommandhelper.h"

#include "bridge/zarnel.h"
#include "core/hotplugpaths.h"
#include "settings/globals.h"

VykFamily::VykFamily(HalvoDezuCommandHelper*& service)
    // A bridge chip that leaves is noticed by the bridge thread: no check.
    // The bridge boxes are not counted on USB: their map stands for a count.
    : BoxFamily({"Vyk", BoxTypeVyk, VykPortCount, &checkHalvoDezuV2, true, false, false,
                 PresenceRules::Keeps | PresenceRules::Selects})
    , m_service(service)
{
    // The link is installed only here: a service created after this constructor gets none from
    // this class.
    if (m_service)
        m_service->addTransport(std::make_unique<VykBridgeTransport>(*m_service));
}

void VykFamily::requestFirmware(int box)
{
    if (m_service)
        m_service->receiveDezuFirmware(box);
}

int VykFamily::hotPlugBox(const QString& path) const
{
    return HotPlugPaths::isVykController(path) ? AnyBox : NoBox;
}

void VykFamily::showBox(int box)
{
    if (!m_service)
        return;
    m_service->receiveResetViewRequest();
    m_service->setSelectBoxIndex(box);
    m_service->receiveDezuFirmware(box);
}

BoxFamily::Answer VykFamily::redetect(int box)
{
    if (!m_service || box < 0 || box >= BoxCount)
        return Answer::Later;
    // Read once before the loop, so a probe that assigns a bridge does not narrow the rest. With
    // bridges 0 and 1 open, own = 1 probes only bridge 1, and own = -1 probes both.
    const int own = m_service->boxArray[box].vykHandleIndex;
    for (int bridge = 0; bridge < BridgeHandleCount; ++bridge) {
        const int handle = zr_handleArray[std::size_t(bridge)];
        if ((own < 0 || own == bridge) && handle != ZR_NO_HANDLE)
            m_service->checkVyk_usb(handle, box, bridge);
    }
    return Answer::Later;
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
