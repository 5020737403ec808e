#pragma once

#include "demosequence.h"

// Demonstration 8: opposite wheel LEDs, mirrored pairs and a ring that fills up.
class QVNumberOne : public DemoSequence
{
    Q_OBJECT

public:
    explicit QVNumberOne(QObject* parent = nullptr);
};
