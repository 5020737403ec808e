#pragma once
// The Joinel Zora family of the box directory: a map only. Its boxes show
// their page, but no service of the program drives them, so every request
// to the family is a no-op, and its profile words are those of the Zora
// family, which the registration relays.

#include "core/boxfamily.h"

class JoinelFamily : public BoxFamily
{
public:
    JoinelFamily();

    void requestFirmware(int) override {}
    Answer redetect(int) override { return Answer::Later; }
    void showBox(int) override {}
    bool sendExitFrames(int, const QDeadlineTimer&) override { return false; }
    void saveProfile(int, int) override {}
    void selectProfile(int box, int profile) override;
};
