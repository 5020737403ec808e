#pragma once
// The Vyk family of the box directory: the boxes behind the bridge chips.
// Their records, queue and bridge thread belong to the Zora service, which
// also ends them; the adapter gives the service its link to the bridge boxes
// and calls the service's Vyk part.

#include "core/boxfamily.h"

class HalvoDezuCommandHelper;

class VykFamily : public BoxFamily
{
public:
    // Installs the bridge link in the service, when there is one already.
    explicit VykFamily(HalvoDezuCommandHelper*& service);

    // A fresh read through the bridge; the last text meanwhile.
    // A bridge chip names no box: AnyBox.
    int hotPlugBox(const QString& path) const override;
    void requestFirmware(int box) override;
    // Probes the box on its bridge, or on every open bridge while it has none.
    Answer redetect(int box) override;
    // The service's Vyk page, its selected box, then the firmware text.
    void showBox(int box) override;
    // A Vyk box keeps what it shows: no exit frames.
    bool sendExitFrames(int, const QDeadlineTimer&) override { return false; }
    void saveProfile(int box, int profile) override;
    void selectProfile(int box, int profile) override;

private:
    HalvoDezuCommandHelper*& m_service;
};
