#pragma once
// Light mode 23: the local weather shown on a port's twelve LEDs. Each step
// continues from the port's previous frame, edited in place.

#include "randomsource.h"

#include <QThread>

#include <memory>

class WeatherEffect : public QThread
{
    Q_OBJECT

public:
    explicit WeatherEffect(QObject* parent = nullptr);
    // Takes its random numbers from the given source instead of the clock-seeded generator.
    explicit WeatherEffect(std::unique_ptr<RandomSource> random, QObject* parent = nullptr);
    ~WeatherEffect() override;

    // The frame a port starts from when the weather type changes: clear
    // turns the frame black with the sun (255, 255, 0) on LED 2, rain and
    // snow turn it black. Returns whether the frame was changed; the other
    // types start from whatever the port shows.
    static bool startFrame(int weatherType, int* red, int* green, int* blue);

public slots:
    // Runs one step of the weather type's generator on the twelve LEDs and
    // hands the frame back with returnWeatherEffect. An unknown type does
    // nothing and emits nothing. The fan type is not used; the step is
    // passed through.
    void computeWeatherEffect(int box, int port, int fanType, int* red, int* green, int* blue, int weatherType,
                              int step);

signals:
    void returnWeatherEffect(int box, int port, int* red, int* green, int* blue, int step);

private:
    void drops(int* red, int* green, int* blue, bool snow);
    void clear(int* red, int* green, int* blue);
    void thunderstorm(int* red, int* green, int* blue);
    void clouds(int* red, int* green, int* blue);
    void drizzle();

    std::unique_ptr<RandomSource> m_random;
};
