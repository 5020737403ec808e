#pragma once
// Holds a service's thread from the moment it takes this call up to
// release() or the end of the hold, so that what reaches the service
// meanwhile waits for it.

#include <QMetaObject>
#include <QObject>
#include <QSemaphore>

#include <memory>
#include <utility>

class ServiceHold
{
public:
    explicit ServiceHold(QObject* service) : m_gates(std::make_shared<Gates>())
    {
        QMetaObject::invokeMethod(service, [gates = m_gates] {
            gates->entered.release();
            gates->go.acquire();
        });
    }
    ~ServiceHold() { release(); }
    ServiceHold(const ServiceHold&) = delete;
    ServiceHold& operator=(const ServiceHold&) = delete;

    // True once the service's thread is held.
    bool entered() { return m_gates->entered.tryAcquire(1, 10000); }
    void release()
    {
        if (!std::exchange(m_released, true))
            m_gates->go.release();
    }

private:
    struct Gates {
        QSemaphore entered;
        QSemaphore go;
    };
    std::shared_ptr<Gates> m_gates;
    bool m_released = false;
};
