#include "weathereffect.h"

#include "settings/logcategories.h"
#include "settings/types.h"

#include <algorithm>

namespace {
constexpr int Leds = DezuLedCount;
constexpr int SunLed = 2;

void setLed(int* red, int* green, int* blue, int led, int r, int g, int b)
{
    red[led] = r;
    green[led] = g;
    blue[led] = b;
}

void fillBlack(int* red, int* green, int* blue)
{
    std::fill(red, red + Leds, 0);
    std::fill(green, green + Leds, 0);
    std::fill(blue, blue + Leds, 0);
}
} // namespace

WeatherEffect::WeatherEffect(QObject* parent) : WeatherEffect(std::make_unique<ClockRandomSource>(), parent) {}

WeatherEffect::WeatherEffect(std::unique_ptr<RandomSource> random, QObject* parent)
    : QThread(parent), m_random(std::move(random))
{
}

WeatherEffect::~WeatherEffect()
{
    // The owner may have started the object's own thread; stop it cleanly.
    quit();
    wait();
}

bool WeatherEffect::startFrame(int weatherType, int* red, int* green, int* blue)
{
    if (!red || !green || !blue)
        return false;
    switch (weatherType) {
    case WT_Clear:
        fillBlack(red, green, blue);
        setLed(red, green, blue, SunLed, 255, 255, 0);
        return true;
    case WT_Rain:
    case WT_Snow:
        fillBlack(red, green, blue);
        return true;
    default:
        return false;
    }
}

void WeatherEffect::computeWeatherEffect(int box, int port, int fanType, int* red, int* green, int* blue,
                                         int weatherType, int step)
{
    Q_UNUSED(fanType)
    if (weatherType < WT_Rain || weatherType > WT_Snow)
        return;
    if (!red || !green || !blue) {
        qCWarning(lcEffects) << "Weather step without a frame for box" << box << "port" << port;
        return;
    }
    m_random->reseed();
    switch (weatherType) {
    case WT_Rain:
        drops(red, green, blue, false);
        break;
    case WT_Clear:
        clear(red, green, blue);
        break;
    case WT_Thunderstorm:
        thunderstorm(red, green, blue);
        break;
    case WT_Clouds:
        clouds(red, green, blue);
        break;
    case WT_Drizzle:
        drizzle();
        break;
    case WT_Snow:
        drops(red, green, blue, true);
        break;
    }
    emit returnWeatherEffect(box, port, red, green, blue, step);
}

// Rain drops grow by 30 per step from black to cyan and fade back; snow
// flakes grow by 10 to white and fade back. A lit LED's key value (blue for
// rain, red for snow) ends in 0 on the way up and in 5 on the way down. A
// dark LED lights up with a chance of one in fifty.
void WeatherEffect::drops(int* red, int* green, int* blue, bool snow)
{
    const int stride = snow ? 10 : 30;
    const int* key = snow ? red : blue;
    const int full = snow ? 255 : 0;
    for (int i = 0; i < Leds; ++i) {
        const int before = key[i];
        int delta = 0;
        if (before >= 10)
            delta = before % 10 ? -stride : stride;
        else if (m_random->draw() % 50 == 0)
            delta = stride;
        if (snow)
            red[i] += delta;
        green[i] += delta;
        blue[i] += delta;
        if (before < 10)
            continue;
        if (key[i] >= 260)
            setLed(red, green, blue, i, full, 255, 255);
        else if (key[i] < 6)
            setLed(red, green, blue, i, 0, 0, 0);
    }
}

// The sun on LED 2 flickers and sends its light both ways round the ring;
// the colours meet and vanish on the far side (LEDs 7 and 8).
void WeatherEffect::clear(int* red, int* green, int* blue)
{
    for (int* channel : {red, green, blue}) {
        int before[Leds];
        std::copy(channel, channel + Leds, before);
        for (int led = 3; led <= 7; ++led)
            channel[led] = before[led - 1];
        for (int led = 8; led <= 13; ++led)
            channel[led % Leds] = before[(led + 1) % Leds];
    }
    if (m_random->draw() % 2 == 0) {
        red[SunLed] = std::min(red[SunLed] + 10, 255);
        green[SunLed] = std::min(green[SunLed] + 10, 255);
        blue[SunLed] = std::max(blue[SunLed] - 5, 0);
    } else {
        red[SunLed] = std::max(red[SunLed] - 10, 0);
        green[SunLed] = std::max(green[SunLed] - 10, 0);
        blue[SunLed] = std::min(blue[SunLed] + 5, 125);
    }
}

// A dark LED rarely starts to glow, builds up in small random steps, flashes
// bright once every component has passed 49, and goes dark after the flash.
void WeatherEffect::thunderstorm(int* red, int* green, int* blue)
{
    auto glowing = [](int c) { return c >= 1 && c <= 49; };
    auto charged = [](int c) { return c >= 50 && c <= 249; };
    for (int i = 0; i < Leds; ++i) {
        int* led[] = {&red[i], &green[i], &blue[i]};
        if (glowing(red[i]) || glowing(green[i]) || glowing(blue[i])) {
            // One component may pass 249 while another still glows: keep it a colour.
            for (int* c : led)
                *c = std::min(*c + 3 + m_random->draw() % 15, 255);
        } else if (charged(red[i]) && charged(green[i]) && charged(blue[i])) {
            for (int* c : led)
                *c = std::min(*c + 55 + m_random->draw() % 200, 255);
        } else {
            setLed(red, green, blue, i, 0, 0, 0);
        }
    }
    for (int i = 0; i < Leds; ++i) {
        if (red[i] || green[i] || blue[i])
            continue;
        if (m_random->draw() % 200 != 0)
            continue;
        red[i] += m_random->draw() % 20;
        green[i] += m_random->draw() % 20;
        blue[i] += m_random->draw() % 20;
    }
}

// Every LED a random grey between 21 and 59.
void WeatherEffect::clouds(int* red, int* green, int* blue)
{
    qCDebug(lcEffects) << "WeatherEffect::weatherClouds";
    for (int i = 0; i < Leds; ++i) {
        int a = m_random->draw() % 20;
        if (m_random->draw() % 2 == 0)
            a = -(m_random->draw() % 20);
        setLed(red, green, blue, i, 40 + a, 40 + a, 40 + a);
    }
}

// Drizzle takes its three draws and leaves the frame as it is.
void WeatherEffect::drizzle()
{
    for (int i = 0; i < 3; ++i)
        m_random->draw();
}
