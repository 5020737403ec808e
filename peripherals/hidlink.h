#pragma once
// One hidraw handle of a peripheral, opened through hidapi. The handle is
// never shared: one link uses it from one thread at a time. No kernel driver
// is detached: the keyboard keeps its keys and a mouse its pointer while the
// program colours them.

#include <cstdint>
#include <vector>

struct hid_device_;
typedef struct hid_device_ hid_device;

class HidLink
{
public:
    using Bytes = std::vector<std::uint8_t>;

    HidLink() = default;
    ~HidLink();
    HidLink(const HidLink&) = delete;
    HidLink& operator=(const HidLink&) = delete;

    // Opens the first device with these ids; with an interface number of 0
    // or more, the hidraw node of that interface. A handle opened before is
    // closed first. True when a handle is open.
    bool open(std::uint16_t vendorId, std::uint16_t productId, int interfaceNumber = -1);
    void close();
    bool isOpen() const { return m_handle != nullptr; }

    // An output report, report id first. Result as hid_write: -1 on failure
    // or without a handle.
    int write(const Bytes& report);
    // A HID class SET_REPORT request as a control transfer would carry it:
    // wValue's high byte is the report type (2 output, 3 feature), its low
    // byte the report id; `data` are the bytes of the data stage (they start
    // with the report id when it is not 0). Result: bytes sent or -1.
    int setReport(int wValue, const Bytes& data);
    // Reads one input report, waiting at most `timeoutMs`. Result: bytes read,
    // 0 on time-out, -1 on failure or without a handle.
    int read(std::uint8_t* buffer, int length, int timeoutMs);

private:
    hid_device* m_handle = nullptr;
};
