// The Vyk controllers behind the bridge chips, as the main window sees them:
// the start-up detection after the bridge slots are cleared, the detection of
// a bridge that a presence check newly counts, and the refresh after each
// bridge's probes.

#include "qvhalvorainbow.h"

#include "bridge/zarnel.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

#include <algorithm>

void QvHalvoRainbow::startVykDetection()
{
    // The service's construction may have opened bridges already; their
    // handles are closed before the slots are cleared, or the library would
    // keep the bridges and refuse to open them again.
    for (int& slot : zr_handleArray) {
        if (slot != ZR_NO_HANDLE)
            ZR_Close(slot);
        slot = ZR_NO_HANDLE;
    }
    dezuHelper->getVykHalvoDezu();
}

void QvHalvoRainbow::requestNewBridges(int count)
{
    // A bridge counted for the first time is detected at once; a slot that
    // is already open keeps its bridge.
    if (count > m_bridgeCount) {
        for (int k = 0; k < std::min(count, int(zr_handleArray.size())); ++k) {
            if (zr_handleArray[std::size_t(k)] == ZR_NO_HANDLE) {
                qCInfo(lcApp) << "bridge" << k << "newly counted: detecting its controllers";
                emit sendCheckVykBoxRequest(k);
            }
        }
    }
    m_bridgeCount = count;
}

void QvHalvoRainbow::checkVykConnectSucess()
{
    // The probes of one bridge are done: the box bar and the warnings take
    // the new Vyk map, with the counts of the last check.
    if (m_haveUsbCounts)
        showPresence();
}
