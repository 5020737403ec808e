#pragma once
// The peripheral lighting links of the whole program (power supply,
// keyboard, headset, two mice, mouse pad), each with a thread of its own.
// Callers in the graphical thread only queue: a call copies its colours and
// returns at once; the link's thread talks to the device. Per link a newer
// frame replaces the one not yet sent, so a slow or silent device never holds
// up the caller and its queue never grows. Open results come back in this
// object's thread, set the device's connected flag and are signalled.

#include "peripherallinks.h"
#include "vendrapsuhid.h"

#include <QObject>

#include <memory>

class EbonetMouseUsb;
class LinkWorker;
class MordalMouseUsb;
class MousePadUsb;
class Q5KeyboardUsb;
class TalvinHeadsetUsb;

class PeripheralDevices : public QObject, public PeripheralLinks
{
    Q_OBJECT

public:
    // The device numbers of the sync tiles and sync events.
    enum Device { Vendra = 1, Q5 = 2, Talvin = 3, Ebonet = 4, Mordal = 5, MousePad = 6 };

    explicit PeripheralDevices(QObject* parent = nullptr);
    // Drops what is still queued, waits for each link's running call and
    // closes the handles.
    ~PeripheralDevices() override;

    // Opens (again) a device in its link's thread; the result sets its
    // connected flag and comes back as `opened`.
    void open(int device);

    // PeripheralLinks.
    void vendraSetLightData(const int* red, const int* green, const int* blue, const float* brightness) override;
    void vendraSendEffectFrame(int lightMode, int colorMode, int lightSpeed) override;
    void vendraSendLedFrame(int mode, const int* red, const int* green, const int* blue,
                            const float* brightness) override;
    void vendraTurnOff() override;
    // Starts opening the power supply and answers false: the answer of the
    // power supply arrives later, through `opened`.
    bool vendraOpen() override;
    void q5SendGradient(const int* red, const int* green, const int* blue) override;
    void talvinSetColor(int red, int green, int blue) override;
    // The device numbers of this path are never set: nothing is sent.
    void syncSendLedBuffer(int device, int byteCount, const int* red, const int* green, const int* blue) override;

    // Keyboard: host-controlled lighting on, the bar drawing mode (kept here
    // and sent with each bar frame), eleven band levels as bars.
    void q5Start();
    void q5SetBarMode(int mode);
    void q5SendVolumeBars(const int* levels);
    // Mice and mouse pad: twelve colours per channel, of which each uses its own LEDs.
    void ebonetSetColors(const int* red, const int* green, const int* blue);
    void mordalSetColors(const int* red, const int* green, const int* blue);
    void mousePadSetColors(const int* red, const int* green, const int* blue);

    // Waits until every link's thread is idle, at most `timeoutMs` in all.
    bool waitIdle(int timeoutMs);
    // Jobs queued to a device's link and not yet started.
    int pending(int device) const;

signals:
    void opened(int device, bool ok);

private:
    void deliverOpen(int device, bool ok);
    LinkWorker* worker(int device) const;
    // Queues a colour frame of a mouse or the pad: the first `leds` colours.
    template <class Link>
    void postColours(int device, Link& link, int leds, const int* red, const int* green, const int* blue);

    VendraPsuHid m_vendra;
    std::unique_ptr<Q5KeyboardUsb> m_q5;
    std::unique_ptr<TalvinHeadsetUsb> m_talvin;
    std::unique_ptr<EbonetMouseUsb> m_ebonet;
    std::unique_ptr<MordalMouseUsb> m_mordal;
    std::unique_ptr<MousePadUsb> m_mousePad;
    // Declared after the links: the threads end before the links close.
    std::unique_ptr<LinkWorker> m_workers[6];

    // Kept in the caller's thread and sent with the next frame that uses them.
    VendraPsuHid::LightData m_vendraLight;
    int m_q5BarMode = 0;
    bool m_vendraOpening = false;
};
