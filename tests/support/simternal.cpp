/*
 * Plays the controller's side of the wire: each report written to it is filed for the test and
 * then answered. onWrite sorts a report into one of three lists, lets a responder take over if one
 * is set, and otherwise picks the reply from the command bytes. The lists share one mutex and are
 * handed out as copies, so a test can look at them while another thread writes.
 */
#include "simternal.h"

#include "settings/config.h"

namespace simusb {

SimTernal::SimTernal(int box)
    : SimController(Config::ternalProductBase, "ternal", box, L"Simulated Ternal controller", 900, {2, 1, 7})
{
}

std::string SimTernal::pathFor(int box)
{
    return SimController::pathFor("ternal", box);
}

std::vector<SimTernal::Received> SimTernal::pages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pages;
}

std::vector<SimTernal::Received> SimTernal::duties() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_duties;
}

std::vector<SimTernal::Received> SimTernal::modeFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_modeFrames;
}

void SimTernal::clearReceived()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pages.clear();
    m_duties.clear();
    m_modeFrames.clear();
}

std::vector<Bytes> SimTernal::onWrite(const Bytes& data)
{
    // Index 4 is read below, so a shorter report is dropped here, unrecorded and unseen by the
    // responder.
    if (data.size() < 5)
        return {};
    const int a = data[1], b = data[2], port = data[3], kind = data[4];
    const bool validPort = port >= 1 && port <= 5;
    // The lock ends with this block, so a responder may call pages() or duties() without a
    // deadlock.
    if (recording()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const Received r{data, std::chrono::steady_clock::now(), std::this_thread::get_id()};
        if (a == 0x32 && b == 0x52 && kind == 0x24)
            m_pages.push_back(r);
        else if (a == 0x32 && b == 0x52 && kind == 0x4D)
            m_modeFrames.push_back(r);
        else if (a == 0x32 && b == 0x51)
            m_duties.push_back(r);
    }
    if (responder)
        return responder(data);
    if (a == 0xFE && b == 0x33)
        return answerHandshake ? std::vector<Bytes>{report({0xFE, 0x33, 0x01}, 64)} : std::vector<Bytes>{};
    if (a == 0x33 && b == 0x50)
        return answerFirmware ? std::vector<Bytes>{firmwareReply()} : std::vector<Bytes>{};
    if (a == 0x33 && b == 0x51 && validPort)
        return {speedReply(port - 1)};
    // Must precede the next test, which also matches 32 52 and could answer a mode frame.
    if (a == 0x32 && b == 0x52 && kind == 0x4D)
        return {};
    if (a == 0x32 && (b == 0x52 || b == 0x51) && validPort && speedAfterPage)
        return {speedReply(port - 1)};
    return {report({a, b, port}, 64)};
}

std::shared_ptr<SimTernal> addTernal(int box)
{
    return add<SimTernal>(box);
}

} // namespace simusb
