#pragma once
// Shared by the dispatcher's source files: the ranges a request's values are
// checked against, and the walk over the addressed Zora ports.

#include "remotedispatcher.h"
#include "remoteservices.h"

#include <QChar>

namespace RemoteLimits {

// A mask character that selects its box, port or LED.
constexpr QLatin1Char Selected('1');

// Light modes, colour modes and speeds of the Zora family, colours and the
// 0..10 brightness scale of the application, profiles and speed levels.
constexpr int LastLightMode = 28;
constexpr int LastColorMode = 2;
constexpr int LastLightSpeed = 3;
constexpr int LastMusicMode = 2;
constexpr int FirstMobileLightMode = 11;
constexpr int SingleColorMode = 1;
constexpr int HalvoMusicMode = 7;
constexpr int LastColour = 255;
constexpr int LastBright = 10;
constexpr float BrightScale = 10.0f;
constexpr int FirstProfile = 1;
constexpr int LastProfile = 5;
constexpr int LastSpeedLevel = 5;
constexpr int LastSpeedNumber = 10;
constexpr int LastFanType = 7;
constexpr int LastVolume = 100;

} // namespace RemoteLimits

template <typename F>
void RemoteDispatcher::forZoraPorts(const Request& r, Group group, F f)
{
    for (int box = 0; box < Boxes; ++box) {
        if (r.boxMask.at(box) != RemoteLimits::Selected || !m_services.zoraPresent(box))
            continue;
        for (int port = 0; port < ZoraPorts; ++port)
            if (r.fanMask.at(port) == RemoteLimits::Selected && inGroup(box, port, group))
                f(box, port);
    }
}
