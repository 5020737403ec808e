/*
 * Passes the box directory's requests for Zora boxes on to the service. m_service refers to the
 * owner's pointer itself, not to a copy, so the methods that use it test it on each call and do
 * nothing while it is null.
 */
#include "zorafamily.h"

#include "halvodezucommandhelper.h"
#include "halvodezuthread.h"

#include "core/hotplugpaths.h"
#include "settings/globals.h"

ZoraFamily::ZoraFamily(HalvoDezuCommandHelper*& service)
    : BoxFamily({"Zora", BoxTypeDezu, DezuPortCount, &checkControllerStr, true, true})
    , m_service(service)
{
}

void ZoraFamily::requestFirmware(int box)
{
    if (m_service)
        m_service->receiveDezuFirmware(box);
}

int ZoraFamily::hotPlugBox(const QString& path) const
{
    return HotPlugPaths::dezuControllerIndex(path);
}

BoxFamily::Answer ZoraFamily::redetect(int box)
{
    if (m_service)
        m_service->getHalvoDezuByOne(box);
    return Answer::Later;
}

void ZoraFamily::showBox(int box)
{
    if (!m_service)
        return;
    m_service->setSelectBoxIndex(box);
    m_service->receiveDezuFirmware(box);
}

bool ZoraFamily::sendExitFrames(int box, const QDeadlineTimer& deadline)
{
    if (!m_service || !present(box))
        return false;
    // A present box answers true even when nothing is sent because it is not connected or has no
    // worker; false is kept for a missing service or a box that is not present.
    if (!m_service->boxArray[box].connected)
        return true;
    // This only hands the job to the worker and returns before the frames are written.
    if (HalvoDezuThread* worker = m_service->worker(box))
        worker->sendExitFrames(deadline);
    return true;
}

void ZoraFamily::saveProfile(int box, int profile)
{
    if (m_service)
        m_service->setSaveProfile(box, profile);
}

void ZoraFamily::selectProfile(int box, int profile)
{
    if (m_service)
        m_service->setSelectProfile(box, profile);
}

void ZoraFamily::stop()
{
    if (!m_service)
        return;
    // The running pass has to end before the service it uses is deleted. Clearing the pointer
    // afterwards turns later calls, a second stop() included, into no-ops.
    m_service->wait();
    delete m_service;
    m_service = nullptr;
}
