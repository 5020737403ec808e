/*
 * Runs one counting pass at a time in a worker thread and brings the result back through a queued
 * call. Its flags belong to the scanner's own thread; the worker touches only its copies and the
 * mutex-guarded Owner.
 */
#include "presencescanner.h"

#include <QMetaObject>

PresenceScanner::PresenceScanner(CountFunction count, QObject* parent)
    : QObject(parent)
    , m_count(std::move(count))
    , m_owner(std::make_shared<Owner>())
{
    qRegisterMetaType<PresenceRules::UsbCounts>("PresenceRules::UsbCounts");
    m_owner->scanner = this;
}

PresenceScanner::~PresenceScanner()
{
    {
        // Clearing the pointer makes a late pass drop its result. The lock must be released before
        // the join, because the worker takes it to finish.
        std::lock_guard<std::mutex> guard(m_owner->mutex);
        m_owner->scanner = nullptr;
    }
    if (m_thread.joinable())
        m_thread.join();
}

void PresenceScanner::request()
{
    if (m_running) {
        m_again = true;
        return;
    }
    start();
}

void PresenceScanner::start()
{
    if (m_thread.joinable())
        m_thread.join();   // the previous pass has already handed its result over
    m_running = true;
    m_again = false;
    m_thread = std::thread([owner = m_owner, count = m_count] {
        const PresenceRules::UsbCounts counts = count();
        // Held across the post, so the scanner cannot be destroyed between the null test and
        // invokeMethod.
        std::lock_guard<std::mutex> guard(owner->mutex);
        if (PresenceScanner* s = owner->scanner)
            QMetaObject::invokeMethod(s, [s, counts] { s->finished(counts); }, Qt::QueuedConnection);
    });
}

void PresenceScanner::finished(const PresenceRules::UsbCounts& counts)
{
    m_running = false;
    if (m_again) {
        // What was counted is already old: only the newest pass is handed on.
        start();
        return;
    }
    emit scanned(counts);
}
