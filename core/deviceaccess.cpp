/*
 * Answers through one swappable function pointer, kept atomic so that one thread may replace it
 * while another asks. A null path or a missing node gives false.
 */
#include "deviceaccess.h"

#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace DeviceAccess {

namespace {

bool systemCheck(const char* path)
{
    return path && ::access(path, R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

std::atomic<Check> s_check{&systemCheck};

} // namespace

bool refused(const char* path)
{
    return s_check.load()(path);
}

void setCheck(Check check)
{
    s_check.store(check ? check : &systemCheck);
}

} // namespace DeviceAccess
