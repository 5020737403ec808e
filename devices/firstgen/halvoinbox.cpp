/*
 * Keeps requests in arrival order in a list, with a map from key to the list entry that a newer
 * request may still replace. A reader empties the map but not the list, which fixes everything
 * queued so far. Both change under one lock, and takeAll empties them together so that no map
 * entry outlives its node.
 */
#include "halvoinbox.h"

#include "settings/logcategories.h"

#include <utility>

bool HalvoInbox::put(int key, Request request)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto waiting = m_waiting.find(key);
    if (waiting != m_waiting.end()) {
        // The node moves to the end as it is: no allocation for a repeat.
        waiting->second->request = std::move(request);
        // Splicing keeps the iterator valid, so the map entry needs no update.
        m_order.splice(m_order.end(), m_order, waiting->second);
        return true;
    }
    if (!append(key, std::move(request)))
        return false;
    m_waiting.emplace(key, std::prev(m_order.end()));
    return true;
}

bool HalvoInbox::putReader(int key, Request request)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!append(key, std::move(request)))
        return false;
    // A later request of any key waiting now, the reader's included, waits
    // on its own behind it.
    m_waiting.clear();
    return true;
}

// Must not lock itself: the callers already hold the mutex, which is not recursive.
bool HalvoInbox::append(int key, Request&& request)
{
    if (int(m_order.size()) >= Capacity) {
        qCWarning(lcFirstGen) << "first-generation inbox full: request" << key << "refused";
        return false;
    }
    m_order.push_back({key, std::move(request)});
    return true;
}

std::vector<HalvoInbox::Request> HalvoInbox::takeAll()
{
    std::list<Entry> taken;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        taken.swap(m_order);
        m_waiting.clear();
    }
    std::vector<Request> requests;
    requests.reserve(taken.size());
    for (Entry& e : taken)
        requests.push_back(std::move(e.request));
    return requests;
}

// Sees only replaceable requests; those fixed by a reader count in size alone.
bool HalvoInbox::contains(int key) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_waiting.count(key) != 0;
}

int HalvoInbox::size() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return int(m_order.size());
}
