#pragma once

#include "platform.h"
#include "zarnelconfig.h"
#include "zrdevice.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zarnel {

// The numbered storage drives of the bridge chip. Each of the two tables
// (disks, CD-ROM drives) has nine slots; a drive keeps its slot, and so its
// digit, for as long as the slot is not given to another drive. Every open
// rescans the drives and updates the table before opening.
class StorageSlots
{
public:
    static StorageSlots& instance();

    // "zr_udisk" / "zr_cdrom" followed by a digit 1 to 9.
    std::shared_ptr<ZR_DEVICE> openUdiskDevice(const char* name);
    std::shared_ptr<ZR_DEVICE> openCdromDevice(const char* name);

private:
    struct Slot {
        bool used = false;
        std::string path;  // the drive's identity
        std::string node;  // where it sits now, known while `used`
    };
    using Table = std::array<Slot, ZarnelConfig::storageSlotCount>;

    // The chip's drives of one class, at most nine.
    static std::vector<StorageEntry> scanStorageEnum(StorageClass kind);
    static int slotDigit(const char* name, const char* prefix);
    static void update(Table& table, const std::vector<StorageEntry>& listed, bool takeAllNew);
    static std::shared_ptr<ZR_DEVICE> open(const Table& table, int digit);

    std::mutex m_mutex;
    Table m_disks;
    Table m_cdroms;
};

} // namespace zarnel
