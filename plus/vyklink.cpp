#include "vyklink.h"

#include "vykstatus.h"

#include "bridge/zarnel.h"
#include "settings/logcategories.h"

#include <QMetaObject>
#include <QThread>

#include <cstdint>
#include <vector>

namespace {

// The bridge library's bound on one exchange is fifteen minutes; at exit the
// link waits this long for a running one and then leaves it behind.
constexpr unsigned long ShutdownWaitMs = 2000;

void runExchange(VykExchange& job)
{
    std::vector<std::uint8_t> reply(std::size_t(job.replyCapacity), 0);
    std::uint32_t replyLength = 0;
    job.status = ZR_Comm(job.handle, job.frame.size(), reinterpret_cast<const std::uint8_t*>(job.frame.constData()),
                         &replyLength, reply.data(), std::uint32_t(reply.size()), job.timeout);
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
        std::lock_guard<std::mutex> guard(m_owner->mutex);
        m_owner->link = nullptr;
    }
    m_thread->quit();
    if (!m_thread->wait(ShutdownWaitMs)) {
        // A bridge that stays busy: the exchange ends by the library's own
        // bound; its thread is left to it rather than holding the exit.
        qCWarning(lcPlus) << "Vyk bridge thread still in an exchange at exit; left running";
        return;
    }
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
            runExchange(result);
            std::lock_guard<std::mutex> guard(owner->mutex);
            if (VykLink* link = owner->link)
                QMetaObject::invokeMethod(link, [link, id, result] { link->deliver(id, result); },
                                          Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}

void VykLink::deliver(quint64 id, const VykExchange& result)
{
    const Done done = m_done.take(id);
    if (done)
        done(result);
    if (m_done.isEmpty())
        emit idle();
}
