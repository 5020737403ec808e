#pragma once

#include "demosequence.h"

// Demonstration 6: red comets, red pairs and a red pulse.
class HelloZAV : public DemoSequence
{
    Q_OBJECT

public:
    explicit HelloZAV(QObject* parent = nullptr);
};
