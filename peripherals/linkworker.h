#pragma once
// The thread of one peripheral link: it runs the link's device calls in
// order, so that a device that is slow or stops answering holds up only its
// own link, never the caller. Each job has a kind; a new job of a kind
// replaces the unsent one of the same kind (and takes its turn at the end),
// so the queue never holds more than one job per kind.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class LinkWorker
{
public:
    enum Kind { Open, Start, Frame };

    LinkWorker();
    // Drops what is still queued and waits for the running job.
    ~LinkWorker();
    LinkWorker(const LinkWorker&) = delete;
    LinkWorker& operator=(const LinkWorker&) = delete;

    void post(Kind kind, std::function<void()> job);
    // Jobs queued and not yet started.
    int pending() const;
    // Waits until nothing is queued or running, at most `timeoutMs`; true when idle.
    bool waitIdle(int timeoutMs);

private:
    struct Job {
        Kind kind;
        std::function<void()> run;
    };
    void loop();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;
};
