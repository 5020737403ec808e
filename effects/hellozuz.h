#pragma once

#include "demosequence.h"

// Demonstration 2: orange checkers, green and orange comets, and a green-gold pulse.
class HelloZUZ : public DemoSequence
{
    Q_OBJECT

public:
    explicit HelloZUZ(QObject* parent = nullptr);
};
