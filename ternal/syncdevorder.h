#pragma once
// One lit element in the peripheral-sync order: ten ints in this order.

#include <QList>
#include <QMetaType>

struct SyncDevOrderStruct {
    int deviceType = 0;     // 0 a controller
    int subType = 0;        // for a controller: 0 Zora, 1 Ternal
    int fanType = 0;
    int box = 0;
    int fan = 0;
    int led = -1;           // -1: the whole fan
    int ringMode[3] = {0, 0, 0};   // light mode of rings 0..2
    int on = 1;             // 0: the element goes dark
};

Q_DECLARE_METATYPE(SyncDevOrderStruct)
Q_DECLARE_METATYPE(QList<SyncDevOrderStruct>)
