#pragma once
// The Zora effect pass: one step of every animated port, worked on copies so
// that the pass may run in a thread of its own while the graphical thread
// keeps changing the port records through the service's slots.
//
// capture() and merge() run in the thread that owns the records, between
// passes; run() in any thread. capture() copies the settings and effect state
// of every port the pass steps, run() steps the copies, and merge() puts the
// results back, except into a port whose mode or effect state changed since
// its capture: that change wins and the step is dropped, so no pass works on
// half of a settings change and no pass result undoes a newer one.

#include "halvodezubox.h"
#include "thermalcolor.h"

#include "effects/randomsource.h"
#include "effects/zoraeffectport.h"
#include "settings/types.h"

#include <functional>
#include <memory>

class HalvoDezuEffectPass
{
public:
    // The weather frame of a port (light mode 23): edits the twelve colours
    // in place. Called in the pass's thread.
    using WeatherStep =
        std::function<void(int box, int port, int fanType, int* red, int* green, int* blue, int weatherType, int step)>;

    HalvoDezuEffectPass();

    void setRandomSource(std::unique_ptr<RandomSource> random);
    void setWeatherStep(WeatherStep weather) { m_weather = std::move(weather); }

    // Light mode of a port as the engine dispatches it: Copy Color (7) takes
    // port 0's mode.
    static int resolvedMode(const HalvoDezuBox& box, int port);
    // Whether the pass steps a port of this (resolved) mode.
    static bool isStepped(int lightMode);
    // Whether the tick hands out a frame for a port of this (resolved) mode.
    static bool isHandedOut(int lightMode);

    static ZoraEffectSettings settingsOf(const HalvoDezuFan& f);
    static ZoraEffectState stateOf(const HalvoDezuFan& f);
    static void storeState(const ZoraEffectState& e, HalvoDezuFan& f);

    // Copies every port the next pass steps: connected boxes, LEDs on,
    // watched, in a mode with a step. `thermal` is the shared Thermal colour.
    void capture(const HalvoDezuBox* boxes, RgbColor thermal, int cpuTemperature, int weatherType);
    // One step of every captured port.
    void run();
    // Puts the results of the last run back; a no-op when there is none.
    void merge(HalvoDezuBox* boxes, RgbColor& thermal);

    int capturedCount() const { return m_count; }

private:
    struct Entry {
        int box = 0;
        int port = 0;
        int mode = 0;
        ZoraEffectSettings settings;
        ZoraEffectState before;
        ZoraEffectState state;
    };

    void thermalStep(ZoraEffectState& e);

    Entry m_entries[BoxCount * DezuPortCount];
    int m_count = 0;
    bool m_ran = false;
    RgbColor m_thermalBefore;
    RgbColor m_thermal;
    int m_temperature = 0;
    int m_weatherType = 0;
    std::unique_ptr<RandomSource> m_random;
    WeatherStep m_weather;
};
