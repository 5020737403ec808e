#pragma once
// The link of the Vyk controllers behind the bridge chips: what the Zora
// service asks of a Vyk box becomes an entry of the service's Vyk queue,
// which sends one exchange at a time through the bridge thread. A Vyk
// controller runs its light modes itself: a port takes a mode frame.

#include "devices/zora/zoratransport.h"

class HalvoDezuCommandHelper;

class VykBridgeTransport : public ZoraTransport
{
public:
    explicit VykBridgeTransport(HalvoDezuCommandHelper& service);

    int boxType() const override;
    int portCount() const override;
    bool serves(int box) const override;
    void showPortLight(int box, int port) override;
    // Still frames of a box the bridge has answered for, straight to the
    // bridge thread behind what it already has.
    void showFullLight(int box) override;
    void showThermalColor(int box, int port, RgbColor color) override;
    void restoreDuty(int box, int port) override;
    void setSpeedNumber(int box, int port, int number) override;
    void setSpeedLevel(int box, int port, int level) override;
    void leaveTemperatureControl(int box, int port) override;
    void followTemperature(int box, int port, int temperature) override;
    void storeSettings(int box) override;
    // Starts a fresh read; the text of the last one meanwhile.
    QString firmware(int box) override;

private:
    void queueDuty(int box, int port, int duty);

    HalvoDezuCommandHelper& m_service;
};
