#pragma once

#include "zrdevice.h"

#include <cstdint>

namespace zarnel {

// One command and its reply over the feature reports of a HID handle.
//
// Every report is L bytes long, L being the interface's feature report
// length: report id 0, the tag byte, a control byte, 0, the payload length and
// up to L - 5 payload bytes. A written report's control byte adds 0x20 when
// more of the command follows, a toggle (0x00, 0x40, 0x00, ...) and the
// report's sequence number. The reply is read report by report, skipping busy
// ones (control 0xCC), until one comes without 0x20; its last two bytes are
// the status word.
class Exchange
{
public:
    // The tag byte a time-out value stands for.
    static std::uint8_t tagForTimeout(int timeout);

    // The caller serialises exchanges on the record. `replyLength` receives
    // the number of data bytes (the reply without its status word).
    static std::uint16_t run(ZR_DEVICE& record, const std::uint8_t* send, std::uint32_t sendLength,
                             std::uint8_t* reply, std::uint32_t replyCapacity, std::uint32_t* replyLength,
                             std::uint8_t tag);

private:
    static int featureLength(ZR_DEVICE& record);
};

} // namespace zarnel
