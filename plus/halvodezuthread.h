#pragma once
// The per-controller writer of a Zora controller on USB HID. It lives in a
// thread of its own and turns the service's queued requests into link
// operations. Every worker receives every request; only the worker of the
// request's box acts on it.

#include "portframe.h"

#include <QObject>
#include <QString>

struct hid_device_;
typedef struct hid_device_ hid_device;

class HalvoDezuThread : public QObject
{
    Q_OBJECT

public:
    explicit HalvoDezuThread(QObject* parent = nullptr);

    // Set once, before the worker's thread starts: the service's handle of the
    // controller (only tested for being set) and the box it serves.
    void setController(hid_device* handle, int box);
    int box() const { return m_box; }

    // Called directly from the graphical thread.
    QString getFirmwareVersion(int box);
    // The preset colour-wheel frame, sent when the program exits.
    void sendDefaultEffect(int box, int port);

public slots:
    void ThreadPulseThreadData(int box, int port, PortFrame frame);
    void ThreadPulseThreadTurnOff(int box, int port);
    void ThreadPulseThreadSendFanSpeed(int box, int port);
    int ThreadPulseThreadGetFanSpeed(int box, int port);
    void setFanSpeed_Per(int box, int port, int duty);

private:
    bool serves(int box) const;

    hid_device* m_handle = nullptr;
    int m_box = -1;
};
