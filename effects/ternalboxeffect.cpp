/*
 * Keeps the colour wheel that the fans of a box share: it starts from the Aurora tables, and each
 * step moves all 35 entries by the same amount.
 */
#include "ternalboxeffect.h"

#include "colorwheel.h"
#include "aurorawave.h"

#include <algorithm>

TernalBoxEffect::TernalBoxEffect()
{
    std::copy(AuroraWave::startRed, AuroraWave::startRed + WheelSize, spectrumR);
    std::copy(AuroraWave::startGreen, AuroraWave::startGreen + WheelSize, spectrumG);
    std::copy(AuroraWave::startBlue, AuroraWave::startBlue + WheelSize, spectrumB);
}

void TernalBoxEffect::stepWheel()
{
    for (int i = 0; i < WheelSize; ++i)
        colorWheelStep(spectrumR[i], spectrumG[i], spectrumB[i], WheelStep);
}

bool TernalBoxEffect::ringZeroDecides(int fan, int mode)
{
    TernalFanEffect& f = fans[fan];
    if (f.effectiveMode[0] != mode) {
        f.flags[mode] = false;
        return false;
    }
    std::fill(f.flags, f.flags + TernalFanEffect::ModeCount, false);
    f.flags[mode] = true;
    // The pending step belongs to the box, so clearing it here affects the other fans too.
    spectrumPending = false;
    return true;
}
