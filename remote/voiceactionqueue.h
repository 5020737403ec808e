#pragma once
// Voice-assistant actions on their way to the controllers. Messages may come
// faster than the controllers take them; what waits is merged, so that an
// action that a later one of the same kind overwrites is dropped (the newest
// state wins) and the rest keep their order. The merged actions are handed
// on at most once per `intervalMs`, so a flood costs one batch per interval.

#include "mqttanalysis.h"

#include <QElapsedTimer>
#include <QMetaType>
#include <QObject>
#include <QVector>

Q_DECLARE_METATYPE(VoiceAction)

class QTimer;

class VoiceActionQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultIntervalMs = 50;

    explicit VoiceActionQueue(QObject* parent = nullptr, int intervalMs = DefaultIntervalMs);

    // The actions of one message, in order.
    void add(const QVector<VoiceAction>& actions);
    int pending() const { return m_pending.size(); }

    // `actions` without those a later action overwrites.
    static QVector<VoiceAction> merged(const QVector<VoiceAction>& actions);

signals:
    void ready(const QVector<VoiceAction>& actions);

private:
    void handOn();

    QVector<VoiceAction> m_pending;
    QTimer* m_timer;
    QElapsedTimer m_sinceLast;
    int m_intervalMs;
};
