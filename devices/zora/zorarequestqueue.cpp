/*
 * Keeps waiting requests in the order they are to be sent, replacing by slot and port on the way
 * in and taking from the front on the way out.
 */
#include "zorarequestqueue.h"

#include <algorithm>

ZoraRequest::Slot ZoraRequest::slot() const
{
    switch (kind) {
    case Frame:
    case TurnOff:
    case OwnFrame:
        return LedSlot;
    case Duty:
    case OwnSpeed:
        return FanSlot;
    case SpeedQuery:
        return SpeedQuerySlot;
    case Firmware:
        return FirmwareSlot;
    }
    return LedSlot;
}

bool ZoraRequestQueue::push(const ZoraRequest& request)
{
    if (request.port < 0 || request.port >= DezuPortCount)
        return false;
    // One match is enough: push erases the older request of a key before it appends the new one,
    // so no key is in the queue twice.
    const auto older = std::find_if(m_requests.begin(), m_requests.end(), [&](const ZoraRequest& r) {
        return r.slot() == request.slot() && r.port == request.port;
    });
    if (older != m_requests.end()) {
        // A query asks the same again: the waiting one keeps its place.
        if (request.isQuery())
            return true;
        // With a Duty waiting on port 2, an OwnSpeed for port 2 shares FanSlot and so removes it.
        m_requests.erase(older);
    }
    m_requests.push_back(request);
    return true;
}

bool ZoraRequestQueue::take(ZoraRequest& request)
{
    if (m_requests.empty())
        return false;
    request = m_requests.front();
    m_requests.pop_front();
    return true;
}

int ZoraRequestQueue::waiting(int port, ZoraRequest::Kind kind) const
{
    return int(std::count_if(m_requests.begin(), m_requests.end(),
                             [&](const ZoraRequest& r) { return r.port == port && r.kind == kind; }));
}
