// The entry points that the main window wires now and whose behaviour comes
// with the effect engine, the scripts, the remote and voice commands and the
// Vyk controllers. Each one logs that it was asked and changes nothing.

#include "halvodezucommandhelper.h"

#include "settings/logcategories.h"

namespace {
void notYet(const char* entry)
{
    qCDebug(lcPlus) << entry << ": not handled by this build";
}
} // namespace

void HalvoDezuCommandHelper::getVykHalvoDezu() { notYet("getVykHalvoDezu"); }
void HalvoDezuCommandHelper::testSendCommand(hid_device*, int, int, int, int, int*, int*, int*, float*)
{
    notYet("testSendCommand");
}
void HalvoDezuCommandHelper::sendCross() { notYet("sendCross"); }
void HalvoDezuCommandHelper::receiveAPPRGBData(int, int, int, int, float, int, QString)
{
    notYet("receiveAPPRGBData");
}
void HalvoDezuCommandHelper::sendCommandReadFanSpeed(int) {}
void HalvoDezuCommandHelper::runMusicModeTimer() { notYet("runMusicModeTimer"); }
void HalvoDezuCommandHelper::receiveMobileVolume(int) { notYet("receiveMobileVolume"); }
void HalvoDezuCommandHelper::receiveHotKeyCommand(int, int) { notYet("receiveHotKeyCommand"); }
void HalvoDezuCommandHelper::receiveBB(int, int, QString) { notYet("receiveBB"); }
void HalvoDezuCommandHelper::sendMeteor() { notYet("sendMeteor"); }
void HalvoDezuCommandHelper::receiveSeriesRGB(int, int, int*, int*, int*, float*) { notYet("receiveSeriesRGB"); }
void HalvoDezuCommandHelper::receiveSeriesLightMode(int) { notYet("receiveSeriesLightMode"); }
void HalvoDezuCommandHelper::receiveSeriesColorMode(int) { notYet("receiveSeriesColorMode"); }
void HalvoDezuCommandHelper::receiveSeriesLightSpeed(int) { notYet("receiveSeriesLightSpeed"); }
void HalvoDezuCommandHelper::runScript() { notYet("runScript"); }
void HalvoDezuCommandHelper::receiveSpeech(int, int, int, int, int, int, float, bool) { notYet("receiveSpeech"); }
void HalvoDezuCommandHelper::receiveSpeechMode(int, int, int, bool, int) { notYet("receiveSpeechMode"); }
void HalvoDezuCommandHelper::receiveSpeechColor(int, int, int, float, QString, int) { notYet("receiveSpeechColor"); }
void HalvoDezuCommandHelper::receiveSpeechFanSpeed(int) { notYet("receiveSpeechFanSpeed"); }
void HalvoDezuCommandHelper::receiveDefault(int, int) { notYet("receiveDefault"); }
void HalvoDezuCommandHelper::receiveStartSyncVendra() { notYet("receiveStartSyncVendra"); }
void HalvoDezuCommandHelper::sendVykCommand() { notYet("sendVykCommand"); }
void HalvoDezuCommandHelper::checkVykConnect(int) { notYet("checkVykConnect"); }
void HalvoDezuCommandHelper::receiveSyncEvent(int, bool) { notYet("receiveSyncEvent"); }
void HalvoDezuCommandHelper::receiveSyncDeviceStatus() { notYet("receiveSyncDeviceStatus"); }
void HalvoDezuCommandHelper::setScript(QStringList) { notYet("setScript"); }
