#pragma once
// The voice-assistant MQTT link. It connects to the broker of the settings
// (VoiceAssistantSettings) with a client id made from the account ids,
// subscribes to the account's topic and hands every message on as text. It
// only listens. A lost link is made again until the account logs out, after
// 100 ms, then twice as long after each link that failed or ended early, up
// to a minute; nothing connects or subscribes while nobody is logged in.

#include "mosquittoclient.h"

#include <QObject>
#include <QString>

class mqttHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReconnectIntervalMs = 100;
    static constexpr int ReconnectMaxIntervalMs = 60000;
    static const QString brokerSecretKey;

    explicit mqttHelper(QObject* parent = nullptr);

    // Stores the connect wish; true connects with the current account ids,
    // false takes the link down and keeps it down.
    void setConnect(bool connect);
    bool connectWish() const { return m_connectWanted; }

    static QString clientIdFor(int memberId, int fanId);
    static QString topicFor(int fanId);

    MosquittoClient* client() const { return m_client; }

signals:
    void mqttHelperToMain(QString message);
    void mqttConnSuccess();
    void mqttDisConnect();

public slots:
    void onConnect();
    void onDisconnect();
    void error(MosquittoClient::ClientError code);
    void subscribed(const QString& topic, quint8 qos);
    void unsubscribed(const QString& topic);
    void published(quint16 id, quint8 qos);
    void pingresp();
    void received(const MqttMessage& message);

private:
    void connectServer();
    void startClient();
    void disConnServer();

    MosquittoClient* m_client = nullptr;
    bool m_connectWanted = false;
    QString m_topic;
    // Counts connect routines, so a late secret-store answer of an older
    // one is ignored.
    int m_generation = 0;
};
