/*
 * Turns lighting calls into jobs for one LinkWorker per device. A call checks its pointers, copies
 * the values into a lambda and posts it; the worker's thread then calls the link. Open results
 * come back through a queued invocation of deliverOpen, so the connected flags are set and the
 * signal is emitted in this object's thread. The stored light data, the bar mode and
 * m_vendraOpening have no lock, so the public calls must come from that one thread.
 */
#include "peripheraldevices.h"

#include "ebonetmouseusb.h"
#include "linkworker.h"
#include "mordalmouseusb.h"
#include "mousepadusb.h"
#include "q5keyboardusb.h"
#include "talvinheadsetusb.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <array>

namespace {

constexpr int LedCount = 12;
using Channel = std::array<int, LedCount>;

// The first `count` values of a caller's array; the rest 0.
Channel copied(const int* values, int count = LedCount)
{
    Channel c{};
    std::copy(values, values + count, c.begin());
    return c;
}

std::atomic<bool>* connectedFlag(int device)
{
    switch (device) {
    case PeripheralDevices::Vendra:
        return &isVendraConnect;
    case PeripheralDevices::Q5:
        return &isQ5Connect;
    case PeripheralDevices::Talvin:
        return &isTalvinConnect;
    case PeripheralDevices::Ebonet:
        return &isEbonetConnect;
    case PeripheralDevices::Mordal:
        return &isMordalConnect;
    case PeripheralDevices::MousePad:
        return &isMousePadConnect;
    default:
        return nullptr;
    }
}

} // namespace

PeripheralDevices::PeripheralDevices(QObject* parent)
    : QObject(parent),
      m_q5(std::make_unique<Q5KeyboardUsb>()),
      m_talvin(std::make_unique<TalvinHeadsetUsb>()),
      m_ebonet(std::make_unique<EbonetMouseUsb>()),
      m_mordal(std::make_unique<MordalMouseUsb>()),
      m_mousePad(std::make_unique<MousePadUsb>())
{
    for (auto& w : m_workers)
        w = std::make_unique<LinkWorker>();
}

PeripheralDevices::~PeripheralDevices()
{
    // Each reset joins a thread; after the loop no job can use a link or this object. Open results
    // still in the event queue are dropped by Qt together with the object.
    for (auto& w : m_workers)
        w.reset();
}

LinkWorker* PeripheralDevices::worker(int device) const
{
    // Device numbers start at 1, the array at 0: MousePad, 6, is m_workers[5]. Other numbers give
    // null, which calls that take a number from outside must check.
    return device >= Vendra && device <= MousePad ? m_workers[device - 1].get() : nullptr;
}

void PeripheralDevices::open(int device)
{
    LinkWorker* w = worker(device);
    if (!w) {
        qCWarning(lcPeripherals) << "no peripheral number" << device;
        return;
    }
    // Set before posting and cleared in deliverOpen, so vendraOpen queues no second opening in
    // between.
    if (device == Vendra)
        m_vendraOpening = true;
    w->post(LinkWorker::Open, [this, device] {
        // In device order from Talvin, so Talvin is entry 0 and MousePad, 6 - 3, is entry 3.
        ReportLink* const reportLinks[] = {m_talvin.get(), m_ebonet.get(), m_mordal.get(), m_mousePad.get()};
        const bool ok = device == Vendra ? m_vendra.open()
                        : device == Q5   ? m_q5->open() == 1
                                         : reportLinks[device - Talvin]->open() == 1;
        // This runs in the worker's thread; the queued connection moves the result over to the
        // thread of this object.
        QMetaObject::invokeMethod(this, [this, device, ok] { deliverOpen(device, ok); }, Qt::QueuedConnection);
    });
}

void PeripheralDevices::deliverOpen(int device, bool ok)
{
    if (device == Vendra)
        m_vendraOpening = false;
    // A failed opening clears the flag too, so a device that was there before no longer counts as
    // connected.
    if (std::atomic<bool>* flag = connectedFlag(device))
        *flag = ok;
    qCDebug(lcPeripherals) << "peripheral" << device << (ok ? "opened" : "not available");
    emit opened(device, ok);
}

bool PeripheralDevices::vendraOpen()
{
    if (!m_vendraOpening)
        open(Vendra);
    return false;
}

void PeripheralDevices::vendraSetLightData(const int* red, const int* green, const int* blue, const float* brightness)
{
    if (!red || !green || !blue || !brightness)
        return;
    // LedCount + 1 values: the four arrays must hold thirteen, one more than vendraSendLedFrame
    // reads.
    std::copy(red, red + LedCount + 1, m_vendraLight.red.begin());
    std::copy(green, green + LedCount + 1, m_vendraLight.green.begin());
    std::copy(blue, blue + LedCount + 1, m_vendraLight.blue.begin());
    std::copy(brightness, brightness + LedCount + 1, m_vendraLight.brightness.begin());
}

