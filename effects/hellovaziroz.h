#pragma once

#include "demosequence.h"

// Demonstration 4: red comets on white and black comets on red.
class HelloVAZIROZ : public DemoSequence
{
    Q_OBJECT

public:
    explicit HelloVAZIROZ(QObject* parent = nullptr);
};
