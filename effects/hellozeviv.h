#pragma once

#include "demosequence.h"

// Demonstration 1: blue and white pairs, then a blue swell.
class HelloZeviv : public DemoSequence
{
    Q_OBJECT

public:
    explicit HelloZeviv(QObject* parent = nullptr);
};
