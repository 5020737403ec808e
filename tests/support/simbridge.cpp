/*
 * Simulates two kinds of hardware: a bridge chip spoken to through HID feature reports, and
 * storage devices driven by sg_io_hdr_t requests. BridgeChip joins the reports given to
 * onSendFeature() into a command, gets its answer and queues the reply as reports that
 * onGetFeature() hands out one by one. Its queue, counters and partial command are guarded by
 * m_mutex. SimStorage takes no lock; it records what it is asked and answers from fields the test
 * sets.
 */
#include "simbridge.h"

#include <algorithm>
#include <cstring>

namespace simusb {

namespace {
constexpr int headerSize = 5;
constexpr std::uint8_t more = 0x20;
constexpr std::uint8_t toggle = 0x40;
constexpr std::uint8_t busy = 0xCC;

// The sequence number sits in the low bits, with `more` added when another report follows and
// `toggle` on odd numbers: control(0, true) is 0x20, control(1, true) is 0x61 and control(2,
// false) is 0x02.
std::uint8_t control(int sequence, bool followed)
{
    return std::uint8_t((followed ? more : 0) + ((sequence & 1) ? toggle : 0) + sequence);
}
} // namespace

Bytes featureDescriptor(int length)
{
    // The length counts the leading report ID byte, which the descriptor leaves out: 65 gives a
    // count of 64, stored low byte first as 0x40, 0x00.
    const int count = length - 1;
    return {
        0x06, 0x00, 0xFF,                                   // usage page (vendor defined)
        0x09, 0x01,                                         // usage
        0xA1, 0x01,                                         // collection (application)
        0x15, 0x00, 0x26, 0xFF, 0x00,                       // logical 0 to 255
        0x75, 0x08,                                         // report size 8
        0x96, std::uint8_t(count & 0xFF), std::uint8_t(count >> 8),  // report count
        0x09, 0x01, 0xB1, 0x02,                             // feature (data, variable, absolute)
        0xC0,                                               // end collection
    };
}

BridgeChip::BridgeChip(std::string path, std::uint16_t productId, int interfaceNumber, int featureLength)
    : HidDevice(vendor, productId, interfaceNumber, std::move(path))
{
    setFeatureLength(featureLength);
}

void BridgeChip::setFeatureLength(int length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_featureLength = length;
    reportDescriptor = featureDescriptor(length);
}

int BridgeChip::featureLength() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_featureLength;
}

void BridgeChip::queueReplyReport(const Bytes& report)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(report);
}

std::vector<Bytes> BridgeChip::commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

std::vector<int> BridgeChip::tags() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tags;
}

int BridgeChip::framingErrors() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_framingErrors;
}

int BridgeChip::featureReads() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reads;
}

// The caller must hold m_mutex, and since it is not recursive this must not lock it again. The
// report carries the tag of the latest report sent.
Bytes BridgeChip::busyReport() const
{
    Bytes r(std::size_t(m_featureLength), 0);
    r[1] = m_tag;
    r[2] = busy;
    return r;
}

