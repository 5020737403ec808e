/*
 * Chooses between the system's own services and replacements installed at run time. Each accessor
 * reads an atomic pointer on every call, so a change takes effect at the next call. The pointers
 * are not owned here: an installed object must outlive its use.
 */
#include "platform.h"

#include "hidrawdescriptors.h"
#include "steadyclock.h"
#include "sysfsstorage.h"

#include <atomic>

namespace zarnel {

namespace {

std::atomic<Clock*> installedClock{nullptr};
std::atomic<DescriptorSource*> installedDescriptors{nullptr};
std::atomic<StorageSystem*> installedStorage{nullptr};

template <class Interface, class SystemImpl>
Interface& current(const std::atomic<Interface*>& installed)
{
    // One system object per pair of types, built on the first call even when a replacement is
    // installed.
    static SystemImpl system;
    Interface* p = installed.load();
    return p ? *p : system;
}

} // namespace

namespace {
std::atomic<std::mutex*> installedHidApiLock{nullptr};
}
void setHidApiLock(std::mutex* lock) { installedHidApiLock = lock; }
// Null until a lock is installed, so callers must test the result before locking.
std::mutex* hidApiLock() { return installedHidApiLock.load(); }

void setClock(Clock* c) { installedClock = c; }
void setDescriptorSource(DescriptorSource* s) { installedDescriptors = s; }
void setStorageSystem(StorageSystem* s) { installedStorage = s; }

Clock& clock() { return current<Clock, SteadyClock>(installedClock); }
DescriptorSource& descriptorSource() { return current<DescriptorSource, HidrawDescriptorSource>(installedDescriptors); }
StorageSystem& storageSystem() { return current<StorageSystem, SysfsStorage>(installedStorage); }

} // namespace zarnel
