/*
 * Finds a node's report descriptor in sysfs by the last part of its path and reads it as raw
 * bytes, up to a size limit. An empty file counts as a failure.
 */
#include "hidrawdescriptors.h"

#include <fstream>
#include <iterator>

namespace zarnel {

namespace {
constexpr std::size_t maxDescriptorSize = 4096;  // HID_MAX_DESCRIPTOR_SIZE
}

HidrawDescriptorSource::HidrawDescriptorSource(std::string sysfsRoot)
    : m_root(std::move(sysfsRoot))
{
}

bool HidrawDescriptorSource::read(const std::string& path, std::vector<std::uint8_t>& descriptor)
{
    // "/dev/hidraw3" becomes "hidraw3". A path without a slash is used whole, because npos + 1 is
    // 0.
    const std::string node = path.substr(path.find_last_of('/') + 1);
    if (node.rfind("hidraw", 0) != 0 || node.find("..") != std::string::npos)
        return false;
    std::ifstream in(m_root + "/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
    if (!in)
        return false;
    descriptor.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (descriptor.size() > maxDescriptorSize)
        descriptor.resize(maxDescriptorSize);
    return !descriptor.empty();
}

} // namespace zarnel
