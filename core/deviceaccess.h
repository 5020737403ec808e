#pragma once
// Whether this user lacks the rights to a device node. A controller that is
// present but whose node refuses this user is told apart from an absent one:
// the main view then names the device-access rules.

namespace DeviceAccess {

// True when the node at `path` exists but this user may neither read nor
// write it (access(2) fails with EACCES or EPERM).
bool refused(const char* path);

// Replaces the check: the simulated USB library's nodes are not files.
// Null restores the system check.
using Check = bool (*)(const char* path);
void setCheck(Check check);

} // namespace DeviceAccess
