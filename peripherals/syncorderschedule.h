#pragma once
// The step logic of the peripheral sync: the collected status answers, their
// expansion into a chase list of single LEDs and a twinkle list of whole
// devices, and the window each 30 ms step hands the owners. No Qt objects,
// no timer: the scheduler drives it.

#include "settings/types.h"

class SyncOrderSchedule
{
public:
    // Kinds of element (deviceType).
    enum DeviceType { Controller = 0, PowerSupply = 1, Keyboard = 2, Headset = 3, Mouse = 4, MousePad = 5 };
    // subType of a controller element.
    enum Family { Zora = 0, Ternal = 1 };
    // subType of a mouse element.
    enum MouseModel { Mordal = 0, Ebonet = 1 };

    // What the lists ask of the peripherals' background.
    enum Background { KeepBackground, DarkBackground, RainbowBackground };

    // One window and the owners it names.
    struct Window
    {
        SyncDevOrderList elements;
        bool zora = false;
        bool ternal = false;
        bool other = false;
        bool isEmpty() const { return elements.isEmpty(); }
    };

    struct Step
    {
        Window chase;
        Window twinkle;
        // Both lists are empty: the timer has nothing to play.
        bool idle = false;
    };

    // Empties the answers and both lists and restarts both indices; the
    // twinkle toggle and the current mode stay.
    void clear();

    // Appends an answer. An answer of a controller service also takes the
    // current mode from port or fan 0 of the selected box. Elements whose
    // box or port lies outside the records, or whose kind is unknown, are
    // dropped. Returns how many were kept.
    int addAnswer(const SyncDevOrderList& answer, bool fromController, int selectedBox);

    // Rebuilds both lists from all answers collected so far and returns what
    // the peripherals' background should become.
    Background build();

    // One step: the chase window, then the twinkle window; advances the indices.
    Step step();

    const SyncDevOrderList& statusList() const { return m_status; }
    const SyncDevOrderList& chaseList() const { return m_chase; }
    const SyncDevOrderList& twinkleList() const { return m_twinkle; }
    int chaseIndex() const { return m_chaseIndex; }
    int twinkleIndex() const { return m_twinkleIndex; }
    bool twinkleToggle() const { return m_twinkleToggle; }
    int currentMode() const { return m_currentMode; }

    // Names the owners of a window's elements.
    static Window classify(SyncDevOrderList elements);
    // LEDs a peripheral element runs through in a chase.
    static int peripheralLedCount(const SyncDevOrderStruct& e);
    static bool isValid(const SyncDevOrderStruct& e);

private:
    void expandController(const SyncDevOrderStruct& e);
    void expandPeripheral(const SyncDevOrderStruct& e);

    SyncDevOrderList m_status;
    SyncDevOrderList m_chase;
    SyncDevOrderList m_twinkle;
    int m_chaseIndex = 0;
    int m_twinkleIndex = 0;
    bool m_twinkleToggle = false;
    int m_currentMode = 0;
};
