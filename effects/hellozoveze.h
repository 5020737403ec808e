#pragma once

#include "demosequence.h"

// Demonstration 3: green runners and a green comet tail.
class HelloZoveze : public DemoSequence
{
    Q_OBJECT

public:
    explicit HelloZoveze(QObject* parent = nullptr);
};
