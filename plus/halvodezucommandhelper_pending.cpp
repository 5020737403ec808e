// The entry points that the main window wires now and whose behaviour comes
// with later work (the music tick); testSendCommand is never
// connected. Each one logs that it was asked and changes nothing.

#include "halvodezucommandhelper.h"

#include "settings/logcategories.h"

namespace {
void notYet(const char* entry)
{
    qCDebug(lcPlus) << entry << ": not handled by this build";
}
} // namespace

void HalvoDezuCommandHelper::testSendCommand(hid_device*, int, int, int, int, int*, int*, int*, float*)
{
    notYet("testSendCommand");
}
void HalvoDezuCommandHelper::sendCross() { notYet("sendCross"); }
void HalvoDezuCommandHelper::sendCommandReadFanSpeed(int) {}
void HalvoDezuCommandHelper::runMusicModeTimer() { notYet("runMusicModeTimer"); }
