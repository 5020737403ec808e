#include "ternalfamily.h"

#include "halvoxcommandhelper.h"
#include "halvoxsendcommandthread.h"

#include "core/hotplugpaths.h"
#include "settings/globals.h"

// The box bar and the selection at start do not look at the Ternal map. The
// presence check counts the Ternal controllers but decides nothing by the
// counts beyond its warnings: the map enables a box, and a selected Ternal
// box is not left for one counted box elsewhere.
TernalFamily::TernalFamily(HalvoXCommandHelper*& service)
    : BoxFamily({"Ternal", BoxTypeTernal, HalvoXSendCommandThread::FanCount, &checkHalvoX, false, false, true,
                 PresenceRules::Keeps | PresenceRules::Enables | PresenceRules::HoldsView})
    , m_service(service)
{
}

void TernalFamily::requestFirmware(int box)
{
    if (!m_service)
        return;
    if (HalvoXSendCommandThread* w = m_service->worker(box))
        emit m_service->sendDezuFirmware(w->firmwareVersion());
}

int TernalFamily::hotPlugBox(const QString& path) const
{
    return HotPlugPaths::ternalControllerIndex(path);
}

BoxFamily::Answer TernalFamily::redetect(int box)
{
    if (!m_service)
        return Answer::Later;
    return m_service->getHalvoTernalByBox(box) ? Answer::Controllable : Answer::Lost;
}

void TernalFamily::showBox(int box)
{
    if (!m_service)
        return;
    int command[3] = {ChangeBoxCommand, box, selectedProfileNumber};
    m_service->receiveData(HalvoXCommand{command});
}

bool TernalFamily::sendExitFrames(int box, const QDeadlineTimer& deadline)
{
    if (!m_service || !present(box))
        return false;
    if (HalvoXSendCommandThread* w = m_service->worker(box))
        w->sendDefaultOnExit(box, 0, deadline);
    return true;
}

void TernalFamily::saveProfile(int box, int profile)
{
    if (!m_service)
        return;
    int command[3] = {SaveProfileCommand, box, profile};
    m_service->receiveData(HalvoXCommand{command});
}

void TernalFamily::selectProfile(int box, int profile)
{
    if (!m_service)
        return;
    int command[3] = {SelectProfileCommand, box, profile};
    m_service->receiveData(HalvoXCommand{command});
}

void TernalFamily::beginStop()
{
    if (m_service)
        m_service->beginStop();
}

void TernalFamily::stop()
{
    delete m_service;
    m_service = nullptr;
}
