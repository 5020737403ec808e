/*
 * Carries out the requests for one controller by passing them to HalvoDezuHid. setController must
 * come first: until then serves refuses each box, and LED frames, speed queries and duties are
 * dropped. Firmware text, the preset wheel and the rpm reading skip that test and use the box they
 * are given.
 */
#include "halvodezuthread.h"

#include "halvodezuhid.h"

#include "settings/logcategories.h"

HalvoDezuThread::HalvoDezuThread(QObject* parent)
    : QObject(parent)
{
}

void HalvoDezuThread::setController(hid_device* handle, int box)
{
    m_handle = handle;
    m_box = box;
}

bool HalvoDezuThread::serves(int box) const
{
    return m_handle && box == m_box;
}

QString HalvoDezuThread::getFirmwareVersion(int box)
{
    const QString text = HalvoDezuHid::firmwareVersionText(box);
    qCDebug(lcPlus) << "HalvoDezuThread---Get Ver = " << text;
    return text;
}

void HalvoDezuThread::sendDefaultEffect(int box, int port)
{
    HalvoDezuHid::sendPresetWheel(box, port);
}

void HalvoDezuThread::ThreadPulseThreadData(int box, int port, PortFrame frame)
{
    if (serves(box))
        HalvoDezuHid::sendLedFrame(box, port, frame.red.data(), frame.green.data(), frame.blue.data(),
                                   HalvoDezuHid::FullBrightness);
}

void HalvoDezuThread::ThreadPulseThreadTurnOff(int box, int port)
{
    // Dark is sent as an ordinary LED frame built from a default PortFrame.
    if (serves(box))
        ThreadPulseThreadData(box, port, PortFrame());
}

void HalvoDezuThread::ThreadPulseThreadSendFanSpeed(int box, int port)
{
    if (serves(box))
        HalvoDezuHid::queryFanSpeed(box, port);
}

int HalvoDezuThread::ThreadPulseThreadGetFanSpeed(int box, int port)
{
    return HalvoDezuHid::fanRpm(box, port);
}

void HalvoDezuThread::setFanSpeed_Per(int box, int port, int duty)
{
    // The duty is cut to its low byte, not clamped: 300 would go out as 44.
    if (serves(box))
        HalvoDezuHid::setFanSpeed(box, port, duty & 0xFF);
}
