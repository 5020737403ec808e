/*
 * Expands collected status entries into a chase list and a twinkle list and cuts a short window
 * from each at every step. addAnswer filters the entries and picks up the selected box's mode,
 * build fills the lists from all entries kept so far and names the background, and step advances
 * the positions. The mode must be known before build, because peripherals take theirs from
 * m_currentMode. No device is touched here: a window only flags which owners have elements in it.
 */
#include "syncorderschedule.h"

namespace {

constexpr int LedsPerRing = 12;
constexpr int RingCount = 3;

bool isChaseMode(int mode)
{
    return mode == LM_ShootingStar || mode == LM_BlackHole;
}

// Positions counted back from the end when negative.
int wrapped(int position, int size)
{
    // The remainder keeps the sign of the position: -1 in a list of 12 gives -1, then 11. The size
    // must not be zero, so callers check for an empty list first.
    const int p = position % size;
    return p < 0 ? p + size : p;
}

SyncDevOrderStruct withLed(SyncDevOrderStruct e, int led)
{
    e.ledIndex = led;
    return e;
}

SyncDevOrderStruct dark(SyncDevOrderStruct e)
{
    e.on = 0;
    return e;
}

} // namespace

bool SyncOrderSchedule::isValid(const SyncDevOrderStruct& e)
{
    // Box and fan indices are checked for controllers only; peripherals report -1 there and have
    // to pass.
    if (e.deviceType == Controller)
        return e.boxIndex >= 0 && e.boxIndex < BoxCount && e.fanIndex >= 0 && e.fanIndex < DezuPortCount
               && (e.subType == Zora || e.subType == Ternal);
    return e.deviceType >= PowerSupply && e.deviceType <= MousePad;
}

void SyncOrderSchedule::clear()
{
    m_status.clear();
    m_chase.clear();
    m_twinkle.clear();
    m_chaseIndex = 0;
    m_twinkleIndex = 0;
}

int SyncOrderSchedule::addAnswer(const SyncDevOrderList& answer, bool fromController, int selectedBox)
{
    int kept = 0;
    for (const SyncDevOrderStruct& e : answer) {
        if (!isValid(e))
            continue;
        m_status.append(e);
        ++kept;
        // The mode of fan 0 in the selected box, first ring, becomes the mode for the peripherals;
        // if several entries match, the last one wins. clear leaves it as it is, so without a
        // match the earlier mode stays.
        if (fromController && e.deviceType == Controller && e.boxIndex == selectedBox && e.fanIndex == 0)
            m_currentMode = e.lightMode[0];
    }
    return kept;
}

SyncOrderSchedule::Background SyncOrderSchedule::build()
{
    // A late answer rebuilds from every answer collected, so the lists are
    // emptied first rather than grown twice over.
    m_chase.clear();
    m_twinkle.clear();
    for (const SyncDevOrderStruct& e : qAsConst(m_status)) {
        if (e.deviceType == Controller)
            expandController(e);
        else
            expandPeripheral(e);
    }
    // A position still inside the new list is kept, so a rebuild during play goes on from the same
    // place.
    if (m_chaseIndex >= m_chase.size())
        m_chaseIndex = 0;
    if (m_twinkleIndex >= m_twinkle.size())
        m_twinkleIndex = 0;

    if (m_currentMode == LM_ShootingStar || m_currentMode == LM_Twinkle)
        return DarkBackground;
    if (m_currentMode == LM_BlackHole)
        return RainbowBackground;
    return KeepBackground;
}

// A Zora entry has one mode for the whole fan, while a Ternal entry has one per ring, so its rings
// can land in different lists.
void SyncOrderSchedule::expandController(const SyncDevOrderStruct& e)
{
    if (e.subType == Zora) {
        const int mode = e.lightMode[0];
        if (isChaseMode(mode)) {
            // Device type 1 has six LEDs, type 7 nine.
            const int leds = e.fanType == 1 ? 6 : e.fanType == 7 ? 9 : LedsPerRing;
            for (int j = 0; j < leds; ++j)
                m_chase.append(withLed(e, j));
        } else if (mode == LM_Twinkle) {
            m_twinkle.append(e);
        }
        return;
    }
    for (int r = 0; r < RingCount; ++r) {
        const int mode = e.lightMode[r];
        if (isChaseMode(mode)) {
            // The short ring: ring 2 of fan type 0, ring 1 of fan type 1.
            const bool shortRing = (e.fanType == 0 && r == 2) || (e.fanType == 1 && r == 1);
            const int leds = shortRing ? 6 : LedsPerRing;
            // Each ring starts at a multiple of twelve even when a ring is short: ring 2 of fan
            // type 0 gives LEDs 24 to 29.
            for (int j = 0; j < leds; ++j)
                m_chase.append(withLed(e, LedsPerRing * r + j));
        } else if (mode == LM_Twinkle) {
            // A ring twinkles as a whole, so one element stands for it, marked by its first LED:
            // 0, 12 or 24.
            m_twinkle.append(withLed(e, LedsPerRing * r));
        }
    }
}

