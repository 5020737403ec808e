#pragma once
// What other threads ask of the first-generation service, held until the
// service's thread takes it: the newest request per key. A request whose key
// already waits replaces the waiting one and goes to the end, behind
// everything asked before it, so that taking the inbox in order ends on the
// same state as every request in turn would. However often a page, the
// phone or a timer repeats itself, the inbox holds one request per key. A
// request that reads what the ones before it leave (a copy of another fan's
// lighting) keeps them: none of them, and not the reader itself, is replaced
// by a later request.
//
// Thread-safe: any thread puts, the service's thread takes.

#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

class HalvoInbox
{
public:
    using Request = std::function<void()>;
    // Far more than the keys the service uses; a new key beyond it is refused.
    static constexpr int Capacity = 1024;

    // False when a new key finds the inbox full.
    bool put(int key, Request request);
    // A reader: it goes to the end, and the requests waiting before it stay.
    bool putReader(int key, Request request);
    // Everything waiting, the oldest first; the inbox is empty afterwards.
    std::vector<Request> takeAll();
    bool contains(int key) const;
    int size() const;

private:
    // Under the lock: false when the inbox is full.
    bool append(int key, Request&& request);

    struct Entry {
        int key;
        Request request;
    };
    mutable std::mutex m_lock;
    std::list<Entry> m_order;
    std::unordered_map<int, std::list<Entry>::iterator> m_waiting;
};
