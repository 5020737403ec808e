#pragma once
// The requests waiting for one Zora controller's worker, bounded. A newer LED
// frame for a port (a colour frame or a frame written on the service's
// handle) replaces the port's unsent older frame and goes to the end, so the
// newest frame wins and follows everything asked before it. Dark frames,
// duties, fixed speeds and speed queries keep their order; when the queue is
// full a further one is refused. Plain data; the worker guards it with its
// own lock.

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

    // A frame that a newer frame of its port replaces.
    bool replaceable() const { return kind == Frame || kind == OwnFrame; }
};

class ZoraRequestQueue
{
public:
    // Most requests that can wait: far more than the 1.5 s speed poll and
    // the user's edits ask of a controller that answers within its time-out.
    static constexpr std::size_t Capacity = 64;

    // Adds a request under the rules above; false when it is refused (full
    // queue, port outside 0..4).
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
