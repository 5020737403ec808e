/*
 * Models a fan controller that files the fan settings it is sent and answers each report by its
 * command bytes. onWrite records first and replies second, so settings are kept even when a
 * responder scripts the answers. The two lists are guarded by one mutex and returned as copies.
 */
#include "simzora.h"

#include "settings/config.h"

namespace simusb {

SimZora::SimZora(int box)
    : SimController(Config::zoraProductBase, "zora", box, L"Simulated Zora controller", 1200, {1, 2, 3})
{
}

std::string SimZora::pathFor(int box)
{
    return SimController::pathFor("zora", box);
}

void SimZora::record(const Bytes& data)
{
    // Eight bytes are required because a fixed speed reaches up to data[7]; a duty report shorter
    // than that is skipped too.
    if (data.size() < 8 || data[1] != 0x32 || data[2] != 0x51)
        return;
    const int port = data[3] - 1;
    if (!recording())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A speed arrives low byte first: B0 04 becomes 0xB0 | (0x04 << 8) = 1200.
    if (data[4] == 0x01)
        m_duties.emplace_back(port, data[5]);
    else if (data[4] == 0x02)
        m_fixedSpeeds.emplace_back(port, data[6] | (data[7] << 8));
}

std::vector<SimZora::Setting> SimZora::duties() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_duties;
}

std::vector<SimZora::Setting> SimZora::fixedSpeeds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fixedSpeeds;
}

void SimZora::clearSettings()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_duties.clear();
    m_fixedSpeeds.clear();
}

std::vector<Bytes> SimZora::onWrite(const Bytes& data)
{
    record(data);
    if (responder)
        return responder(data);
    if (data.size() < 4)
        return {};
    const int a = data[1], b = data[2], port = data[3];
    const bool validPort = port >= 1 && port <= 5;
    if (a == 0x33 && b == 0x50)
        return {firmwareReply()};
    // Ports count from 1 on the wire and from 0 in speedReply, so port 3 asks for index 2.
    if (a == 0x33 && b == 0x51 && validPort)
        return {speedReply(port - 1, 65)};
    if (a == 0x32 && (b == 0x52 || b == 0x51) && validPort && speedAfterFrame)
        return {speedReply(port - 1)};
    // Anything else is acknowledged with its own command bytes.
    return {report({a, b, port}, 64)};
}

std::shared_ptr<SimZora> addZora(int box)
{
    return add<SimZora>(box);
}

} // namespace simusb
