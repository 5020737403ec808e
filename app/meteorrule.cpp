/*
 * Searches the boxes for a port in a chase mode and returns at the first match, changing nothing.
 */
#include "meteorrule.h"

namespace MeteorRule {

bool isChaseMode(int lightMode)
{
    return lightMode == LM_ShootingStar || lightMode == LM_BlackHole || lightMode == LM_Twinkle;
}

bool anyChasePort(const HalvoDezuBox (&boxes)[BoxCount])
{
    for (const HalvoDezuBox& b : boxes) {
        // For a Vyk box the connected flag does not matter; its ports are examined either way.
        if (!b.connected && b.boxType != BoxTypeVyk)
            continue;
        const int first = b.rainbowFan[0].lightMode;
        for (const HalvoDezuFan& f : b.rainbowFan) {
            const int mode = f.lightMode == LM_CopyColor ? first : f.lightMode;
            if (isChaseMode(mode))
                return true;
        }
    }
    return false;
}

} // namespace MeteorRule
