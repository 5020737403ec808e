// Entry points that the main window wires but that do nothing in this
// build: sendCross has no caller yet and testSendCommand is never connected.
// Each one logs that it was asked and changes nothing.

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
