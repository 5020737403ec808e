#pragma once
// Runs the presence check's counting pass (ScanUSB::countAll) in a thread of
// its own and hands the counts back to the thread that owns the scanner, so
// that opening and closing every counted controller never holds the
// graphical thread. Requests made while a pass runs become one more pass
// after it.

#include "presencerules.h"

#include <QMetaType>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class PresenceScanner : public QObject
{
    Q_OBJECT

public:
    using CountFunction = std::function<PresenceRules::UsbCounts()>;

    // `count` is the pass to run: ScanUSB::countAll in the program.
    explicit PresenceScanner(CountFunction count, QObject* parent = nullptr);
    // Waits for a pass under way; no further pass starts.
    ~PresenceScanner() override;

    // Starts a pass, or asks for one more after the pass under way.
    void request();
    // A pass runs or is asked for.
    bool busy() const { return m_running || m_again; }

signals:
    // The counts of a finished pass, in the scanner's own thread.
    void scanned(const PresenceRules::UsbCounts& counts);

private:
    void start();
    void finished(const PresenceRules::UsbCounts& counts);

    CountFunction m_count;
    std::thread m_thread;
    bool m_running = false;
    bool m_again = false;
    // Shared with the pass: whether its result may still be posted here.
    struct Owner {
        std::mutex mutex;
        PresenceScanner* scanner = nullptr;
    };
    std::shared_ptr<Owner> m_owner;
};

Q_DECLARE_METATYPE(PresenceRules::UsbCounts)
