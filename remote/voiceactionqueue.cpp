/*
 * Merges waiting voice actions and releases them in batches through one single-shot timer. Adding
 * starts the timer when it is idle; its timeout empties the list, notes the time and emits the
 * batch, and that time sets the next delay.
 */
#include "voiceactionqueue.h"

#include <QSet>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// What an action overwrites: a later action with the same key sets the same
// fields again. A light mode of -1 only switches the LEDs on, which any
// light mode does too.
enum Key { Weather = -1, Demo = -2, Colour = -3, Mode = -4, LedsOn = -5 };

// A RainbowRecord key is box * RainbowFans + fan, so two fans do not overwrite each other; the
// named keys are negative and cannot collide with it while box and fan are not.
int keyOf(const VoiceAction& a)
{
    switch (a.kind) {
    case VoiceAction::SetupWeather:
        return Weather;
    case VoiceAction::SetupDemo:
        return Demo;
    case VoiceAction::SpeechColor:
        return Colour;
    case VoiceAction::RainbowRecord:
        return a.box * MqttAnalysis::RainbowFans + a.fan;
    case VoiceAction::SpeechMode:
        return a.value < 0 ? LedsOn : Mode;
    }
    return Weather;
}

} // namespace

VoiceActionQueue::VoiceActionQueue(QObject* parent, int intervalMs)
    : QObject(parent), m_timer(new QTimer(this)), m_intervalMs(intervalMs)
{
    qRegisterMetaType<QVector<VoiceAction>>();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &VoiceActionQueue::handOn);
}

QVector<VoiceAction> VoiceActionQueue::merged(const QVector<VoiceAction>& actions)
{
    QVector<VoiceAction> kept;
    QSet<int> later;
    // Walks from the newest action back: Mode, LedsOn, Colour, Mode leaves Colour, Mode. A LedsOn
    // that follows the last Mode stays.
    for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
        const int key = keyOf(*it);
        const bool overwritten = later.contains(key) || (key == LedsOn && later.contains(Mode));
        if (!overwritten)
            kept.append(*it);
        later.insert(key);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

void VoiceActionQueue::add(const QVector<VoiceAction>& actions)
{
    if (actions.isEmpty())
        return;
    m_pending = merged(m_pending + actions);
    if (m_timer->isActive())
        return;
    // With an interval of 50 ms and 20 ms gone since the last batch the wait is 30 ms; before the
    // first batch it is 0.
    const qint64 since = m_sinceLast.isValid() ? m_sinceLast.elapsed() : m_intervalMs;
    m_timer->start(int(qMax<qint64>(0, m_intervalMs - since)));
}

void VoiceActionQueue::handOn()
{
    m_sinceLast.start();
    // Emptied before the signal, so what a directly connected slot adds waits for the next batch.
    const QVector<VoiceAction> actions = std::exchange(m_pending, {});
    if (!actions.isEmpty())
        emit ready(actions);
}
