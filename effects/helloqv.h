#pragma once

#include "demosequence.h"

// Demonstration 0: white breathing, a red runner, the colour wheel and a turning half-lit wheel.
class HelloQV : public DemoSequence
{
    Q_OBJECT

public:
    explicit HelloQV(QObject* parent = nullptr);
};
