/*
 * Adapts the first-generation service to the common box interface by forwarding each request to
 * it. The service and thread are held as references to the caller's pointers, so a service set
 * later is picked up and stop() clears the caller's pointers too. While the service is null,
 * requests do nothing.
 */
#include "firstgenfamily.h"

#include "halvobox.h"
#include "halvocommandhelper.h"

#include "core/hotplugpaths.h"
#include "settings/globals.h"

#include <QThread>

FirstGenFamily::FirstGenFamily(HalvoCommandHelper*& service, QThread*& thread)
    : BoxFamily({"first generation", BoxTypeHalvo, HalvoBox::FanCount, &checkHalvo, true, true})
    , m_service(service)
    , m_thread(thread)
{
}

void FirstGenFamily::requestFirmware(int box)
{
    if (m_service)
        m_service->receiveHalvoFirmware(box);
}

int FirstGenFamily::hotPlugBox(const QString& path) const
{
    return HotPlugPaths::halvoControllerIndex(path);
}

BoxFamily::Answer FirstGenFamily::redetect(int box)
{
    if (m_service)
        m_service->getHalvoControllerByOne(box);
    // Later is returned even without a service, so this answer does not prove that a detection was
    // started.
    return Answer::Later;
}

void FirstGenFamily::showBox(int box)
{
    if (m_service) {
        m_service->receiveResetViewRequest();
        m_service->receiveHalvoFirmware(box);
    }
}

void FirstGenFamily::saveProfile(int box, int profile)
{
    if (m_service)
        m_service->receiveHalvoSave(box, profile);
}

void FirstGenFamily::selectProfile(int box, int profile)
{
    if (m_service)
        m_service->receiveHalvoSelectProfile(box, profile);
}

// Only asks the service and thread to end and returns without waiting; stop() does the waiting.
void FirstGenFamily::beginStop()
{
    if (m_service)
        m_service->requestStop();
    if (m_thread)
        m_thread->quit();
}

void FirstGenFamily::stop()
{
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
    // Deleted only after the wait, when the thread's loop has ended. A second call finds both
    // pointers null and changes nothing.
    delete m_service;
    m_service = nullptr;
    delete m_thread;
    m_thread = nullptr;
}
