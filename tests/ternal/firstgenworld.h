#pragma once
// Shared set-up of the first-generation service tests: a clean simulated USB
// world, presence maps, process-wide values and data folder.

#include "ternal/halvocommandhelper.h"

#include "reportbytes.h"
#include "simfirstgen.h"

#include "effects/randomsource.h"
#include "settings/globals.h"
#include "settings/inihelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QThread>

#include <deque>

using simusb::SimFirstGen;
using Led = SimFirstGen::Led;

inline void resetFirstGenWorld()
{
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    simusb::reset();
    simusb::setBlockingReadLimit(2000);
    checkHalvo.reset();
    checkControllerStr.reset();
    SelectBoxIndex = 0;
    MainSettings::resetToDefaults();
    powerType = 0;
    computerVolumeValue = preComputerVolumeValue = 100;
    mobileVolumeValue = preMobileVolumeValue = 100;
    QDir(IniHelper::dataFolder()).removeRecursively();
}

// Runs the steps the service queued to itself.
inline void runQueued(QObject* service)
{
    QCoreApplication::sendPostedEvents(service, QEvent::MetaCall);
}

// Runs a service in a worker thread of its own, as the program does, and
// hands it back to the test's thread at the end.
class ServiceThread
{
public:
    explicit ServiceThread(QObject* service) : m_service(service)
    {
        service->moveToThread(&m_thread);
        m_thread.start();
    }
    ~ServiceThread()
    {
        QObject* s = m_service;
        QMetaObject::invokeMethod(
            s, [s] { s->moveToThread(QCoreApplication::instance()->thread()); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    // Returns once the calls queued so far, and the steps they queued, ran.
    void drain()
    {
        for (int i = 0; i < 2; ++i)
            QMetaObject::invokeMethod(m_service, [] {}, Qt::BlockingQueuedConnection);
    }
    QThread* thread() { return &m_thread; }

private:
    QObject* m_service;
    QThread m_thread;
};

// A fan lit in one colour at full brightness, its duty by level.
inline void setLit(HalvoFan& f, int lightMode, int red, int green, int blue)
{
    f.lightMode = lightMode;
    f.isTurnOffLed = false;
    f.rColor = red;
    f.gColor = green;
    f.bColor = blue;
    f.brightness = 1.0f;
}

// Hands out the listed numbers in turn.
class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(std::deque<int> numbers) : m_numbers(std::move(numbers)) {}
    void reseed() override { ++reseeds; }
    int draw() override
    {
        if (m_numbers.empty())
            return 0;
        const int n = m_numbers.front();
        m_numbers.pop_front();
        return n;
    }
    int reseeds = 0;

private:
    std::deque<int> m_numbers;
};
