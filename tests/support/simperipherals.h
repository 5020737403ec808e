#pragma once
// The maker's peripherals on the simulated USB: power supply, keyboard,
// headset, two mice and mouse pad, each with the interfaces a real one shows.
// Each lighting interface keeps the reports it was sent as they would cross
// the wire: their kind (output or feature), report id and data, and when.

#include "simusb.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace simusb {

struct PeripheralReport {
    bool feature = false;   // a feature report (SET_REPORT type 3) rather than an output report
    int reportId = 0;
    Bytes wire;             // the data stage: without the id byte when the id is 0
    std::chrono::steady_clock::time_point when;
};

class SimPeripheral : public HidDevice
{
public:
    using HidDevice::HidDevice;

    std::vector<Bytes> onWrite(const Bytes& data) override;
    bool onSendFeature(const Bytes& data) override;

    std::vector<PeripheralReport> reports() const;
    void clearReports();
    // While held, a report does not go out (as on a device that stops
    // answering) until release().
    void hold();
    void release();
    // Waits until a report is held back, at most `timeoutMs`.
    bool waitUntilHeld(int timeoutMs);

protected:
    // Input reports that answer an output report.
    virtual std::vector<Bytes> answer(const Bytes& data);

private:
    void record(const Bytes& data, bool feature);
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<PeripheralReport> m_reports;
    bool m_held = false;
    int m_waiting = 0;
};

// The power supply answers every report with 64 bytes; the model query
// (31 3D) with 31 3D and the model name.
class SimVendraPsu : public SimPeripheral
{
public:
    SimVendraPsu(std::string modelName, std::string path);
    std::string model;

protected:
    std::vector<Bytes> answer(const Bytes& data) override;
};

struct SimPeripheralSet {
    std::shared_ptr<SimVendraPsu> psu;
    std::shared_ptr<SimPeripheral> keyboard;    // lighting interface 1
    std::shared_ptr<SimPeripheral> keyboardKeys;   // interface 0: keys
    std::shared_ptr<SimPeripheral> headset;     // lighting interface 3
    std::shared_ptr<SimPeripheral> headsetAudio;   // interface 0
    std::shared_ptr<SimPeripheral> ebonet;
    std::shared_ptr<SimPeripheral> mordal;
    std::shared_ptr<SimPeripheral> mousePad;
};

// Registers every peripheral (the power supply with this model name).
SimPeripheralSet addPeripherals(const std::string& psuModel = "VX850G");

} // namespace simusb
