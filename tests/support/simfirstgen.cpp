#include "simfirstgen.h"

#include "settings/config.h"

namespace simusb {

SimFirstGen::SimFirstGen(int box)
    : HidDevice(Config::makerVendorId, std::uint16_t(Config::halvoProductBase + box), 0, pathFor(box))
{
    product = L"Simulated first-generation controller";
    for (auto& r : rpm)
        r = 900;
}

std::string SimFirstGen::pathFor(int box)
{
    return "sim/firstgen/" + std::to_string(box);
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
    if (data.size() >= 8 && data[1] == 0x32) {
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
        return {report({0x33, 0x50, firmwareMajor, firmwareMinor, firmwarePatch}, 64)};
    if (a == 0x33 && b == 0x51 && port >= 1 && port <= 3) {
        const int value = rpm[std::size_t(port - 1)];
        return {report({0x33, 0x51, port, 0, 0, value & 0xFF, (value >> 8) & 0xFF}, 64)};
    }
    return {report({a, b, port}, 64)};
}

std::shared_ptr<SimFirstGen> addFirstGen(int box)
{
    return add<SimFirstGen>(box);
}

} // namespace simusb
