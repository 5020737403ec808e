/*
 * Carries one command to the chip and its reply back, cut into feature reports of the length the
 * interface declares. The length comes from the report descriptor once and is then cached in the
 * record. All parts of the command are written before the first read, and the reply is collected
 * until a report announces no successor. The last two bytes received become the return value,
 * which otherwise is one of the ZR_STATUS codes.
 */
#include "exchange.h"

#include "platform.h"
#include "reportdescriptor.h"
#include "zarnel.h"
#include "zarnelconfig.h"

#include <cmath>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace zarnel {

using namespace ZarnelConfig;

// Rounding up keeps a short non-zero time-out from turning into tag 0. A negative time-out becomes
// at least 2147483648 as unsigned, before the cap is applied.
std::uint8_t Exchange::tagForTimeout(int timeout)
{
    std::uint32_t value = std::uint32_t(timeout);
    if (value > tagTimeoutCap)
        value = tagTimeoutCap;
    return std::uint8_t(std::ceil(value * tagPerTimeoutUnit));
}

int Exchange::featureLength(ZR_DEVICE& record)
{
    // Zero means not yet known. A failed lookup stores nothing, so the next exchange tries again.
    int length = record.featureLength.load();
    if (length)
        return length;
    std::vector<std::uint8_t> descriptor;
    if (!descriptorSource().read(record.devicePath, descriptor))
        return 0;
    length = featureReportLength(descriptor.data(), descriptor.size());
    // A length equal to the header would leave no room for payload, and the sending loop would
    // never advance.
    if (length <= reportHeaderSize || length > maxFeatureReportLength)
        return 0;
    record.featureLength = length;
    return length;
}

std::uint16_t Exchange::run(ZR_DEVICE& record, const std::uint8_t* send, std::uint32_t sendLength,
                            std::uint8_t* reply, std::uint32_t replyCapacity, std::uint32_t* replyLength,
                            std::uint8_t tag)
{
    if (!record.device || !replyLength || (sendLength && !send) || (replyCapacity && !reply))
        return ZR_STATUS_FAULT;
    const int length = featureLength(record);
    if (!length)
        return ZR_STATUS_FAULT;
    const std::uint32_t room = std::uint32_t(length - reportHeaderSize);

    std::uint8_t report[reportBufferSize];
    std::uint32_t remaining = sendLength;
    std::uint8_t sequence = 0;
    std::uint8_t toggle = 0x00;
    // The loop body runs at least once, so an empty command still sends one report. With 65-byte
    // reports there is room for 60 bytes: 130 bytes go out as 60, 60 and 10, with control bytes
    // 0x20, 0x61 and 0x02.
    do {
        std::memset(report, 0, std::size_t(length));
        const bool more = remaining > room;
        const std::uint32_t n = more ? room : remaining;
        report[1] = tag;
        report[2] = std::uint8_t((more ? controlMore : 0) + toggle + sequence);
        report[4] = std::uint8_t(n);
        if (n)
            std::memcpy(report + reportHeaderSize, send, n);
        if (hid_send_feature_report(record.device, report, std::size_t(length)) < 0)
            return ZR_STATUS_WRITE_FAILED;
        remaining -= n;
        send += n;
        ++sequence;
        toggle ^= controlToggle;
    } while (remaining > 0);

    // The whole reply, status bytes included, must fit the caller's buffer;
    // past that the rest is still read so that the chip finishes its train.
    *replyLength = 0;
    std::uint32_t total = 0;
    std::uint8_t status[2] = {0, 0};
    const std::uint64_t start = clock().milliseconds();
    while (true) {
        report[0] = 0;
        const int got = hid_get_feature_report(record.device, report, std::size_t(length));
        if (got < 0)
            return ZR_STATUS_FAULT;
        // Checked after each read, busy answers included, so a chip that stays busy cannot hold
        // the loop forever.
        if (clock().milliseconds() - start > replyLimitMs)
            return ZR_STATUS_TIMEOUT;
        if (record.closed)
            return ZR_STATUS_FAULT;   // closed by another thread meanwhile
        if (got > 2 && report[2] == controlBusy) {
            // A busy chip is asked again after a short pause, not in a tight loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(busyPauseMs));
            continue;
        }
        const std::uint32_t n = got >= reportHeaderSize ? report[4] : 0;
        if (got < reportHeaderSize || n > room || reportHeaderSize + n > std::uint32_t(got))
            return ZR_STATUS_FAULT;  // a report too short for what it announces
        for (std::uint32_t i = 0; i < n; ++i, ++total) {
            const std::uint8_t byte = report[reportHeaderSize + i];
            if (total < replyCapacity)
                reply[total] = byte;
            // A sliding window over the last two bytes, since the status word may be split between
            // reports. It moves even when the caller's buffer is full. A reply of 01 02 90 00
            // gives two data bytes and status 0x9000.
            status[0] = status[1];
            status[1] = byte;
        }
        if (!(report[2] & controlMore))
            break;
    }

    if (total < 2)
        return ZR_STATUS_SHORT_REPLY;
    if (total > replyCapacity)
        return ZR_STATUS_REPLY_OVERFLOW;
    *replyLength = total - 2;
    return std::uint16_t((status[0] << 8) | status[1]);
}

} // namespace zarnel
