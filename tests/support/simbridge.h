#pragma once
// The simulated bridge chip and the simulated platform inputs of the bridge
// library: a HID interface that reassembles the feature reports written to it
// and answers with scripted reply trains, a clock the test moves, the report
// descriptors of the simulated devices, and simulated storage drives with an
// SG_IO executor that records every request.

#include "simusb.h"

#include "bridge/platform.h"
#include "bridge/zarnelconfig.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace simusb {

// A vendor-defined report descriptor with one feature report of `length`
// bytes, the report id byte included.
Bytes featureDescriptor(int length);

class BridgeChip : public HidDevice
{
public:
    static constexpr std::uint16_t vendor = ZarnelConfig::bridgeVendorId;

    explicit BridgeChip(std::string path, std::uint16_t productId = 0x0102, int interfaceNumber = 0,
                        int featureLength = 64);

    void setFeatureLength(int length);
    int featureLength() const;

    // The reply (data then the status word) to a complete command.
    // Default: the status word 0x0001 alone.
    std::function<Bytes(const Bytes& command)> answer;
    // Busy reports placed before every reply report.
    std::atomic<int> busyReports{0};
    // Every read gives a busy report.
    std::atomic<bool> busyForever{false};
    // Feature writes accepted before the rest fail; -1 accepts all.
    std::atomic<int> acceptWrites{-1};
    // Scripted reply reports, read before any computed ones.
    void queueReplyReport(const Bytes& report);

    // Every command reassembled from the reports written, in order.
    std::vector<Bytes> commands() const;
    // Tag byte of each report written.
    std::vector<int> tags() const;
    // Reports whose control byte broke the sequence and toggle of their train,
    // or that came before the previous reply was read.
    int framingErrors() const;
    int featureReads() const;

    bool onSendFeature(const Bytes& data) override;
    bool onGetFeature(Bytes& report) override;

private:
    Bytes busyReport() const;

    mutable std::mutex m_mutex;
    int m_featureLength = 64;
    Bytes m_partial;
    int m_sequence = 0;
    int m_writes = 0;
    int m_reads = 0;
    int m_framingErrors = 0;
    bool m_answering = false;
    std::uint8_t m_tag = 0;
    std::vector<Bytes> m_commands;
    std::vector<int> m_tags;
    std::deque<Bytes> m_pending;
};

// A clock that moves `step` milliseconds on every look.
class ManualClock : public zarnel::Clock
{
public:
    std::atomic<std::uint64_t> now{1000};
    std::atomic<std::uint64_t> step{0};
    std::uint64_t milliseconds() override { return now.fetch_add(step); }
};

// The report descriptors of the simulated devices.
class SimDescriptors : public zarnel::DescriptorSource
{
public:
    bool read(const std::string& path, std::vector<std::uint8_t>& descriptor) override
    {
        return reportDescriptor(path, descriptor);
    }
};

// Simulated storage drives.
class SimStorage : public zarnel::StorageSystem
{
public:
    // One SG_IO request as handed to the executor.
    struct Request {
        int fd = -1;
        int interfaceId = 0;
        int direction = 0;
        unsigned commandLength = 0;
        unsigned maxSenseLength = 0;
        unsigned dataLength = 0;
        unsigned timeoutMs = 0;
        Bytes command;
        Bytes dataOut;
    };

    std::vector<zarnel::StorageEntry> disks;
    std::vector<zarnel::StorageEntry> cdroms;
    bool failScan = false;
    std::string refusedNode;  // open() of this node fails

    // What the drive answers: data for a data-in command, sense bytes, or an errno value.
    Bytes dataIn;
    Bytes sense;
    int error = 0;

    std::vector<std::string> opened;  // nodes, in open order
    std::vector<int> closed;          // fds
    std::vector<Request> requests;
    // Runs inside execute(), after the request is recorded: lets a test hold a transfer open.
    std::function<void()> whileExecuting;

    bool scan(zarnel::StorageClass kind, std::vector<zarnel::StorageEntry>& entries) override;
    int open(const std::string& node) override;
    int close(int fd) override;
    int execute(int fd, sg_io_hdr_t& request) override;
};

} // namespace simusb
