#pragma once

#include "platform.h"

namespace zarnel {

// SCSI disks and CD-ROM drives as sysfs lists them under bus/scsi/devices,
// opened through their block device nodes and driven with the SG_IO ioctl.
class ZARNEL_EXPORT SysfsStorage : public StorageSystem
{
public:
    explicit SysfsStorage(std::string sysfsRoot = "/sys", std::string devRoot = "/dev");
    bool scan(StorageClass kind, std::vector<StorageEntry>& entries) override;
    int open(const std::string& node) override;
    int close(int fd) override;
    int execute(int fd, sg_io_hdr_t& request) override;

private:
    std::string m_sysRoot;
    std::string m_devRoot;
};

} // namespace zarnel
