#include "zorarequestqueue.h"

#include <algorithm>

bool ZoraRequestQueue::push(const ZoraRequest& request)
{
    if (request.port < 0 || request.port >= DezuPortCount)
        return false;
    if (request.replaceable()) {
        const auto older = std::find_if(m_requests.begin(), m_requests.end(), [&](const ZoraRequest& r) {
            return r.replaceable() && r.port == request.port;
        });
        if (older != m_requests.end())
            m_requests.erase(older);
    }
    if (m_requests.size() >= Capacity)
        return false;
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
