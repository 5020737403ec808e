#pragma once
// Shared set-up of the first-generation service tests: a clean simulated USB
// world, presence maps, process-wide values and data folder.

#include "devices/firstgen/halvocommandhelper.h"

#include "reportbytes.h"
#include "simfirstgen.h"

#include "effects/randomsource.h"
#include "settings/globals.h"
#include "settings/inihelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QSemaphore>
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

// Runs the calls and steps queued to the service so far.
inline void runQueued(QObject* service)
{
    QCoreApplication::sendPostedEvents(service, 0);
}

// Runs queued steps until none is left, the steps they queue included: the
// service takes one step per event, and its work list holds far fewer.
inline void settle(QObject* service)
{
    for (int i = 0; i < 4 * HalvoStepQueue::Capacity; ++i)
        runQueued(service);
}

// Passes when its event comes, then goes.
class DrainMark : public QObject
{
public:
    explicit DrainMark(QSemaphore& passed) : m_passed(passed) {}
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        deleteLater();
        m_passed.release();
        return true;
    }

private:
    QSemaphore& m_passed;
};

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
    // Returns once the calls queued so far, and the steps they queued, ran:
    // a mark queued behind everything, timer work included, comes back as
    // many times as the service's work list may hold steps.
    void drain()
    {
        for (int i = 0; i < 4 * HalvoStepQueue::Capacity; ++i) {
            QSemaphore passed;
            QObject* mark = new DrainMark(passed);
            mark->moveToThread(&m_thread);
            QCoreApplication::postEvent(mark, new QEvent(QEvent::User), Qt::LowEventPriority - 1);
            passed.acquire();
        }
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
