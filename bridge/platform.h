#pragma once
// The operating-system inputs of the bridge library, each behind a small
// interface that tests replace: the millisecond clock, the HID report
// descriptor of an interface, and the storage devices with their SCSI
// pass-through. Passing nullptr to a setter restores the system's own.

#include "zarnel_export.h"

#include <scsi/sg.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace zarnel {

// Milliseconds from a steady clock.
class ZARNEL_EXPORT Clock
{
public:
    virtual ~Clock() = default;
    virtual std::uint64_t milliseconds() = 0;
};

// The HID report descriptor of the interface that hidapi knows by `path`.
class ZARNEL_EXPORT DescriptorSource
{
public:
    virtual ~DescriptorSource() = default;
    virtual bool read(const std::string& path, std::vector<std::uint8_t>& descriptor) = 0;
};

enum class StorageClass { Disk, Cdrom };

// One SCSI drive as the system lists it.
struct StorageEntry {
    std::string name;  // identity of the drive: vendor, model, serial and unit
    std::string node;  // device node to open, e.g. /dev/sdb
};

// Storage drives: listing, opening and the SG_IO request.
class ZARNEL_EXPORT StorageSystem
{
public:
    virtual ~StorageSystem() = default;
    // Every drive of the class, in a stable order; false when nothing can be listed.
    virtual bool scan(StorageClass kind, std::vector<StorageEntry>& entries) = 0;
    // A file descriptor, or -1.
    virtual int open(const std::string& node) = 0;
    virtual int close(int fd) = 0;
    // Runs the request; 0 on success, otherwise the errno value.
    virtual int execute(int fd, sg_io_hdr_t& request) = 0;
};

// The program's lock around hidapi's process-wide calls (enumerate, open),
// which another thread of the program may make at the same moment; without
// one the library locks nothing of its own beyond its open-path table.
ZARNEL_EXPORT void setHidApiLock(std::mutex* lock);
std::mutex* hidApiLock();

ZARNEL_EXPORT void setClock(Clock* clock);
ZARNEL_EXPORT void setDescriptorSource(DescriptorSource* source);
ZARNEL_EXPORT void setStorageSystem(StorageSystem* storage);

Clock& clock();
DescriptorSource& descriptorSource();
StorageSystem& storageSystem();

} // namespace zarnel
