/*
 * Defines the process-wide variables and their start values. They exist before main() runs and
 * hold these values until other code writes them; the main settings can also be put back here as a
 * group.
 */
#include "globals.h"

#include "config.h"

const QString dataFolderName = QStringLiteral("HalvoPrismora");
const QString programVersion = QStringLiteral("1.1.817");
const QString updateCommandType = QStringLiteral("Qv010");

PresenceMap checkControllerStr;
PresenceMap checkHalvoDezuV2;
PresenceMap checkHalvo;
PresenceMap checkHalvoX;
PresenceMap vykJoinelCountStr;

namespace MainSettings {
bool AutoUpdate = true;
int Language = 0;
QString Password = QString::fromLatin1(Config::defaultLockPin);
bool OpenPassword = false;
bool isAutoRun = true;
bool isSyncVendra = false;
bool isSyncQ5 = false;
bool isSyncTalvin = false;
bool isSyncEbonet = false;
bool isSyncMordal = false;
bool isSyncMousePad = false;

// Repeats the initial values above, so a changed default has to be changed in both places. It
// touches memory only, not Device.ini, and leaves the variables outside this namespace alone.
void resetToDefaults()
{
    AutoUpdate = true;
    Language = 0;
    Password = QString::fromLatin1(Config::defaultLockPin);
    OpenPassword = false;
    isAutoRun = true;
    isSyncVendra = isSyncQ5 = isSyncTalvin = isSyncEbonet = isSyncMordal = isSyncMousePad = false;
}
} // namespace MainSettings

// The braces set every band to 0.
std::array<std::atomic<int>, VolumeBandCount> volumeArr{};

QString appDirPrefix;

std::atomic<int> SelectBoxIndex{0};
std::atomic<int> activeBoxIndex{0};
std::atomic<int> selectedProfileNumber{1};
std::atomic<int> computerVolumeValue{100};
std::atomic<int> preComputerVolumeValue{100};
std::atomic<int> mobileVolumeValue{100};
std::atomic<int> preMobileVolumeValue{100};
std::atomic<int> powerType{0};
const int effectTimerInterval = 30;

std::atomic<bool> isVendraConnect{false};
std::atomic<bool> isQ5Connect{false};
std::atomic<bool> isTalvinConnect{false};
std::atomic<bool> isEbonetConnect{false};
std::atomic<bool> isMordalConnect{false};
std::atomic<bool> isMousePadConnect{false};

// Each of the four places needs its own -1: a shorter list would fill the rest with 0, which does
// not mean closed.
std::array<int, BridgeHandleCount> zr_handleArray{-1, -1, -1, -1};

int m_id = 0;
int fan_id = 0;
QString UUIDStr;
