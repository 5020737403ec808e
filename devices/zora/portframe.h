#pragma once
// One twelve-LED frame of a Zora port, carried by value from the service to a
// controller's worker thread, so the worker always sends a whole frame even
// while the service computes the next one into the port's output colours.

#include "settings/types.h"

#include <QMetaType>

#include <array>

struct PortFrame {
    std::array<int, DezuLedCount> red{};
    std::array<int, DezuLedCount> green{};
    std::array<int, DezuLedCount> blue{};

    // Copies twelve colours from each array.
    static PortFrame fromArrays(const int* red, const int* green, const int* blue)
    {
        PortFrame f;
        for (int k = 0; k < DezuLedCount; ++k) {
            f.red[std::size_t(k)] = red[k];
            f.green[std::size_t(k)] = green[k];
            f.blue[std::size_t(k)] = blue[k];
        }
        return f;
    }
};

Q_DECLARE_METATYPE(PortFrame)
