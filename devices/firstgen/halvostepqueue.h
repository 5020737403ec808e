#pragma once
// The first-generation service's own work list, taken one step at a time in
// the service's thread. Two lanes: requests (from the pages, the phone, hot
// keys) in the order they came, and background work (speed polls, music and
// random colours, the temperature duty), which runs only while no request
// waits. Every step has a key naming what it does to which box or fan; a
// step pushed while one of its key waits is merged with it, so the list
// never holds more than one step per key and stays bounded however often a
// request is repeated.

#include <deque>
#include <functional>
#include <unordered_map>

class HalvoStepQueue
{
public:
    // One piece of work, at most one exchange with a controller. It answers
    // true when it has more to do: it then stays first in its lane, so a
    // request that comes meanwhile goes before its next exchange.
    using Step = std::function<bool()>;
    enum class Lane { Request, Background };
    enum class Merge {
        KeepWaiting,   // the waiting step stays where it is; the new one is dropped
        Replace,       // the waiting step is dropped; the new one goes to the end
    };
    // Far more than the keys the service uses; a push beyond it is refused.
    static constexpr int Capacity = 512;

    // False when the queue is full.
    bool push(Lane lane, int key, Step step, Merge merge = Merge::KeepWaiting);
    bool contains(int key) const { return m_waiting.count(key) != 0; }
    bool empty() const { return m_waiting.empty(); }
    int size() const { return int(m_waiting.size()); }
    // Runs the first waiting request, or else the first background step.
    // False when nothing waited.
    bool runNext();

private:
    struct Entry {
        int key;
        Step step;
    };
    std::deque<Entry>& laneOf(Lane lane) { return lane == Lane::Request ? m_requests : m_background; }

    std::deque<Entry> m_requests;
    std::deque<Entry> m_background;
    std::unordered_map<int, Lane> m_waiting;   // key -> lane, for every waiting step
};
