/*
 * Carries light and fan requests for Zora boxes to the service. Port light and duties go through
 * the service's own methods, while the full light and the fixed speed are built here as complete
 * HID reports and passed to writeOwnReport(). The methods that index boxArray, apart from
 * serves(), take box and port as given, so both must already be in range.
 */
#include "zorahidtransport.h"

#include "dutypolicy.h"
#include "halvodezucommandhelper.h"
#include "halvodezuhid.h"
#include "halvodezuthread.h"
#include "zoraports.h"

#include "settings/logcategories.h"

#include <algorithm>

ZoraHidTransport::ZoraHidTransport(HalvoDezuCommandHelper& service)
    : m_service(service)
{
}

int ZoraHidTransport::boxType() const
{
    return BoxTypeDezu;
}

int ZoraHidTransport::portCount() const
{
    return DezuPortCount;
}

bool ZoraHidTransport::serves(int box) const
{
    // The range test has to come first, as it keeps an invalid box from indexing boxArray.
    return ZoraPorts::validBox(box) && ZoraPorts::isOpenZora(m_service.boxArray[box]);
}

void ZoraHidTransport::showPortLight(int box, int port)
{
    m_service.applyPortLight(box, port);
}

void ZoraHidTransport::showFullLight(int box)
{
    const HalvoDezuBox& b = m_service.boxArray[box];
    for (int port = 0; port < DezuPortCount; ++port) {
        const HalvoDezuFan& f = b.rainbowFan[port];
        unsigned char report[HalvoDezuHid::ReportSize];
        // Uses the port's own colours and brightness, whereas the frames the worker builds go out
        // at FullBrightness.
        HalvoDezuHid::buildLedFrame(report, port, f.rColor, f.gColor, f.bColor, f.bright);
        m_service.writeOwnReport(box, port, ZoraRequest::OwnFrame, report);
        qCDebug(lcPlus) << "sendCommand_Light";
    }
}

void ZoraHidTransport::showThermalColor(int box, int port, RgbColor color)
{
    // The effect pass sends it.
    m_service.boxArray[box].rainbowFan[port].fillOutput(color.r, color.g, color.b);
}

void ZoraHidTransport::restoreDuty(int box, int port)
{
    // setSpeedNumber() does not itself store the number it is given; the one to return to is read
    // from Speed_Num.
    setSpeedNumber(box, port, m_service.boxArray[box].rainbowFan[port].Speed_Num);
}

void ZoraHidTransport::setSpeedNumber(int box, int port, int number)
{
    m_service.setZoraDuty(box, port, DutyPolicy::dutyOfSpeedNumber(number));
}

void ZoraHidTransport::setSpeedLevel(int box, int port, int level)
{
    // A level whose duty falls below MinimumDuty is raised to it; the speed-number route applies
    // no such floor here.
    m_service.setZoraDuty(box, port, std::max(DutyPolicy::dutyOfSpeedLevel(level), DutyPolicy::MinimumDuty));
}

void ZoraHidTransport::leaveTemperatureControl(int box, int port)
{
    unsigned char report[HalvoDezuHid::ReportSize];
    // The fixed speed is derived from the port's stored speed number, so leaving temperature
    // control returns the fan to that setting.
    HalvoDezuHid::buildFixedSpeed(report, port,
                                  DutyPolicy::fixedSpeedOfNumber(m_service.boxArray[box].rainbowFan[port].Speed_Num));
    m_service.writeOwnReport(box, port, ZoraRequest::OwnSpeed, report);
    // Listeners receive -1 here, not the speed just handed over.
    emit m_service.sendFanDuty(box, port, -1);
}

void ZoraHidTransport::followTemperature(int box, int port, int temperature)
{
    // Ports with another fan type are left alone, without a log line.
    if (m_service.boxArray[box].rainbowFan[port].fanType != DFT_HalvoZora)
        return;
    qCDebug(lcPlus) << "PWM功能開啟" << box << port << temperature;
    m_service.dezuTempToPWM(temperature, box, port);
}

QString ZoraHidTransport::firmware(int box)
{
    HalvoDezuThread* w = m_service.worker(box);
    if (!w)
        return QStringLiteral("0");
    // Called directly in the caller's thread, not through the worker's queue, so it does not wait
    // behind queued requests; a box without a worker has already answered "0".
    const QString text = w->getFirmwareVersion(box);
    qCDebug(lcPlus) << "HalvoDezuCommandHelper::getFirmware==" << text;
    return text;
}
