#pragma once
// The thread in which every exchange with the Vyk controllers' bridges runs,
// so that a bridge that answers slowly, or busy for minutes, never holds the
// graphical thread. Exchanges run one at a time in the order they were
// handed over; each result comes back to the thread that owns the link.

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

class QThread;

struct VykExchange {
    // What to send.
    int handle = -1;                // bridge library handle
    int slot = -1;                  // its slot in zr_handleArray, -1 when none
    QByteArray frame;
    int timeout = 100;              // the library's time-out value (the tag byte)
    int replyCapacity = 8;
    bool closeOnFailure = true;     // close the handle on the words that ask for it
    // What came back.
    int status = 0;
    QByteArray reply;               // the reply data, status bytes excluded
    bool closed = false;            // the handle was closed after this exchange
};

class VykLink : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const VykExchange&)>;
    // Exchanges waiting or running at most; more are refused.
    static constexpr int MaxPending = 64;

    explicit VykLink(QObject* parent = nullptr);
    ~VykLink() override;

    // Hands one exchange to the bridge thread; `done` runs in the link's own
    // thread with the result. False, with a log line, when MaxPending
    // exchanges already wait: nothing is sent then and `done` never runs.
    bool exchange(const VykExchange& job, Done done);
    // Exchanges handed over whose result has not been delivered yet.
    int pending() const { return m_done.size(); }

signals:
    // All handed-over exchanges have delivered their results.
    void idle();

private:
    void deliver(quint64 id, const VykExchange& result);

    // Whether results may still be posted to this object; shared with the
    // exchanges that run in the bridge thread.
    struct Owner {
        std::mutex mutex;
        VykLink* link = nullptr;
        bool stopping = false;      // no exchange starts any more
        int running = -1;           // handle of the exchange under way
    };
    std::shared_ptr<Owner> m_owner;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr;    // lives in m_thread
    quint64 m_nextId = 0;
    QHash<quint64, Done> m_done;
};
