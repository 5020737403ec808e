/*
 * Finds SCSI disks or CD-ROM drives by reading sysfs attribute files, and gives each one an
 * identity text and a device node path. A scan opens no drive: the node of an entry is what open
 * takes, and the descriptor from open is what execute and close take. The object holds only its
 * two root paths, so each scan starts afresh.
 */
#include "sysfsstorage.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zarnel {

namespace {

// SCSI peripheral device types.
constexpr int typeDisk = 0x00;
constexpr int typeCdrom = 0x05;
constexpr int typeSimplifiedDisk = 0x0E;

// A file that is missing or empty gives an empty text, so callers need no separate check. Trimming
// matters because SCSI vendor and model fields are padded with spaces.
std::string firstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    const auto begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    return line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
}

// "6:0:0:0" -> {6, 0, 0, 0}; empty when the name is not a SCSI address.
std::vector<long> scsiAddress(const std::string& name)
{
    std::vector<long> parts;
    std::size_t start = 0;
    // The same sysfs directory also lists hosts and targets: "host6" and "target6:0:0" fail the
    // digit test in their first part, and "6::0:0" fails on its empty part.
    while (true) {
        const std::size_t end = name.find(':', start);
        const std::string part = name.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos)
            return {};
        parts.push_back(std::stol(part));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts.size() == 4 ? parts : std::vector<long>{};
}

// The serial number of the USB device (or other parent) that carries the drive,
// looked for no higher than `top`.
std::string parentSerial(const fs::path& device, const fs::path& top)
{
    std::error_code ec;
    fs::path dir = fs::canonical(device, ec);
    if (ec)
        return {};
    // The resolved path climbs the real device tree, starting above the drive itself. An empty
    // serial file does not end the search.
    for (dir = dir.parent_path(); dir != top && dir.has_relative_path(); dir = dir.parent_path()) {
        if (fs::exists(dir / "serial", ec)) {
            const std::string serial = firstLine(dir / "serial");
            if (!serial.empty())
                return serial;
        }
    }
    return {};
}

std::string identity(const fs::path& device, const fs::path& top, const std::string& address, long lun)
{
    std::string serial = parentSerial(device, top);
    // Without a serial the identity depends on the SCSI address, so it changes when the drive gets
    // another address. Vendor "ACME", model "Flash Disk", serial "123" and unit 0 give
    // "ACME_Flash_Disk_123-0".
    if (serial.empty())
        serial = address;
    std::string name = firstLine(device / "vendor") + "_" + firstLine(device / "model") + "_" + serial + "-"
                       + std::to_string(lun);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

} // namespace

SysfsStorage::SysfsStorage(std::string sysfsRoot, std::string devRoot)
    : m_sysRoot(std::move(sysfsRoot)), m_devRoot(std::move(devRoot))
{
}

bool SysfsStorage::scan(StorageClass kind, std::vector<StorageEntry>& entries)
{
    entries.clear();
    std::error_code ec;
    fs::directory_iterator it(fs::path(m_sysRoot) / "bus/scsi/devices", ec);
    if (ec)
        return false;

    const fs::path top = fs::canonical(m_sysRoot, ec);
    std::vector<std::pair<std::vector<long>, StorageEntry>> found;
    for (const fs::directory_entry& e : it) {
        const std::string address = e.path().filename().string();
        const std::vector<long> order = scsiAddress(address);
        if (order.empty())
            continue;
        const std::string typeText = firstLine(e.path() / "type");
        if (typeText.empty() || typeText.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int type = std::stoi(typeText);
        const bool wanted = kind == StorageClass::Cdrom ? type == typeCdrom
                                                        : (type == typeDisk || type == typeSimplifiedDisk);
        if (!wanted)
            continue;
        std::string block;
        // The first directory name is the block device. A missing directory only sets the error
        // code, leaving the name empty, and the drive is skipped.
        for (const fs::directory_entry& b : fs::directory_iterator(e.path() / "block", ec)) {
            block = b.path().filename().string();
            break;
        }
        if (block.empty())
            continue;
        found.push_back({order, {identity(e.path(), top, address, order[3]), m_devRoot + "/" + block}});
    }
    // Directory order is unspecified. Comparing numbers puts 9:0:0:0 before 10:0:0:0, which a text
    // sort would reverse.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& f : found)
        entries.push_back(std::move(f.second));
    return true;
}

int SysfsStorage::open(const std::string& node)
{
    return ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

int SysfsStorage::close(int fd)
{
    return ::close(fd);
}

int SysfsStorage::execute(int fd, sg_io_hdr_t& request)
{
    // Zero means the ioctl went through; the drive's own SCSI status is in the request.
    return ::ioctl(fd, SG_IO, &request) == 0 ? 0 : errno;
}

} // namespace zarnel
