#pragma once

#include "demosequence.h"

// Demonstration 5: an amber comet, amber and blue pairs and blinking.
class HelloDedaridu : public DemoSequence
{
    Q_OBJECT

public:
    explicit HelloDedaridu(QObject* parent = nullptr);
};
