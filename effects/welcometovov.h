#pragma once

#include "demosequence.h"

// Demonstration 7: a colour-wheel comet, then red, blue and white thirds that turn.
class WelcomeToVOV : public DemoSequence
{
    Q_OBJECT

public:
    explicit WelcomeToVOV(QObject* parent = nullptr);
};
