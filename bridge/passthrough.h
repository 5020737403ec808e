#pragma once

#include "zrdevice.h"

#include <cstdint>

namespace zarnel {

// SCSI commands to a storage handle through SG_IO.
class PassThrough
{
public:
    static int transmit(ZR_DEVICE& record, std::uint8_t lun, std::uint8_t* senseLength, std::uint8_t* sense,
                        std::uint32_t timeoutSeconds, std::uint8_t commandLength, const std::uint8_t* command,
                        bool dataIn, std::uint32_t* dataLength, std::uint8_t* data);
};

} // namespace zarnel
