#pragma once

#include "platform.h"

namespace zarnel {

// Reads the report descriptor of a hidraw node ("/dev/hidrawN") from sysfs.
class ZARNEL_EXPORT HidrawDescriptorSource : public DescriptorSource
{
public:
    explicit HidrawDescriptorSource(std::string sysfsRoot = "/sys");
    bool read(const std::string& path, std::vector<std::uint8_t>& descriptor) override;

private:
    std::string m_root;
};

} // namespace zarnel
