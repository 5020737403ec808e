#pragma once
// One Ternal controller box and its five fans.

#include "halvoxfan.h"

#include "settings/types.h"

#include <QString>

#include <atomic>

struct hid_device_;
typedef struct hid_device_ hid_device;

struct HalvoXBox {
    static constexpr int FanCount = 5;

    std::atomic<hid_device*> handle{nullptr};   // the worker's own handle of the controller
    std::atomic<bool> opened{false};            // a good open: handle and link handshake
    std::atomic<int> savedProfile{1};           // profile the box is stored under
    std::atomic<int> selectedProfile{1};        // profile last selected for the box
    HalvoXFan halvoDezuXFan[FanCount];
    std::atomic<int> boxType{BoxTypeNone};
    QString firmware = QStringLiteral("0.0.0"); // worker's event thread writes, graphical thread reads a copy
};
