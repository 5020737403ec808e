/*
 * Advances the software light effects one step at a time on copies of the port records. The calls
 * go round as capture, run and merge, with m_entries and m_count carrying the work between them
 * and m_ran telling merge whether there is a result to take. Each entry holds the state twice: one
 * copy is stepped, the other stays as captured so that merge can detect a change made meanwhile.
 * The Thermal colour is handled the same way, but as one value shared by all ports.
 */
#include "halvodezueffectpass.h"

#include "effects/zoraeffects.h"
#include "settings/logcategories.h"

#include <algorithm>

namespace {

// Upper end of the stepped range in isStepped; a mode added after it is not stepped until this
// moves.
constexpr int LastLightMode = LM_Swirl;

// A port record is its effect state plus the user's settings.
void copyEffectState(const ZoraEffectState& from, ZoraEffectState& to)
{
    // Assigns only the ZoraEffectState part, even when a whole HalvoDezuFan is passed, so
    // storeState leaves the user's settings alone.
    to = from;
}

} // namespace

HalvoDezuEffectPass::HalvoDezuEffectPass()
    : m_random(std::make_unique<ClockRandomSource>())
{
}

void HalvoDezuEffectPass::setRandomSource(std::unique_ptr<RandomSource> random)
{
    // A null source is ignored, because run() dereferences m_random without a test.
    if (random)
        m_random = std::move(random);
}

int HalvoDezuEffectPass::resolvedMode(const HalvoDezuBox& box, int port)
{
    const int mode = box.rainbowFan[port].lightMode;
    return mode == LM_CopyColor ? box.rainbowFan[0].lightMode : mode;
}

bool HalvoDezuEffectPass::isStepped(int m)
{
    return (m >= LM_Flow && m <= LM_Wave) || m == LM_Thermal || m == LM_Cross
           || (m >= LM_Weather && m <= LastLightMode);
}

// Wider than isStepped: it also takes LM_Aurora, and has no upper bound from LM_Weather on.
bool HalvoDezuEffectPass::isHandedOut(int m)
{
    return (m >= LM_Flow && m <= LM_Wave) || m == LM_Thermal || m == LM_Cross || m == LM_Aurora
           || m >= LM_Weather;
}

// Copies the twelve LED entries only. Element 12 of the record's arrays stays behind; the single
// colour travels in its own fields.
ZoraEffectSettings HalvoDezuEffectPass::settingsOf(const HalvoDezuFan& f)
{
    ZoraEffectSettings s;
    s.fanType = f.fanType;
    s.colorMode = f.colorMode;
    s.lightSpeed = f.lightSpeed;
    std::copy_n(f.rColor, DezuLedCount, s.rColor);
    std::copy_n(f.gColor, DezuLedCount, s.gColor);
    std::copy_n(f.bColor, DezuLedCount, s.bColor);
    std::copy_n(f.bright, DezuLedCount, s.bright);
    s.singleR = f.singleR;
    s.singleG = f.singleG;
    s.singleB = f.singleB;
    s.singleBright = f.singleBright;
    return s;
}

ZoraEffectState HalvoDezuEffectPass::stateOf(const HalvoDezuFan& f)
{
    ZoraEffectState e;
    copyEffectState(f, e);
    return e;
}

void HalvoDezuEffectPass::storeState(const ZoraEffectState& e, HalvoDezuFan& f)
{
    copyEffectState(e, f);
}

void HalvoDezuEffectPass::capture(const HalvoDezuBox* boxes, RgbColor thermal, int cpuTemperature, int weatherType)
{
    m_count = 0;
    // A result that was never merged is discarded here, along with the old entries.
    m_ran = false;
    m_thermalBefore = m_thermal = thermal;
    m_temperature = cpuTemperature;
    m_weatherType = weatherType;
    for (int box = 0; box < BoxCount; ++box) {
        const HalvoDezuBox& b = boxes[box];
        if (!b.connected)
            continue;
        for (int port = 0; port < DezuPortCount; ++port) {
            const HalvoDezuFan& f = b.rainbowFan[port];
            const int mode = resolvedMode(b, port);
            if (f.isTurnOffLed || !f.monitor || !isStepped(mode))
                continue;
            // Each box and port pair is visited once and the array has a slot for every pair, so
            // the index stays in range.
            Entry& entry = m_entries[m_count++];
            entry.box = box;
            entry.port = port;
            entry.mode = mode;
            entry.settings = settingsOf(f);
            entry.before = stateOf(f);
            entry.state = entry.before;
        }
    }
}

// Works on m_thermal, which all entries share, so a later Thermal port goes on from where the
// earlier one left it.
void HalvoDezuEffectPass::thermalStep(ZoraEffectState& e)
{
    stepTowardThermalTarget(m_thermal.r, m_thermal.g, m_thermal.b, m_temperature);
    std::fill(std::begin(e.outR), std::end(e.outR), m_thermal.r);
    std::fill(std::begin(e.outG), std::end(e.outG), m_thermal.g);
    std::fill(std::begin(e.outB), std::end(e.outB), m_thermal.b);
}

void HalvoDezuEffectPass::run()
{
    for (int i = 0; i < m_count; ++i) {
        Entry& entry = m_entries[i];
        ZoraEffectState& e = entry.state;
        if (entry.mode == LM_Thermal)
            thermalStep(e);
        else if (entry.mode == LM_Weather) {
            // Without a weather step installed, the port's state passes through unchanged.
            if (m_weather)
                m_weather(entry.box, entry.port, entry.settings.fanType, e.outR, e.outG, e.outB, m_weatherType,
                          e.effectStep);
        } else {
            if (entry.mode == LM_Roundabout)
                qCDebug(lcPlus) << "softwareRoundabout" << entry.box << entry.port;
            ZoraEffects::step(entry.mode, entry.settings, e, *m_random);
        }
    }
    // Set after the loop, so merge accepts only a finished pass.
    m_ran = true;
}

void HalvoDezuEffectPass::merge(HalvoDezuBox* boxes, RgbColor& thermal)
{
    if (!m_ran)
        return;
    m_ran = false;
    for (int i = 0; i < m_count; ++i) {
        const Entry& entry = m_entries[i];
        HalvoDezuBox& b = boxes[entry.box];
        HalvoDezuFan& f = b.rainbowFan[entry.port];
        // If a port went from Flow to Wave during the pass, its Flow step is dropped and the next
        // capture takes up Wave. A changed light speed alone is not compared, so that step is
        // still stored.
        if (!b.connected || f.isTurnOffLed || !f.monitor || resolvedMode(b, entry.port) != entry.mode
            || stateOf(f) != entry.before)
            continue;
        storeState(entry.state, f);
    }
    // A Thermal colour changed elsewhere since the capture is kept.
    if (thermal == m_thermalBefore)
        thermal = m_thermal;
}
