// The voice assistant in the main window: the MQTT link, made on the first
// request of the login chain, and the interpreter's actions.

#include "qvhalvorainbow.h"

#include "remote/mqttanalysis.h"
#include "remote/mqtthelper.h"
#include "remote/voiceactionqueue.h"

#include "devices/zora/halvodezucommandhelper.h"
#include "settings/logcategories.h"

// The link object is made here even when the first call passes false, so setConnect has an object
// to act on from then on. Its state comes back later by signal, through mqttConned and
// mqttDicConnected.
void QvHalvoRainbow::receiveConnectMqtt(bool connect)
{
    qCDebug(lcApp) << "receiveConnectMqtt::" << connect;
    // The connections are made together with the object. Making them on every call would run
    // mqttAnalysis several times for one message.
    if (!mqttLink) {
        mqttLink = new mqttHelper(this);
        QObject::connect(mqttLink, &mqttHelper::mqttHelperToMain, this, &QvHalvoRainbow::mqttAnalysis);
        QObject::connect(mqttLink, &mqttHelper::mqttConnSuccess, this, &QvHalvoRainbow::mqttConned);
        QObject::connect(mqttLink, &mqttHelper::mqttDisConnect, this, &QvHalvoRainbow::mqttDicConnected);
    }
    // False (a log-out, or a login without account ids) takes the link down.
    mqttLink->setConnect(connect);
}

void QvHalvoRainbow::mqttConned()
{
    emit sendConnectState(true);
}

void QvHalvoRainbow::mqttDicConnected()
{
    emit sendConnectState(false);
}

void QvHalvoRainbow::mqttAnalysis(QString message)
{
    qCDebug(lcApp) << "mqttAnalysis === " << message.left(256);
    const QVector<VoiceAction> actions = MqttAnalysis::analyse(message.toUtf8());
    if (actions.isEmpty())
        return;
    // The queue is made for the first message that yields actions. The actions are not applied
    // here: the queue hands them on through its ready signal.
    if (!voiceActions) {
        voiceActions = new VoiceActionQueue(this);
        QObject::connect(voiceActions, &VoiceActionQueue::ready, this, &QvHalvoRainbow::applyVoiceActions);
    }
    voiceActions->add(actions);
}

void QvHalvoRainbow::applyVoiceActions(const QVector<VoiceAction>& actions)
{
    // The four lists run in parallel: a colour of 255, 128, 0 appends "255", "128", "0" and the
    // brightness "1" at the same index.
    QStringList red, green, blue, brightness;
    for (const MqttAnalysis::Rgb& c : MqttAnalysis::rainbowVoiceColours) {
        red << QString::number(c.red);
        green << QString::number(c.green);
        blue << QString::number(c.blue);
        brightness << QStringLiteral("1");
    }
    const QString allLeds = QStringLiteral("111111111111");
    for (const VoiceAction& a : actions) {
        switch (a.kind) {
        case VoiceAction::SetupWeather:
            // Without dezuHelper a weather action has no effect.
            if (dezuHelper)
                dezuHelper->setupWeatherType(a.value);
            break;
        case VoiceAction::SetupDemo:
            // Only the direct call depends on dezuHelper. The signal, which connectTernalGroup
            // leads to the Ternal helper, and the effect timer go ahead without it.
            if (dezuHelper)
                dezuHelper->setupEffectMode(a.value);
            emit sendSetupEffectMode(a.value);
            startEffectTimer();
            break;
        case VoiceAction::SpeechColor:
            qCDebug(lcApp) << "voice colour" << a.red << a.green << a.blue;
            emit sendSpeechColor(a.red, a.green, a.blue, -1.0f, allLeds, -1);
            break;
        case VoiceAction::RainbowRecord:
            emit sendRGBDataToCommand(a.box, red, green, blue, brightness, a.fan, allLeds);
            break;
        case VoiceAction::SpeechMode:
            qCDebug(lcApp) << "voice light mode" << a.value;
            emit sendSpeechMode(a.value, -1, -1, false, -1);
            break;
        }
    }
}