void PeripheralDevices::vendraSendEffectFrame(int lightMode, int colorMode, int lightSpeed)
{
    // A copy for the job, so a later vendraSetLightData cannot change a frame that is queued or
    // being sent.
    const VendraPsuHid::LightData light = m_vendraLight;
    worker(Vendra)->post(LinkWorker::Frame, [this, light, lightMode, colorMode, lightSpeed] {
        m_vendra.setLightData(light.red.data(), light.green.data(), light.blue.data(), light.brightness.data());
        m_vendra.sendEffectFrame(lightMode, colorMode, lightSpeed);
    });
}

void PeripheralDevices::vendraSendLedFrame(int mode, const int* red, const int* green, const int* blue,
                                           const float* brightness)
{
    if (!red || !green || !blue || !brightness)
        return;
    std::array<float, LedCount> bright{};
    std::copy(brightness, brightness + LedCount, bright.begin());
    const Channel r = copied(red), g = copied(green), b = copied(blue);
    worker(Vendra)->post(LinkWorker::Frame, [this, mode, r, g, b, bright] {
        m_vendra.sendLedFrame(mode, r.data(), g.data(), b.data(), bright.data());
    });
}

void PeripheralDevices::vendraTurnOff()
{
    // Posted as a Frame, so it replaces an unsent frame that would light the LEDs again; a frame
    // posted before it starts replaces it in turn.
    worker(Vendra)->post(LinkWorker::Frame, [this] { m_vendra.turnOff(); });
}

void PeripheralDevices::q5SendGradient(const int* red, const int* green, const int* blue)
{
    if (!red || !green || !blue)
        return;
    const Channel r = copied(red), g = copied(green), b = copied(blue);
    worker(Q5)->post(LinkWorker::Frame, [this, r, g, b] { m_q5->sendGradient(r.data(), g.data(), b.data()); });
}

void PeripheralDevices::q5Start()
{
    // Has a kind of its own, so that bar frames posted right after do not replace it.
    worker(Q5)->post(LinkWorker::Start, [this] { m_q5->start(); });
}

void PeripheralDevices::q5SetBarMode(int mode)
{
    m_q5BarMode = mode;
}

void PeripheralDevices::q5SendVolumeBars(const int* levels)
{
    if (!levels)
        return;
    std::array<int, Q5KeyboardUsb::BandCount> bands{};
    std::copy(levels, levels + Q5KeyboardUsb::BandCount, bands.begin());
    // The mode travels with the frame and is set in the link's thread right before the bars are
    // drawn.
    const int mode = m_q5BarMode;
    worker(Q5)->post(LinkWorker::Frame, [this, bands, mode] {
        m_q5->setBarMode(mode);
        m_q5->sendVolumeBars(bands.data());
    });
}

void PeripheralDevices::talvinSetColor(int red, int green, int blue)
{
    worker(Talvin)->post(LinkWorker::Frame, [this, red, green, blue] { m_talvin->setColor(red, green, blue); });
}

template <class Link>
void PeripheralDevices::postColours(int device, Link& link, int leds, const int* red, const int* green,
                                    const int* blue)
{
    if (!red || !green || !blue)
        return;
    // Reads only `leds` values of each array: for the pad 0 to 8, while places 9 to 11 stay 0.
    const Channel r = copied(red, leds), g = copied(green, leds), b = copied(blue, leds);
    // The link is captured by reference, which holds because the destructor ends the threads
    // before the links go.
    worker(device)->post(LinkWorker::Frame, [&link, r, g, b] { link.setColors(r.data(), g.data(), b.data()); });
}

void PeripheralDevices::ebonetSetColors(const int* red, const int* green, const int* blue)
{
    postColours(Ebonet, *m_ebonet, 8, red, green, blue);
}

void PeripheralDevices::mordalSetColors(const int* red, const int* green, const int* blue)
{
    postColours(Mordal, *m_mordal, 10, red, green, blue);
}

void PeripheralDevices::mousePadSetColors(const int* red, const int* green, const int* blue)
{
    postColours(MousePad, *m_mousePad, 9, red, green, blue);
}

void PeripheralDevices::syncSendLedBuffer(int, int, const int*, const int*, const int*)
{
    // The mice and the mouse pad follow the fans through their own links.
}

bool PeripheralDevices::waitIdle(int timeoutMs)
{
    // One clock for all workers: of 100 ms, a first link that takes 70 leaves 30 for the other
    // five together. With 0 left a worker still tells whether it is idle.
    QElapsedTimer t;
    t.start();
    for (auto& w : m_workers)
        if (!w->waitIdle(int(std::max<qint64>(0, timeoutMs - t.elapsed()))))
            return false;
    // Only the threads are known to be idle: an open result may still wait in this object's event
    // queue.
    return true;
}

int PeripheralDevices::pending(int device) const
{
    LinkWorker* w = worker(device);
    return w ? w->pending() : 0;
}
