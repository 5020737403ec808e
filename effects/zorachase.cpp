/*
 * Moves light effects across ports and peripherals by walking two flat lists of entries, one entry
 * per step. rebuild fills the lists from the light modes it finds, so a changed mode or device
 * joins or leaves only at the next rebuild. After that, tick drives both walks: chaseStep pushes
 * the next entry into a short window, then repaints and sends the devices in it, while twinkleStep
 * lights or darkens one whole device. Port colours are written through pointers fetched anew in
 * each step; peripheral colours go through m_buffers, which both steps share and clear first.
 */
#include "zorachase.h"

#include "settings/logcategories.h"

#include <algorithm>

namespace {

constexpr int AuroraStepsPerPort = 7;
// The step of a port's slice that LED 0..11 shows.
constexpr int AuroraStepOfLed[DezuLedCount] = {4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3};

// Both modes share one list and one walk; they differ only in what chaseStep paints.
bool isChase(int lightMode)
{
    return lightMode == LM_ShootingStar || lightMode == LM_BlackHole;
}

// Tests the six pointers that the steps read or write through, so it has to pass before a port's
// colours are touched.
bool isPort(const ChasePort& p)
{
    return p.outR && p.outG && p.outB && p.rColor && p.gColor && p.bColor;
}

// The stored colour of LED `led` as the colour mode shows it: the LED's own
// colour, or the single colour. False in colour mode Off (left unchanged).
bool storedColour(const ChasePort& p, int led, int& r, int& g, int& b)
{
    if (p.colorMode == CM_RGB) {
        r = p.rColor[led];
        g = p.gColor[led];
        b = p.bColor[led];
        return true;
    }
    if (p.colorMode == CM_Single) {
        r = p.singleR;
        g = p.singleG;
        b = p.singleB;
        return true;
    }
    // r, g and b keep their old values here, and some callers pass them uninitialised, so they may
    // be used only after true.
    return false;
}

void setLed(int* red, int* green, int* blue, int led, int r, int g, int b)
{
    red[led] = r;
    green[led] = g;
    blue[led] = b;
}

} // namespace

// These counts bound both the list entries and the painting loops, so none may exceed the device's
// arrays in Buffers: 10 for the shared mouse arrays, 9 for the pad.
int ZoraChase::ledCount(int device)
{
    switch (device) {
    case CD_PowerSupply:
    case CD_Keyboard:
        return 12;
    case CD_Headset:
        return 1;
    case CD_EbonetMouse:
        return 8;
    case CD_MordalMouse:
        return 10;
    case CD_MousePad:
        return 9;
    default:
        return 0;
    }
}

void ZoraChase::Buffers::clear()
{
    *this = Buffers{};
    // The assignment above zeroes the brightness too, so it has to be set back to 1 afterwards.
    std::fill(std::begin(psuBright), std::end(psuBright), 1.0f);
}

// Points the caller at arrays inside this object, so writes land directly in the frame that
// sendEntry sends. On false the three pointers stay as they were.
bool ZoraChase::Buffers::of(int device, int*& red, int*& green, int*& blue)
{
    switch (device) {
    case CD_PowerSupply:
        red = psuR, green = psuG, blue = psuB;
        return true;
    case CD_Keyboard:
        red = keyR, green = keyG, blue = keyB;
        return true;
    case CD_Headset:
        // The headset has single values instead of arrays, so only index 0 is valid through these
        // pointers.
        red = &headR, green = &headG, blue = &headB;
        return true;
    case CD_EbonetMouse:
    case CD_MordalMouse:
        red = miceR, green = miceG, blue = miceB;   // one buffer for both mice
        return true;
    case CD_MousePad:
        red = padR, green = padG, blue = padB;
        return true;
    default:
        return false;
    }
}

