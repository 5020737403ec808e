/*
 * Plays a three-fan controller: each write is first recorded as a duty or LED report if it is one,
 * then answered by `responder` or by the built-in replies. Records are copied out under m_mutex.
 */
#include "simfirstgen.h"

#include "settings/config.h"

namespace simusb {

SimFirstGen::SimFirstGen(int box)
    : SimController(Config::halvoProductBase, "firstgen", box, L"Simulated first-generation controller", 900,
                    {1, 2, 3})
{
}

std::string SimFirstGen::pathFor(int box)
{
    return SimController::pathFor("firstgen", box);
}

std::vector<std::pair<int, int>> SimFirstGen::duties() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_duties;
}

std::vector<SimFirstGen::Led> SimFirstGen::leds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_leds;
}

void SimFirstGen::clearRecords()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_duties.clear();
    m_leds.clear();
}

std::vector<Bytes> SimFirstGen::onWrite(const Bytes& data)
{
    // Byte 0 is skipped as the report id. LED reports read up to data[7], hence 8 bytes; 00 32 51
    // 02 03 32 00 00 records {1, 50}.
    if (data.size() >= 8 && data[1] == 0x32 && recording()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (data[2] == 0x51 && data[4] == 0x03)
            m_duties.emplace_back(data[3] - 1, data[5]);
        else if (data[2] == 0x52)
            m_leds.push_back({data[3] - 1, data[4], data[5], data[6], data[7]});
    }
    if (responder)
        return responder(data);
    if (data.size() < 4)
        return {};
    const int a = data[1], b = data[2], port = data[3];
    if (a == 0x33 && b == 0x50)
        return {firmwareReply()};
    if (a == 0x33 && b == 0x51 && port >= 1 && port <= HalvoFanCount)
        return {speedReply(port - 1)};
    // A speed query for port 4 also ends here, echoed with zeros.
    return {report({a, b, port}, 64)};
}

std::shared_ptr<SimFirstGen> addFirstGen(int box)
{
    return add<SimFirstGen>(box);
}

} // namespace simusb
