// The library's C interface.

#include "zarnel.h"

#include "exchange.h"
#include "handletable.h"
#include "hidbridge.h"
#include "passthrough.h"
#include "platform.h"
#include "storageslots.h"
#include "zarnelconfig.h"

#include <strings.h>

using namespace zarnel;

namespace {

// The returned pointer shares ownership, so the record stays valid for the running call even if
// another thread closes the handle meanwhile.
std::shared_ptr<ZR_DEVICE> live(int handle)
{
    if (handle == ZR_NO_HANDLE || handle == 0)
        return nullptr;
    return HandleTable::instance().find(handle);
}

} // namespace

extern "C" {

int ZR_Open(const char* name, int /*reserved1*/, int /*reserved2*/)
{
    if (!name)
        return ZR_NO_HANDLE;
    std::shared_ptr<ZR_DEVICE> record;
    // No exception may leave a C function, so a failure while opening or registering becomes "no
    // handle".
    try {
        // Only the prefix is compared, in either case, so "ZR_HID1" reaches the HID branch; the
        // full name goes on to the opener. An unknown prefix leaves the record empty and ends as
        // -1.
        if (strncasecmp(name, "zr_hid", 6) == 0)
            record = HidBridge::openHidDevice(name);
        else if (strncasecmp(name, "zr_cdrom", 8) == 0)
            record = StorageSlots::instance().openCdromDevice(name);
        else if (strncasecmp(name, "zr_udisk", 8) == 0)
            record = StorageSlots::instance().openUdiskDevice(name);
        return record ? HandleTable::instance().add(std::move(record)) : ZR_NO_HANDLE;
    } catch (...) {
        return ZR_NO_HANDLE;
    }
}

int ZR_Close(int handle)
{
    std::shared_ptr<ZR_DEVICE> record;
    if (handle == ZR_NO_HANDLE || handle == 0 || !(record = HandleTable::instance().take(handle)))
        return -1;
    // The HID interface closes with the record, once no exchange uses it;
    // an exchange waiting on a busy chip gives up at its next look.
    if (record->kind == ZR_DEVICE::kindHid) {
        // Set without taking the lock, since ZR_Comm holds it for its whole exchange and closing
        // would otherwise wait for that exchange to end.
        record->closed = true;
        return 0;
    }
    // Waits for a transfer that still runs on the drive.
    std::lock_guard<std::mutex> guard(record->lock);
    const int result = storageSystem().close(record->fd);
    // Cleared while the lock is held: a call that fetched the record earlier and waits for the
    // lock then sees -1, not a number the system may have given to another file.
    record->fd = -1;
    return result == 0 ? 0 : -1;
}

int ZR_Comm(int handle, int sendLength, const uint8_t* send, uint32_t* replyLength, uint8_t* reply,
            uint32_t replyCapacity, int timeout)
{
    const std::shared_ptr<ZR_DEVICE> record = live(handle);
    // A negative length must be refused before the cast below, which would turn -1 into
    // 4294967295.
    if (!record || sendLength < 0)
        return ZR_STATUS_FAULT;
    std::lock_guard<std::mutex> guard(record->lock);
    if (record->kind != ZR_DEVICE::kindHid)
        return ZR_STATUS_FAULT;
    try {
        return Exchange::run(*record, send, uint32_t(sendLength), reply, replyCapacity, replyLength,
                             Exchange::tagForTimeout(timeout));
    } catch (...) {
        return ZR_STATUS_FAULT;
    }
}

int ZR_GetDevSn(int handle, uint32_t* length, uint8_t* serial, uint32_t serialCapacity)
{
    const std::shared_ptr<ZR_DEVICE> record = live(handle);
    if (!record || record->kind != ZR_DEVICE::kindHid)
        return ZR_STATUS_FAULT;
    std::lock_guard<std::mutex> guard(record->lock);
    try {
        const uint8_t command = ZarnelConfig::serialCommand;
        const uint16_t status =
            Exchange::run(*record, &command, 1, serial, serialCapacity, length, ZarnelConfig::serialTag);
        // The length is looked at only after a success, and a success without data bytes gets its
        // own status, so the caller can tell it from a real serial.
        if (status == ZR_STATUS_OK && *length == 0)
            return ZR_STATUS_NO_SERIAL;
        return status;
    } catch (...) {
        return ZR_STATUS_FAULT;
    }
}

uint16_t HID_Ctrl_Comm(int handle, const uint8_t* send, uint32_t sendLength, uint8_t* reply,
                       uint32_t replyCapacity, uint32_t* replyLength, uint8_t tag)
{
    // With no lock held, the caller must keep this exchange from overlapping others on the same
    // handle.
    const std::shared_ptr<ZR_DEVICE> record = live(handle);
    if (!record)
        return ZR_STATUS_FAULT;
    try {
        return Exchange::run(*record, send, sendLength, reply, replyCapacity, replyLength, tag);
    } catch (...) {
        return ZR_STATUS_FAULT;
    }
}

int BotUdiskTransmit(int handle, uint8_t lun, uint8_t* senseLength, uint8_t* sense, uint32_t timeoutSeconds,
                     uint8_t commandLength, const uint8_t* command, int dataIn, uint32_t* dataLength,
                     uint8_t* data)
{
    const std::shared_ptr<ZR_DEVICE> record = live(handle);
    if (!record)
        return 0;
    // Held for the whole transfer, which keeps ZR_Close from closing the descriptor under it.
    std::lock_guard<std::mutex> guard(record->lock);
    try {
        return PassThrough::transmit(*record, lun, senseLength, sense, timeoutSeconds, commandLength, command,
                                     dataIn != 0, dataLength, data);
    } catch (...) {
        return 0;
    }
}

} // extern "C"