// The order of insertion is the path the effect takes: box by box, port by port, LED by LED, then
// the peripherals in enum order. One twelve-LED chase port and a headset give 13 chase entries.
void ZoraChase::rebuild(ZoraChaseDevices& devices, int selectedBox, const Peripherals& peripherals)
{
    // Emptied first, so a late second rebuild never adds to what is there.
    m_chase.clear();
    m_twinkle.clear();
    m_chaseIndex = 0;
    m_twinkleIndex = 0;
    // Default entries name box -1, which has no port, so the steps pass over them.
    std::fill(std::begin(m_window), std::end(m_window), EffectDeviceEntry{});

    for (int box = 0; box < BoxCount; ++box) {
        for (int port = 0; port < DezuPortCount; ++port) {
            const ChasePort p = devices.port(box, port);
            if (!p.connected || !isPort(p))
                continue;
            if (isChase(p.lightMode)) {
                // The streak visits only LEDs 0 to 5 of this fan type, although the base colours
                // are still painted on all twelve.
                const int leds = p.fanType == DFT_FrennelHalvoRGB ? 6 : DezuLedCount;
                for (int led = 0; led < leds; ++led)
                    m_chase.push_back({CD_ZoraPort, box, port, led});
            } else if (p.lightMode == LM_Twinkle) {
                // The light entry comes before the dark one, so a port is lit on one step and
                // darkened on the next before the walk moves on.
                m_twinkle.push_back({CD_ZoraPort, box, port, 1});
                m_twinkle.push_back({CD_ZoraPort, box, port, 0});
            }
        }
    }

    const ChasePort first = devices.port(selectedBox, 0);
    // Without a usable port 0 the mode is -1, which keeps the peripherals out of both lists.
    const int m0 = isPort(first) ? first.lightMode : -1;
    // Indexed by device - CD_PowerSupply below, so the order must match the ChaseDevice enum.
    const bool taken[] = {peripherals.powerSupply, peripherals.keyboard,    peripherals.headset,
                          peripherals.ebonetMouse, peripherals.mordalMouse, peripherals.mousePad};
    for (int device = CD_PowerSupply; device <= CD_MousePad; ++device) {
        if (!taken[device - CD_PowerSupply])
            continue;
        if (isChase(m0)) {
            if (device == CD_Headset)
                m_chase.push_back({device, -1, -1, -1});
            else
                for (int led = 0; led < ledCount(device); ++led)
                    m_chase.push_back({device, -1, -1, led});
        } else if (m0 == LM_Twinkle) {
            m_twinkle.push_back({device, -1, -1, 1});
            m_twinkle.push_back({device, -1, -1, 0});
        }
    }

    // Spares the two loops over the lists when debug output is off.
    if (lcEffects().isDebugEnabled()) {
        qCDebug(lcEffects) << "runEffectDeviceList.count() = " << m_chase.size();
        for (std::size_t i = 0; i < m_chase.size(); ++i) {
            const EffectDeviceEntry& e = m_chase[i];
            qCDebug(lcEffects) << "syncDevOrder[" << i << "] = " << e.deviceType << e.boxIndex << e.fanIndex
                               << e.ledIndex;
        }
        qCDebug(lcEffects) << "runTwinkleEffectDeviceList.count() = " << m_twinkle.size();
        for (std::size_t i = 0; i < m_twinkle.size(); ++i) {
            const EffectDeviceEntry& e = m_twinkle[i];
            qCDebug(lcEffects) << "syncNorDevOrder[" << i << "] = " << e.deviceType << e.boxIndex << e.fanIndex
                               << e.ledIndex;
        }
        qCDebug(lcEffects) << "resetShootingStart-----------------End";
    }

    const std::size_t n = m_chase.size();
    // Seeds the window as if the walk had just come round: the first entry, then the last ones,
    // newest first. With 20 entries it holds 0, 19, 18 and 17. Shorter lists leave it at its
    // defaults, and tick does not chase them.
    if (n > WindowSize) {
        m_window[0] = m_chase[0];
        m_window[1] = m_chase[n - 1];
        m_window[2] = m_chase[n - 2];
        m_window[3] = m_chase[n - 3];
    }
}

// Ports can be in different modes, so one tick may run both steps.
void ZoraChase::tick(ZoraChaseDevices& devices, int selectedBox)
{
    qCDebug(lcEffects) << "sendMeteor";
    if (m_chase.size() > WindowSize)
        chaseStep(devices, selectedBox);
    if (!m_twinkle.empty())
        twinkleStep(devices, selectedBox);
    qCDebug(lcEffects) << "sendMeteor--------------------end";
}

