#pragma once
// Puts the simulated clock, report descriptors and storage drives in place of
// the system's for the life of the object.

#include "simbridge.h"

#include "bridge/platform.h"

struct SimPlatform {
    simusb::ManualClock clock;
    simusb::SimDescriptors descriptors;
    simusb::SimStorage storage;

    SimPlatform()
    {
        zarnel::setClock(&clock);
        zarnel::setDescriptorSource(&descriptors);
        zarnel::setStorageSystem(&storage);
    }
    ~SimPlatform()
    {
        zarnel::setClock(nullptr);
        zarnel::setDescriptorSource(nullptr);
        zarnel::setStorageSystem(nullptr);
    }
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;
};
