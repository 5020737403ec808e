#pragma once
// The first-generation family of the box directory. Its service lives in a
// thread of its own: every call leaves a request in the service's inbox, so
// the caller never waits on a device. Holds the owner's pointers to the service and its thread,
// which stop() frees and clears.

#include "core/boxfamily.h"

class HalvoCommandHelper;
class QThread;

class FirstGenFamily : public BoxFamily
{
public:
    FirstGenFamily(HalvoCommandHelper*& service, QThread*& thread);

    int hotPlugBox(const QString& path) const override;
    void requestFirmware(int box) override;
    // Answers later, through the service's sendCanControl.
    Answer redetect(int box) override;
    // The service's page reset, then the box's firmware text.
    void showBox(int box) override;
    // A first-generation box keeps what it shows: no exit frames.
    bool sendExitFrames(int, const QDeadlineTimer&) override { return false; }
    void saveProfile(int box, int profile) override;
    void selectProfile(int box, int profile) override;
    // A detection or poll ends at its next box; the request being served
    // finishes before stop() returns.
    void beginStop() override;
    void stop() override;

private:
    HalvoCommandHelper*& m_service;
    QThread*& m_thread;
};
