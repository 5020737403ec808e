#pragma once
// The link of the Zora controllers on USB HID: frames and duties go to the
// box's worker as queued requests, reports of the service's own handle are
// written by that worker too.

#include "zoratransport.h"

class HalvoDezuCommandHelper;

class ZoraHidTransport : public ZoraTransport
{
public:
    explicit ZoraHidTransport(HalvoDezuCommandHelper& service);

    int boxType() const override;
    int portCount() const override;
    bool serves(int box) const override;
    void showPortLight(int box, int port) override;
    void showFullLight(int box) override;
    void showThermalColor(int box, int port, RgbColor color) override;
    void restoreDuty(int box, int port) override;
    void setSpeedNumber(int box, int port, int number) override;
    void setSpeedLevel(int box, int port, int level) override;
    void leaveTemperatureControl(int box, int port) override;
    void followTemperature(int box, int port, int temperature) override;
    // A controller on USB HID keeps nothing of its own.
    void storeSettings(int) override {}
    QString firmware(int box) override;

private:
    HalvoDezuCommandHelper& m_service;
};
