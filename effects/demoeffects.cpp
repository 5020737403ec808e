/*
 * Turns an effect number into frames by constructing the matching sequence object, whose
 * constructor draws the whole sequence, and taking its list. Nothing is kept between calls, so
 * each call builds the sequence again.
 */
#include "demoeffects.h"

#include "hellodedaridu.h"
#include "helloqv.h"
#include "hellovaziroz.h"
#include "hellozav.h"
#include "hellozeviv.h"
#include "hellozoveze.h"
#include "hellozuz.h"
#include "qvnumberone.h"
#include "welcometovov.h"
#include "settings/logcategories.h"

namespace {
// The sequence object is a temporary that dies with the return statement; the list survives
// because getUserScriptList() returns it by value.
template <class Sequence>
QList<LedFrame> framesOf()
{
    return Sequence().getUserScriptList();
}
} // namespace

QList<LedFrame> demoEffectFrames(int effect)
{
    switch (effect) {
    case DE_HelloQV:
        return framesOf<HelloQV>();
    case DE_HelloZeviv:
        return framesOf<HelloZeviv>();
    case DE_HelloZUZ:
        return framesOf<HelloZUZ>();
    case DE_HelloZoveze:
        return framesOf<HelloZoveze>();
    case DE_HelloVAZIROZ:
        return framesOf<HelloVAZIROZ>();
    case DE_HelloDedaridu:
        return framesOf<HelloDedaridu>();
    case DE_HelloZAV:
        return framesOf<HelloZAV>();
    case DE_WelcomeToVOV:
        return framesOf<WelcomeToVOV>();
    case DE_QVNumberOne:
        return framesOf<QVNumberOne>();
    }
    qCWarning(lcEffects) << "Unknown demonstration effect" << effect;
    return {};
}
