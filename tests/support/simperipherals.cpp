/*
 * Records each output and feature report of a peripheral, and lets a test hold reports back before
 * they count as sent. Writes pass through record() and then answer(), which the power supply
 * overrides to reply; feature reports are only recorded. One mutex and condition variable per
 * device serve both the writers and the waiting test.
 */
#include "simperipherals.h"

#include "settings/config.h"


namespace simusb {

std::vector<Bytes> SimPeripheral::onWrite(const Bytes& data)
{
    record(data, false);
    return answer(data);
}

bool SimPeripheral::onSendFeature(const Bytes& data)
{
    record(data, true);
    return true;
}

std::vector<Bytes> SimPeripheral::answer(const Bytes&)
{
    return {};
}

void SimPeripheral::record(const Bytes& data, bool feature)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waiting;
    m_changed.notify_all();
    // The wait frees m_mutex, so reports() and release() still work meanwhile. It has no time
    // limit, and a held report is neither timestamped nor listed until released.
    m_changed.wait(lock, [this] { return !m_held; });
    --m_waiting;
    PeripheralReport r;
    r.feature = feature;
    r.reportId = data.empty() ? 0 : data[0];
    // A leading 0 means no report id and is not sent: 00 31 3D is kept as 31 3D, while 05 01 stays
    // whole.
    r.wire = (!data.empty() && data[0] == 0) ? Bytes(data.begin() + 1, data.end()) : data;
    r.when = std::chrono::steady_clock::now();
    if (recording())
        m_reports.push_back(std::move(r));
}

void SimPeripheral::hold()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held = true;
}

void SimPeripheral::release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = false;
    }
    m_changed.notify_all();
}

bool SimPeripheral::waitUntilHeld(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Testing m_held as well keeps writers that were released but have not yet woken from counting
    // as held.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_held && m_waiting > 0; });
}

std::vector<PeripheralReport> SimPeripheral::reports() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reports;
}

void SimPeripheral::clearReports()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reports.clear();
}

SimVendraPsu::SimVendraPsu(std::string modelName, std::string path)
    : SimPeripheral(Config::peripheralVendorId, Config::vendraPsuProductId, 0, std::move(path)),
      model(std::move(modelName))
{
}

// The command is read after the id byte, but the reply starts with it directly. Reports under 3
// bytes get 64 zeros.
std::vector<Bytes> SimVendraPsu::answer(const Bytes& data)
{
    Bytes reply(64, 0);
    if (data.size() >= 3 && data[1] == 0x31 && data[2] == 0x3D) {
        reply[0] = 0x31;
        reply[1] = 0x3D;
        // At most 62 characters fit after the two command bytes; "VX850G" fills bytes 2 to 7.
        for (std::size_t i = 0; i < model.size() && i + 2 < reply.size(); ++i)
            reply[i + 2] = std::uint8_t(model[i]);
    } else if (data.size() >= 3) {
        reply[0] = data[1];
        reply[1] = data[2];
    }
    return {reply};
}

// Both keyboard interfaces share one product id, as do both headset ones, so only the interface
// number or path tells them apart.
SimPeripheralSet addPeripherals(const std::string& psuModel)
{
    const auto dev = [](std::uint16_t pid, int iface, const char* path) {
        return add<SimPeripheral>(Config::peripheralVendorId, pid, iface, path);
    };
    SimPeripheralSet s;
    s.psu = add<SimVendraPsu>(psuModel, "/dev/hidraw-psu");
    // The keys' interface comes first, as the system lists it.
    s.keyboardKeys = dev(Config::q5KeyboardProductId, 0, "/dev/hidraw-kbd0");
    s.keyboard = dev(Config::q5KeyboardProductId, 1, "/dev/hidraw-kbd1");
    s.headsetAudio = dev(Config::talvinHeadsetProductId, 0, "/dev/hidraw-headset0");
    s.headset = dev(Config::talvinHeadsetProductId, 3, "/dev/hidraw-headset3");
    s.ebonet = dev(Config::ebonetMouseProductId, 0, "/dev/hidraw-ebonet");
    s.mordal = dev(Config::mordalMouseProductId, 0, "/dev/hidraw-mordal");
    s.mousePad = dev(Config::mousePadProductId, 0, "/dev/hidraw-pad");
    return s;
}

} // namespace simusb