// Makes three passes over the window, in an order that matters. Neighbouring entries often name
// the same port, so every base is painted before the first head LED, or a later entry's base would
// wipe it. Sending comes last, when the frames are complete.
void ZoraChase::chaseStep(ZoraChaseDevices& devices, int selectedBox)
{
    qCDebug(lcEffects) << "softwareShootingStart" << m_chaseIndex;
    if (m_chase.empty())
        return;
    if (m_chaseIndex < 0 || m_chaseIndex >= int(m_chase.size()))
        m_chaseIndex = 0;

    // Copies from the old end so that no entry is overwritten before it has moved on; the oldest
    // drops out.
    for (int i = WindowSize - 1; i > 0; --i)
        m_window[i] = m_window[i - 1];
    m_window[0] = m_chase[std::size_t(m_chaseIndex)];

    m_buffers.clear();
    const ChasePort first = devices.port(selectedBox, 0);
    const bool haveFirst = isPort(first);
    const int m0 = haveFirst ? first.lightMode : -1;

    // Base: Shooting Star ports dark, Black Hole ports at their stored
    // colours; peripherals at port 0's stored colours in Black Hole.
    for (const EffectDeviceEntry& e : m_window) {
        if (e.deviceType == CD_ZoraPort) {
            // The mode is read again here, so a port that has left both chase modes since the
            // rebuild is not painted.
            const ChasePort p = devices.port(e.boxIndex, e.fanIndex);
            if (!isPort(p))
                continue;
            if (p.lightMode == LM_ShootingStar) {
                std::fill_n(p.outR, DezuLedCount, 0);
                std::fill_n(p.outG, DezuLedCount, 0);
                std::fill_n(p.outB, DezuLedCount, 0);
            } else if (p.lightMode == LM_BlackHole) {
                int r, g, b;
                for (int led = 0; led < DezuLedCount; ++led)
                    if (storedColour(p, led, r, g, b))
                        setLed(p.outR, p.outG, p.outB, led, r, g, b);
            }
            continue;
        }
        int *red = nullptr, *green = nullptr, *blue = nullptr;
        // Shooting Star needs no base for peripherals, because clearing the buffers has already
        // made them black.
        if (m0 != LM_BlackHole || !haveFirst || !m_buffers.of(e.deviceType, red, green, blue))
            continue;
        int r, g, b;
        for (int led = 0; led < ledCount(e.deviceType); ++led)
            if (storedColour(first, led, r, g, b))
                setLed(red, green, blue, led, r, g, b);
    }

    // Head: the three newest entries lit (Shooting Star) or dark (Black Hole).
    for (int i = 0; i < WindowSize - 1; ++i) {
        // The fourth entry gets no head, only its base, which restores the LED the streak has just
        // left, even on a device it has moved off. With the window on LEDs 5, 4, 3 and 2 of a
        // Shooting Star port, 5 to 3 are lit and 2 is dark.
        const EffectDeviceEntry& e = m_window[i];
        if (e.deviceType == CD_ZoraPort) {
            const ChasePort p = devices.port(e.boxIndex, e.fanIndex);
            if (!isPort(p) || e.ledIndex < 0 || e.ledIndex >= DezuLedCount)
                continue;
            qCDebug(lcEffects) << "boxArray[" << e.boxIndex << "].rainbowFan[" << e.fanIndex
                               << "].lightMode = " << p.lightMode;
            int r = 0, g = 0, b = 0;
            if (p.lightMode == LM_ShootingStar && storedColour(p, e.ledIndex, r, g, b))
                setLed(p.outR, p.outG, p.outB, e.ledIndex, r, g, b);
            else if (p.lightMode == LM_BlackHole)
                setLed(p.outR, p.outG, p.outB, e.ledIndex, 0, 0, 0);
            continue;
        }
        int *red = nullptr, *green = nullptr, *blue = nullptr;
        if (!haveFirst || !m_buffers.of(e.deviceType, red, green, blue))
            continue;
        // The headset's entry carries LED -1, which the range check below would reject.
        const int led = e.deviceType == CD_Headset ? 0 : e.ledIndex;
        if (led < 0 || led >= ledCount(e.deviceType))
            continue;
        int r = 0, g = 0, b = 0;
        if (m0 == LM_ShootingStar && storedColour(first, led, r, g, b))
            setLed(red, green, blue, led, r, g, b);
        else if (m0 == LM_BlackHole)
            setLed(red, green, blue, led, 0, 0, 0);
    }

    // Sends once per entry, so a port named by several entries is sent several times in a step.
    for (const EffectDeviceEntry& e : m_window)
        sendEntry(devices, e);

    if (++m_chaseIndex >= int(m_chase.size()))
        m_chaseIndex = 0;
}

