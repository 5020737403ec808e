/*
 * Releases a HID record, closing the interface before freeing its path.
 */
#include "zrdevice.h"

#include "openpathtable.h"

namespace zarnel {

ZR_DEVICE::~ZR_DEVICE()
{
    if (!device)
        return;
    hid_close(device);
    OpenPathTable::instance().setPathOpen(devicePath, false);
}

} // namespace zarnel