bool BridgeChip::onSendFeature(const Bytes& data)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A negative acceptWrites sets no limit. With 2, the third write and later ones fail and are
    // not counted.
    if (acceptWrites >= 0 && m_writes >= acceptWrites)
        return false;
    ++m_writes;
    if (m_answering || !m_pending.empty())
        ++m_framingErrors;  // the previous reply is not read yet
    if (data.size() < std::size_t(headerSize)) {
        ++m_framingErrors;
        return true;
    }
    const std::uint8_t ctl = data[2];
    // Either control byte of the expected sequence number will do. Any other counts as an error,
    // but its payload is still taken, as the last part of the command.
    const bool followed = ctl == control(m_sequence, true);
    if (!followed && ctl != control(m_sequence, false))
        ++m_framingErrors;
    m_tag = data[1];
    if (recording())
        m_tags.push_back(data[1]);
    // The length byte is clipped to what really came: 60 claimed with 59 bytes after the header
    // takes 59.
    const std::size_t n = std::min<std::size_t>(data[4], data.size() - headerSize);
    m_partial.insert(m_partial.end(), data.begin() + headerSize, data.begin() + headerSize + long(n));
    ++m_sequence;
    if (followed)
        return true;

    const Bytes command = std::move(m_partial);
    m_partial.clear();
    m_sequence = 0;
    if (recording())
        m_commands.push_back(command);
    // The answer runs unlocked, so it can call commands() or featureReads() without a deadlock.
    // m_answering marks that gap: a report sent meanwhile counts as a framing error.
    const auto reply = answer;
    m_answering = true;
    lock.unlock();
    const Bytes bytes = reply ? reply(command) : Bytes{0x00, 0x01};
    lock.lock();
    m_answering = false;

    // The reply is cut to fit. At a feature length of 64 a report holds 59 bytes, so 100 bytes go
    // out as 59 with control 0x20 and 41 with 0x41. An empty reply still gives one report, of
    // length 0. The feature length must exceed headerSize, or the loop would not advance.
    const std::size_t room = std::size_t(m_featureLength - headerSize);
    std::size_t pos = 0;
    int sequence = 0;
    do {
        const std::size_t n = std::min(room, bytes.size() - pos);
        for (int i = 0; i < busyReports; ++i)
            m_pending.push_back(busyReport());
        Bytes r(std::size_t(m_featureLength), 0);
        r[1] = m_tag;
        r[2] = control(sequence++, pos + n < bytes.size());
        r[4] = std::uint8_t(n);
        std::copy_n(bytes.begin() + long(pos), n, r.begin() + headerSize);
        m_pending.push_back(std::move(r));
        pos += n;
    } while (pos < bytes.size());
    return true;
}

bool BridgeChip::onGetFeature(Bytes& report)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_reads;
    // The queue is left alone, so waiting replies are still there once busyForever is cleared.
    if (busyForever) {
        report = busyReport();
        return true;
    }
    if (m_pending.empty())
        return false;
    report = std::move(m_pending.front());
    m_pending.pop_front();
    return true;
}

bool SimStorage::scan(zarnel::StorageClass kind, std::vector<zarnel::StorageEntry>& entries)
{
    // The list is filled in even when the scan is set to fail.
    entries = kind == zarnel::StorageClass::Disk ? disks : cdroms;
    return !failScan;
}

int SimStorage::open(const std::string& node)
{
    if (node == refusedNode)
        return -1;
    opened.push_back(node);
    // The first node opened gets 101, the next 102; a refused one takes no number.
    return 100 + int(opened.size());
}

int SimStorage::close(int fd)
{
    closed.push_back(fd);
    return 0;
}

int SimStorage::execute(int fd, sg_io_hdr_t& r)
{
    Request seen;
    seen.fd = fd;
    seen.interfaceId = r.interface_id;
    seen.direction = r.dxfer_direction;
    seen.commandLength = r.cmd_len;
    seen.maxSenseLength = r.mx_sb_len;
    seen.dataLength = r.dxfer_len;
    seen.timeoutMs = r.timeout;
    seen.command.assign(r.cmdp, r.cmdp + r.cmd_len);
    auto* data = static_cast<std::uint8_t*>(r.dxferp);
    if (r.dxfer_direction == SG_DXFER_TO_DEV && data)
        seen.dataOut.assign(data, data + r.dxfer_len);
    // Recorded before the hook and the error, so a request that fails is seen too. The command and
    // data are copies, because the caller's buffers need not outlive the call.
    requests.push_back(seen);
    if (whileExecuting)
        whileExecuting();
    if (error)
        return error;

    r.resid = 0;
    if (r.dxfer_direction == SG_DXFER_FROM_DEV && data) {
        // A short answer leaves a remainder: 36 bytes asked for and 20 in dataIn copies 20 and
        // sets resid to 16.
        const std::size_t n = std::min<std::size_t>(dataIn.size(), r.dxfer_len);
        if (n > 0)
            std::memcpy(data, dataIn.data(), n);
        r.resid = int(r.dxfer_len - n);
    }
    // Sense data is cut to the room the caller gave, and the length reported is what was kept.
    r.sb_len_wr = std::uint8_t(std::min<std::size_t>(sense.size(), r.mx_sb_len));
    if (r.sbp && r.sb_len_wr > 0)
        std::memcpy(r.sbp, sense.data(), r.sb_len_wr);
    return 0;
}

} // namespace simusb
