/*
 * Opens storage drives by a slot number that stays with a drive across scans. Each open scans the
 * system, keeps the drives whose names fit the chip, merges them into a slot table and opens the
 * node of the wanted slot. Disks and CD drives have separate tables, and one mutex covers the
 * scan, the merge and the open.
 */
#include "storageslots.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace zarnel {

namespace {
constexpr std::size_t storagePrefixLength = 8;

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

bool belongsToChip(const std::string& name)
{
    if (name.find(ZarnelConfig::genericStorageWord) != std::string::npos)
        return true;
    for (const char* word : ZarnelConfig::vendorStorageWords)
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}
} // namespace

StorageSlots& StorageSlots::instance()
{
    static StorageSlots slots;
    return slots;
}

std::vector<StorageEntry> StorageSlots::scanStorageEnum(StorageClass kind)
{
    std::vector<StorageEntry> all;
    std::vector<StorageEntry> listed;
    if (!storageSystem().scan(kind, all))
        return listed;
    for (StorageEntry& e : all) {
        // The words are looked for in the upper-cased, uncut name, so one beyond the length limit
        // still counts. The shortened form is what the slots store and compare.
        e.name = upper(e.name);
        if (!belongsToChip(e.name))
            continue;
        e.name.resize(std::min(e.name.size(), ZarnelConfig::storageNameLength));
        std::replace(e.name.begin(), e.name.end(), '\\', '#');
        listed.push_back(std::move(e));
        if (listed.size() == ZarnelConfig::storageSlotCount)
            break;
    }
    return listed;
}

int StorageSlots::slotDigit(const char* name, const char* prefix)
{
    if (!name || std::strlen(name) <= storagePrefixLength
        || strncasecmp(name, prefix, storagePrefixLength) != 0)
        return -1;
    // One digit only is read: "zr_udisk12" means slot 1. Slot 0 passes here but is turned down by
    // open.
    const char digit = name[storagePrefixLength];
    return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

void StorageSlots::update(Table& table, const std::vector<StorageEntry>& listed, bool takeAllNew)
{
    // All slots are released first, and the drives still listed claim theirs again. An absent
    // drive's slot keeps its path, so the drive gets the same number back unless a new one has
    // taken it.
    for (Slot& s : table)
        s.used = false;
    std::vector<const StorageEntry*> fresh;
    bool anyKnown = false;
    for (const StorageEntry& e : listed) {
        const auto known = std::find_if(table.begin(), table.end(), [&](const Slot& s) { return s.path == e.name; });
        if (known != table.end()) {
            known->used = true;
            // The node can change when a drive is plugged in again, while its name stays the same.
            known->node = e.node;
            anyKnown = true;
        } else if (takeAllNew || !anyKnown) {
            fresh.push_back(&e);
        }
    }
    auto slot = table.begin();
    // Placed after all known drives are marked, so that a new drive cannot take the slot of one
    // listed later.
    for (const StorageEntry* e : fresh) {
        slot = std::find_if(slot, table.end(), [](const Slot& s) { return !s.used; });
        if (slot == table.end())
            break;
        *slot = {true, e->name, e->node};
        ++slot;
    }
}

std::shared_ptr<ZR_DEVICE> StorageSlots::open(const Table& table, int digit)
{
    if (digit < 1 || digit > int(table.size()) || !table[std::size_t(digit - 1)].used)
        return nullptr;
    const int fd = storageSystem().open(table[std::size_t(digit - 1)].node);
    if (fd < 0)
        return nullptr;
    auto record = std::make_shared<ZR_DEVICE>();
    record->kind = ZR_DEVICE::kindStorage;
    record->fd = fd;
    return record;
}

std::shared_ptr<ZR_DEVICE> StorageSlots::openUdiskDevice(const char* name)
{
    const int digit = slotDigit(name, "zr_udisk");
    if (digit < 0)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_mutex);
    Table* table = &m_disks;
    std::vector<StorageEntry> listed = scanStorageEnum(StorageClass::Disk);
    // When no disk fits, the CD drives are used through the table that openCdromDevice shares, so
    // both names number them alike.
    if (listed.empty()) {
        listed = scanStorageEnum(StorageClass::Cdrom);
        table = &m_cdroms;
    }
    // An empty scan returns before update and leaves the slots as they were.
    if (listed.empty())
        return nullptr;
    update(*table, listed, true);
    return open(*table, digit);
}

std::shared_ptr<ZR_DEVICE> StorageSlots::openCdromDevice(const char* name)
{
    const int digit = slotDigit(name, "zr_cdrom");
    if (digit < 0)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_mutex);
    const std::vector<StorageEntry> listed = scanStorageEnum(StorageClass::Cdrom);
    if (listed.empty())
        return nullptr;
    update(m_cdroms, listed, false);
    return open(m_cdroms, digit);
}

} // namespace zarnel
