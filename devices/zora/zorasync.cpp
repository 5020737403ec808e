/*
 * Reports which ports take part in the lighting sync and plays a window of the sync order into the
 * output colours. status reads the records; applyWindow first filters the window, then prepares
 * the named ports, then applies the entries one by one and hands each one's port to send. The LED
 * helpers only read the stored colours and brightness and write their results to outR, outG and
 * outB.
 */
#include "zorasync.h"

#include "halvodezuhid.h"

#include "settings/logcategories.h"

namespace ZoraSync {

namespace {

bool isZoraEntry(const SyncDevOrderStruct& e)
{
    return e.deviceType == 0 && e.subType == 0;
}

bool inRecords(const SyncDevOrderStruct& e)
{
    // A twinkle entry lights the whole port and names no LED (-1).
    const bool ledUsed = e.lightMode[0] == LM_ShootingStar || e.lightMode[0] == LM_BlackHole;
    return e.boxIndex >= 0 && e.boxIndex < BoxCount && e.fanIndex >= 0 && e.fanIndex < DezuPortCount &&
           (!ledUsed || (e.ledIndex >= 0 && e.ledIndex < DezuLedCount));
}

// LED i of a port lit in its colour mode; colour mode OFF leaves it.
void lightLed(HalvoDezuFan& f, int i)
{
    if (f.colorMode == CM_RGB) {
        // A stored 200 at brightness 0.5 goes out as 100; rColor itself is left as it was.
        f.outR[i] = scaledColour(f.rColor[i], f.bright[i]);
        f.outG[i] = scaledColour(f.gColor[i], f.bright[i]);
        f.outB[i] = scaledColour(f.bColor[i], f.bright[i]);
    } else if (f.colorMode == CM_Single) {
        f.outR[i] = scaledColour(f.singleR, f.singleBright);
        f.outG[i] = scaledColour(f.singleG, f.singleBright);
        f.outB[i] = scaledColour(f.singleB, f.singleBright);
    }
}

void lightAll(HalvoDezuFan& f)
{
    for (int i = 0; i < DezuLedCount; ++i)
        lightLed(f, i);
}

void darken(HalvoDezuFan& f, int i)
{
    f.outR[i] = f.outG[i] = f.outB[i] = 0;
}

} // namespace

SyncDevOrderList status(const HalvoDezuBox (&boxes)[BoxCount])
{
    SyncDevOrderList list;
    for (int b = 0; b < BoxCount; ++b) {
        if (!boxes[b].connected)
            continue;
        for (int p = 0; p < DezuPortCount; ++p) {
            const HalvoDezuFan& f = boxes[b].rainbowFan[p];
            if (!f.monitor)
                continue;
            SyncDevOrderStruct e;
            e.fanType = f.fanType;
            e.boxIndex = b;
            e.fanIndex = p;
            e.ledIndex = -1;
            // The lookup goes one step only: if port 0 is in Copy Color too, LM_CopyColor itself
            // is reported.
            const int mode = f.lightMode == LM_CopyColor ? boxes[b].rainbowFan[0].lightMode : f.lightMode;
            e.lightMode[0] = e.lightMode[1] = e.lightMode[2] = mode;
            e.on = 1;
            list.append(e);
        }
    }
    return list;
}

void applyWindow(HalvoDezuBox (&boxes)[BoxCount], const SyncDevOrderList& window,
                 const std::function<void(int box, int port)>& send)
{
    SyncDevOrderList entries;
    int outside = 0;
    for (const SyncDevOrderStruct& e : window) {
        if (!isZoraEntry(e))
            continue;
        // Both passes below index the records without tests of their own, so entries outside them
        // have to be dropped here.
        if (inRecords(e))
            entries.append(e);
        else
            ++outside;
    }
    if (outside > 0)
        qCWarning(lcPlus) << "sync window:" << outside << "entries name a box, port or LED outside the records; ignored";

    // Preparation has to finish before the first entry is applied. With LM_ShootingStar entries
    // for LEDs 3 and 4 of one port, clearing inside the second loop would wipe LED 3 before LED 4
    // is lit.
    for (const SyncDevOrderStruct& e : entries) {
        HalvoDezuFan& f = boxes[e.boxIndex].rainbowFan[e.fanIndex];
        switch (e.lightMode[0]) {
        case LM_ShootingStar:
        case LM_Twinkle:
            f.fillOutput(0, 0, 0);
            break;
        case LM_BlackHole:
            lightAll(f);
            break;
        default:
            break;
        }
    }

    for (const SyncDevOrderStruct& e : entries) {
        HalvoDezuFan& f = boxes[e.boxIndex].rainbowFan[e.fanIndex];
        // An entry with on at 0 changes no LED but its port is still sent, with the colours the
        // first pass and earlier entries left.
        if (e.on != 0) {
            switch (e.lightMode[0]) {
            case LM_ShootingStar:
                lightLed(f, e.ledIndex);
                break;
            case LM_BlackHole:
                darken(f, e.ledIndex);
                break;
            case LM_Twinkle:
                lightAll(f);
                break;
            default:
                break;
            }
        }
        send(e.boxIndex, e.fanIndex);
    }
}

} // namespace ZoraSync