int SyncOrderSchedule::peripheralLedCount(const SyncDevOrderStruct& e)
{
    switch (e.deviceType) {
    case PowerSupply:
    case Keyboard:
        return 12;
    case Headset:
        return 1;
    case Mouse:
        return e.subType == Mordal ? 10 : e.subType == Ebonet ? 8 : 12;
    case MousePad:
        return 9;
    default:
        return 0;
    }
}

void SyncOrderSchedule::expandPeripheral(const SyncDevOrderStruct& source)
{
    // Peripherals follow the selected box, whatever their own mode fields say.
    SyncDevOrderStruct e = source;
    e.lightMode[0] = e.lightMode[1] = e.lightMode[2] = m_currentMode;
    if (isChaseMode(m_currentMode)) {
        // The headset counts as a single chase element and keeps the LED index it came with.
        if (e.deviceType == Headset) {
            m_chase.append(e);
            return;
        }
        const int leds = peripheralLedCount(e);
        for (int j = 0; j < leds; ++j)
            m_chase.append(withLed(e, j));
    } else if (m_currentMode == LM_Twinkle) {
        m_twinkle.append(e);
    }
}

SyncOrderSchedule::Window SyncOrderSchedule::classify(SyncDevOrderList elements)
{
    Window w;
    // The flags are worked out before the list is moved into the window, as it must not be read
    // afterwards.
    for (const SyncDevOrderStruct& e : qAsConst(elements)) {
        if (e.deviceType != Controller)
            w.other = true;
        else if (e.subType == Zora)
            w.zora = true;
        else if (e.subType == Ternal)
            w.ternal = true;
    }
    w.elements = std::move(elements);
    return w;
}

SyncOrderSchedule::Step SyncOrderSchedule::step()
{
    Step s;
    if (!m_chase.isEmpty()) {
        const int n = m_chase.size();
        // The head and two trailing LEDs lit; the fourth back returns to the background.
        SyncDevOrderList w;
        w.reserve(4);
        // With 12 elements and the position at 0, LEDs 0, 11 and 10 are lit and 9 is sent dark.
        // The next step moves the head to 1 and darkens 10, so no trail is left behind.
        for (int k = 0; k < 3; ++k)
            w.append(m_chase.at(wrapped(m_chaseIndex - k, n)));
        w.append(dark(m_chase.at(wrapped(m_chaseIndex - 3, n))));
        s.chase = classify(std::move(w));
        m_chaseIndex = (m_chaseIndex + 1) % n;
    }

    if (m_twinkle.isEmpty()) {
        // Idle means that both lists are empty; with a chase alone the timer has to go on.
        s.idle = m_chase.isEmpty();
        return s;
    }
    SyncDevOrderList w;
    if (m_twinkle.size() == 1) {
        // A lone device blinks: one step lit, one step dark.
        w.append(m_twinkleToggle ? dark(m_twinkle.first()) : m_twinkle.first());
        m_twinkleToggle = !m_twinkleToggle;
    } else {
        const int n = m_twinkle.size();
        // One device is lit while the one before it goes dark: in a list of three at position 0,
        // element 0 is on and element 2 off.
        m_twinkleIndex = wrapped(m_twinkleIndex, n);
        w.append(m_twinkle.at(m_twinkleIndex));
        w.append(dark(m_twinkle.at(wrapped(m_twinkleIndex - 1, n))));
    }
    s.twinkle = classify(std::move(w));
    m_twinkleIndex = (m_twinkleIndex + 1) % m_twinkle.size();
    return s;
}
