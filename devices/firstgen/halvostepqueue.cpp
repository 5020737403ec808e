/*
 * Keeps two deques and a key-to-lane map in step: push and runNext change both together, so the
 * size, the duplicate check and contains can rely on the map alone.
 */
#include "halvostepqueue.h"

#include "settings/logcategories.h"

#include <algorithm>
#include <utility>

bool HalvoStepQueue::push(Lane lane, int key, Step step, Merge merge)
{
    const auto waiting = m_waiting.find(key);
    if (waiting != m_waiting.end()) {
        if (merge == Merge::KeepWaiting)
            return true;
        // The map knows only the lane, so the entry is searched for there; the erase relies on map
        // and deques agreeing.
        std::deque<Entry>& old = laneOf(waiting->second);
        old.erase(std::find_if(old.begin(), old.end(), [key](const Entry& e) { return e.key == key; }));
        m_waiting.erase(waiting);
    }
    // Tested after the merge: a Replace at 512 waiting steps first drops to 511 and is accepted.
    if (size() >= Capacity) {
        qCWarning(lcFirstGen) << "first-generation work list full: step" << key << "refused";
        return false;
    }
    laneOf(lane).push_back({key, std::move(step)});
    m_waiting.emplace(key, lane);
    return true;
}

bool HalvoStepQueue::runNext()
{
    const Lane lane = m_requests.empty() ? Lane::Background : Lane::Request;
    std::deque<Entry>& entries = laneOf(lane);
    if (entries.empty())
        return false;
    // Taken out while it runs, so that it may queue work of its own.
    Entry entry = std::move(entries.front());
    entries.pop_front();
    m_waiting.erase(entry.key);
    // If the step queued its own key while it ran, the newly pushed one stands and this one is
    // dropped, which keeps one entry per key.
    if (entry.step && entry.step() && !m_waiting.count(entry.key)) {
        entries.push_front(std::move(entry));
        m_waiting.emplace(entries.front().key, lane);
    }
    return true;
}
