/*
 * Hands jobs from post to the thread in loop, which runs them one at a time; the mutex guards the
 * queue and both flags, and one condition variable wakes loop as well as waitIdle, hence
 * notify_all.
 */
#include "linkworker.h"

#include <algorithm>
#include <chrono>

// The thread may run at once; m_thread is declared last, so the mutex, queue and flags it uses
// already exist.
LinkWorker::LinkWorker()
    : m_thread(&LinkWorker::loop, this)
{
}

LinkWorker::~LinkWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void LinkWorker::post(Kind kind, std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return;
        m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [kind](const Job& j) { return j.kind == kind; }),
                      m_queue.end());
        m_queue.push_back({kind, std::move(job)});
    }
    m_changed.notify_all();
}

int LinkWorker::pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_queue.size());
}

bool LinkWorker::waitIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return m_queue.empty() && !m_running; });
}

void LinkWorker::loop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        // Set under the same lock that took the job, so waitIdle never sees an empty queue with
        // the job not yet marked as running.
        m_running = true;
        // Unlocked while the job runs, so post and pending do not wait for the device.
        lock.unlock();
        job.run();
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}
