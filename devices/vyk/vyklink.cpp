/*
 * Runs bridge exchanges one after another on a private thread and hands the results back to the
 * link's own thread. exchange() files the callback under a new id and queues a copy of the job to
 * the worker object; the job goes through runExchange there and posts its result to deliver(),
 * which finds the callback by id. Queued jobs share an Owner block, whose mutex settles whether a
 * result may still be posted and whether the destructor has a running handle to close.
 */
#include "vyklink.h"

#include "vykstatus.h"

#include "bridge/zarnel.h"
#include "settings/logcategories.h"

#include <QMetaObject>
#include <QThread>

#include <cstdint>
#include <vector>

namespace {

void runExchange(VykExchange& job)
{
    std::vector<std::uint8_t> reply(std::size_t(job.replyCapacity), 0);
    std::uint32_t replyLength = 0;
    job.status = ZR_Comm(job.handle, job.frame.size(), reinterpret_cast<const std::uint8_t*>(job.frame.constData()),
                         &replyLength, reply.data(), std::uint32_t(reply.size()), job.timeout);
    // Keeps the copy below inside the reply buffer when the library reports more bytes than
    // job.replyCapacity.
    if (replyLength > reply.size())
        replyLength = std::uint32_t(reply.size());
    job.reply = QByteArray(reinterpret_cast<const char*>(reply.data()), int(replyLength));
    // Closed here, before the next exchange can use the handle.
    if (job.closeOnFailure && job.handle != ZR_NO_HANDLE && VykStatus::closesHandle(job.status)) {
        ZR_Close(job.handle);
        job.closed = true;
    }
}

} // namespace

VykLink::VykLink(QObject* parent)
    : QObject(parent)
    , m_owner(std::make_shared<Owner>())
    , m_thread(new QThread)
    , m_worker(new QObject)
{
    m_owner->link = this;
    m_thread->setObjectName(QStringLiteral("VykBridge"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

VykLink::~VykLink()
{
    {
        // Taking the mutex waits for a job that is just posting its result; later jobs find no
        // link and post nothing.
        std::lock_guard<std::mutex> guard(m_owner->mutex);
        m_owner->link = nullptr;
    }
    m_thread->quit();
    // A bridge that stays busy would hold its exchange for up to the
    // library's fifteen minutes: closing the handle ends the wait at the
    // chip's next answer, so the thread ends with the link.
    {
        std::lock_guard<std::mutex> guard(m_owner->mutex);
        m_owner->stopping = true;
        if (m_owner->running != ZR_NO_HANDLE)
            ZR_Close(m_owner->running);
    }
    m_thread->wait();
    delete m_worker;
    delete m_thread;
}

bool VykLink::exchange(const VykExchange& job, Done done)
{
    if (m_done.size() >= MaxPending) {
        qCWarning(lcPlus) << "Vyk bridge queue full; frame for handle" << job.handle << "dropped";
        return false;
    }
    const quint64 id = ++m_nextId;
    m_done.insert(id, std::move(done));
    QMetaObject::invokeMethod(
        m_worker,
        [owner = m_owner, id, job] {
            VykExchange result = job;
            {
                std::lock_guard<std::mutex> guard(owner->mutex);
                if (owner->stopping)
                    return;   // the link is going: nothing new starts
                owner->running = job.handle;
            }
            runExchange(result);
            // Held across the post, so the link can't be destroyed between the test and the call.
            std::lock_guard<std::mutex> guard(owner->mutex);
            owner->running = ZR_NO_HANDLE;
            if (VykLink* link = owner->link)
                QMetaObject::invokeMethod(link, [link, id, result] { link->deliver(id, result); },
                                          Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}

void VykLink::deliver(quint64 id, const VykExchange& result)
{
    // Taken out before it runs, so a callback that hands over another exchange finds its own place
    // free, and idle() then waits for the new one too.
    const Done done = m_done.take(id);
    if (done)
        done(result);
    if (m_done.isEmpty())
        emit idle();
}
