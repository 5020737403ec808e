#pragma once
// One Zora port as the software effects see it: the settings a step reads and
// the state it carries from step to step, ending in the twelve output colours
// that the port's next frame sends. Plain values, so a pass can work on a copy
// while the owner of the port record keeps changing it.

#include "settings/types.h"

struct ZoraEffectSettings {
    int fanType = DFT_HalvoZora;
    int colorMode = CM_RGB;
    int lightSpeed = LS_Extreme;
    int rColor[DezuLedCount] = {};
    int gColor[DezuLedCount] = {};
    int bColor[DezuLedCount] = {};
    float bright[DezuLedCount] = {};
    int singleR = 0;
    int singleG = 0;
    int singleB = 0;
    float singleBright = 1.0f;
};

struct ZoraEffectState {
    int effectStep = 0;
    int frameCounter = 0;
    int fireflyPhase[DezuLedCount] = {};
    int heartbeatPhase = 0;
    int stackPosition = 0;
    int stackTop = DezuLedCount - 1;
    int roundaboutPosition = 0;
    bool blinkOn = false;
    int outR[DezuLedCount] = {};
    int outG[DezuLedCount] = {};
    int outB[DezuLedCount] = {};
};

bool operator==(const ZoraEffectState& a, const ZoraEffectState& b);
inline bool operator!=(const ZoraEffectState& a, const ZoraEffectState& b)
{
    return !(a == b);
}
