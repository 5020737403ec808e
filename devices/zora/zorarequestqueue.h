#pragma once
// The requests waiting for one Zora controller's worker, bounded by their
// keys. Every request has a key, its slot and port: the LED frame of a port
// (a colour frame, a dark frame or a frame written on the service's handle),
// the fan setting of a port (a duty or a fixed speed), the speed query of a
// port, the firmware query. A key waits at most once: a newer setting
// replaces the unsent older one of its key and goes to the end, so the
// newest setting wins and follows everything asked before it, and a query
// that waits already keeps its place. However many requests a slow
// controller leaves waiting, the queue holds one per key. Plain data; the
// worker guards it with its own lock.

#include "portframe.h"

#include "settings/types.h"

#include <array>
#include <cstdint>
#include <deque>

struct ZoraRequest {
    enum Kind {
        Frame,        // colour frame on the link's handle
        TurnOff,      // dark frame on the link's handle
        Duty,         // set-duty report on the link's handle
        SpeedQuery,   // speed query on the link's handle
        OwnFrame,     // LED frame written on the service's handle
        OwnSpeed,     // fixed-speed report written on the service's handle
        Firmware,     // firmware query on the link's handle (port 0)
    };
    static constexpr int ReportSize = 65;

    Kind kind = Frame;
    int port = 0;
    int value = 0;                                  // the duty of a Duty request
    PortFrame frame{};                              // the colours of a Frame request
    std::array<std::uint8_t, ReportSize> report{};  // the bytes of an Own request

    // What a request sets on its port: requests of one slot replace each
    // other.
    enum Slot { LedSlot, FanSlot, SpeedQuerySlot, FirmwareSlot };
    static constexpr int SlotCount = 4;
    Slot slot() const;
    // A request that carries nothing but its question.
    bool isQuery() const { return kind == SpeedQuery || kind == Firmware; }
};

class ZoraRequestQueue
{
public:
    // One request per key at most.
    static constexpr std::size_t Capacity = std::size_t(ZoraRequest::SlotCount) * DezuPortCount;

    // Adds a request under the rules above; false when it is refused (port
    // outside 0..4).
    bool push(const ZoraRequest& request);
    // Takes the oldest request; false when none waits.
    bool take(ZoraRequest& request);
    void clear() { m_requests.clear(); }
    std::size_t size() const { return m_requests.size(); }
    // Waiting requests of one port and kind.
    int waiting(int port, ZoraRequest::Kind kind) const;

private:
    std::deque<ZoraRequest> m_requests;
};