void ZoraChase::sendEntry(ZoraChaseDevices& devices, const EffectDeviceEntry& e)
{
    switch (e.deviceType) {
    case CD_ZoraPort:
        // Also stops the window's default entries, which name no port.
        if (isPort(devices.port(e.boxIndex, e.fanIndex)))
            devices.sendPort(e.boxIndex, e.fanIndex);
        break;
    case CD_PowerSupply:
        devices.sendPowerSupply(m_buffers.psuR, m_buffers.psuG, m_buffers.psuB, m_buffers.psuBright);
        break;
    case CD_Keyboard:
        devices.sendKeyboard(m_buffers.keyR, m_buffers.keyG, m_buffers.keyB);
        break;
    case CD_Headset:
        devices.sendHeadset(m_buffers.headR, m_buffers.headG, m_buffers.headB);
        break;
    default:
        break;                          // the mice and the mouse pad only take their turn
    }
}

void ZoraChase::twinkleStep(ZoraChaseDevices& devices, int selectedBox)
{
    qCDebug(lcEffects) << "softwareTwinkle" << m_twinkleIndex << m_twinkle.size();
    // Covers an empty list as well. A stale index costs one step without output, and the walk
    // starts over on the next.
    if (m_twinkleIndex < 0 || m_twinkleIndex >= int(m_twinkle.size())) {
        m_twinkleIndex = 0;
        return;
    }
    const EffectDeviceEntry e = m_twinkle[std::size_t(m_twinkleIndex)];
    m_buffers.clear();
    const bool on = e.ledIndex != 0;
    const ChasePort first = devices.port(selectedBox, 0);

    switch (e.deviceType) {
    case CD_ZoraPort: {
        const ChasePort p = devices.port(e.boxIndex, e.fanIndex);
        // Leaves only the switch, so a port that is gone still uses up its turn and the walk goes
        // on.
        if (!isPort(p))
            break;
        if (on) {
            // The stored colours whatever the colour mode.
            std::copy_n(p.rColor, DezuLedCount, p.outR);
            std::copy_n(p.gColor, DezuLedCount, p.outG);
            std::copy_n(p.bColor, DezuLedCount, p.outB);
            devices.sendPort(e.boxIndex, e.fanIndex);
        } else {
            devices.turnOffPort(e.boxIndex, e.fanIndex);
        }
        break;
    }
    case CD_PowerSupply:
    case CD_Keyboard:
        // When dark, or without a port 0, the cleared buffers are sent as they are, which turns
        // the device black.
        if (on && isPort(first)) {
            int *red = nullptr, *green = nullptr, *blue = nullptr;
            m_buffers.of(e.deviceType, red, green, blue);
            // Takes port 0's current output, not its stored colours, so the device shows what was
            // last written there.
            std::copy_n(first.outR, DezuLedCount, red);
            std::copy_n(first.outG, DezuLedCount, green);
            std::copy_n(first.outB, DezuLedCount, blue);
        }
        if (e.deviceType == CD_Keyboard)
            qCDebug(lcEffects) << "softwareTwinkle keyboard" << on;
        sendEntry(devices, e);
        break;
    case CD_Headset:
        if (on && isPort(first)) {
            m_buffers.headR = first.outR[0];
            m_buffers.headG = first.outG[0];
            m_buffers.headB = first.outB[0];
        }
        sendEntry(devices, e);
        break;
    default:
        // Mouse and pad entries send nothing but still take their two steps.
        break;
    }

    if (++m_twinkleIndex >= int(m_twinkle.size()))
        m_twinkleIndex = 0;
}

void zoraAuroraFrame(int port, const int* first, const int* second, const int* third, int* outR, int* outG,
                     int* outB)
{
    // Keeps the index below within the 35 table entries; for other ports the output is left
    // unchanged.
    if (port < 0 || port >= DezuPortCount)
        return;
    const int base = AuroraStepsPerPort * port;
    for (int k = 0; k < DezuLedCount; ++k) {
        // The steps mirror around the ring: LED 8 shows step 0, LED 2 shows step 6, and LEDs 1 and
        // 3 share step 5. For port 2 the base is 14, so LED 2 reads entry 20.
        const int i = base + AuroraStepOfLed[k];
        outR[k] = second[i];
        outG[k] = first[i];
        outB[k] = third[i];
    }
}
