#pragma once
// The Ternal family of the box directory: one box worker per box index, each
// in a thread of its own. Holds the owner's pointer to the service, which
// stop() frees and clears.

#include "core/boxfamily.h"

class HalvoXCommandHelper;

class TernalFamily : public BoxFamily
{
public:
    explicit TernalFamily(HalvoXCommandHelper*& service);

    // The service's page command that saves (1) or selects (7) a profile.
    static constexpr int SaveProfileCommand = 1;
    // The change of the selected box: its five ports go to the page.
    static constexpr int ChangeBoxCommand = 2;
    static constexpr int SelectProfileCommand = 7;

    // The worker's text of the last greeting, through the service's
    // firmware signal.
    int hotPlugBox(const QString& path) const override;
    void requestFirmware(int box) override;
    // The service opens the box at once and rewrites its map character.
    Answer redetect(int box) override;
    // The box's ports with the selected profile go to the page.
    void showBox(int box) override;
    // The default-mode frame on every monitored port.
    bool sendExitFrames(int box, const QDeadlineTimer& deadline) override;
    void saveProfile(int box, int profile) override;
    void selectProfile(int box, int profile) override;
    // The effect tick stops and every worker starts its end at once; stop()
    // waits for each after what is queued to it, its exit frames among it.
    void beginStop() override;
    void stop() override;

private:
    HalvoXCommandHelper*& m_service;
};
