/*
 * Sends one SCSI command to a storage handle and copies the results back to the caller. Data,
 * command and sense all pass through local buffers, so the caller's memory is touched only before
 * and after the request. The length arguments work both ways: limits going in, actual counts
 * coming out. The result is 1 when the request ran, otherwise 0.
 */
#include "passthrough.h"

#include "platform.h"
#include "zarnelconfig.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace zarnel {

using namespace ZarnelConfig;

int PassThrough::transmit(ZR_DEVICE& record, std::uint8_t /*lun*/, std::uint8_t* senseLength,
                          std::uint8_t* sense, std::uint32_t timeoutSeconds, std::uint8_t commandLength,
                          const std::uint8_t* command, bool dataIn, std::uint32_t* dataLength,
                          std::uint8_t* data)
{
    // The drive's node already names its logical unit, so the caller's unit
    // number has nothing to select.
    if (!senseLength || !dataLength || (commandLength && !command) || commandLength > maxScsiCommandLength
        || *senseLength > maxSenseLength || *dataLength > maxScsiDataLength || (!dataIn && *dataLength && !data))
        return 0;
    // From here on a failure leaves an errno value in dataLength. The argument check above returns
    // 0 without changing it.
    if (record.kind != ZR_DEVICE::kindStorage) {
        *dataLength = ENOTTY;
        return 0;
    }

    std::vector<std::uint8_t> buffer(*dataLength);
    if (!dataIn && !buffer.empty())
        std::memcpy(buffer.data(), data, buffer.size());
    std::uint8_t cdb[maxScsiCommandLength] = {};
    if (commandLength)
        std::memcpy(cdb, command, commandLength);
    std::uint8_t senseArea[maxSenseLength] = {};

    sg_io_hdr_t request;
    std::memset(&request, 0, sizeof request);
    request.interface_id = 'S';
    request.dxfer_direction = buffer.empty() ? SG_DXFER_NONE : dataIn ? SG_DXFER_FROM_DEV : SG_DXFER_TO_DEV;
    request.cmd_len = commandLength;
    request.mx_sb_len = *senseLength;
    request.dxfer_len = std::uint32_t(buffer.size());
    request.dxferp = buffer.empty() ? nullptr : buffer.data();
    request.cmdp = cdb;
    request.sbp = senseArea;
    // The caller counts in seconds, SG_IO in milliseconds.
    const std::uint64_t ms = std::uint64_t(timeoutSeconds) * 1000;
    // Above 4294967 seconds the milliseconds no longer fit 32 bits, so the longest time-out is
    // used instead of a wrapped, short one.
    request.timeout = ms > UINT_MAX ? UINT_MAX : unsigned(ms);

    const int error = storageSystem().execute(record.fd, request);
    if (error) {
        *dataLength = std::uint32_t(error);
        return 0;
    }
    // Limited to what the caller offered, which bounds the copy below.
    const std::uint8_t senseWritten = std::uint8_t(std::min<unsigned>(request.sb_len_wr, *senseLength));
    *senseLength = senseWritten;
    if (sense && senseWritten)
        std::memcpy(sense, senseArea, senseWritten);
    // The residue is the part not transferred: 512 bytes asked for with a residue of 12 gives 500.
    // A negative residue counts as none, and one as large as the buffer gives 0.
    const std::uint32_t resid = request.resid > 0 ? std::uint32_t(request.resid) : 0;
    const std::uint32_t moved = resid < buffer.size() ? std::uint32_t(buffer.size()) - resid : 0;
    *dataLength = moved;
    if (dataIn && data && moved)
        std::memcpy(data, buffer.data(), moved);
    return 1;
}

} // namespace zarnel
