#pragma once
// hidapi keeps process-wide state (its last error text, its device list) that
// hid_init, hid_enumerate and hid_open rewrite without a lock of their own.
// Every caller that may run beside another thread's open takes this lock
// around those calls; reads and writes on an open handle do not need it.

#include <mutex>

std::mutex& hidApiLock();
