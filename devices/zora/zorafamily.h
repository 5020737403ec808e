#pragma once
// The Zora family of the box directory: the boxes of the Zora service's
// USB HID controllers. Calls the service; holds the owner's pointer to it,
// which stop() frees and clears.

#include "core/boxfamily.h"

class HalvoDezuCommandHelper;

class ZoraFamily : public BoxFamily
{
public:
    explicit ZoraFamily(HalvoDezuCommandHelper*& service);

    int hotPlugBox(const QString& path) const override;
    void requestFirmware(int box) override;
    // Answers later, through the service's sendCanControl.
    Answer redetect(int box) override;
    // The service's selected box, then its firmware text.
    void showBox(int box) override;
    // The preset colour-wheel frame on every port of a connected box.
    bool sendExitFrames(int box, const QDeadlineTimer& deadline) override;
    void saveProfile(int box, int profile) override;
    void selectProfile(int box, int profile) override;
    // The running effect pass ends, then the workers and the weather generator.
    void stop() override;

private:
    HalvoDezuCommandHelper*& m_service;
};
