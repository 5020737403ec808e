/*
 * Keeps a broker link for the logged-in account and passes each payload on as text. setConnect()
 * stores the wish; connectServer() checks it, fills in the client's settings and, when a user is
 * named, waits for the password before startClient(). The subscription is made only once the link
 * is up, in onConnect(). m_generation ties a password reply to the attempt that asked for it.
 */
#include "mqtthelper.h"

#include "voiceassistantsettings.h"
#include "platform/secretstore.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QHostAddress>
#include <QPointer>

const QString mqttHelper::brokerSecretKey = QStringLiteral("voice-assistant-broker");

mqttHelper::mqttHelper(QObject* parent)
    : QObject(parent)
    , m_client(new MosquittoClient(this))
{
    connect(m_client, &MosquittoClient::connected, this, &mqttHelper::onConnect);
    connect(m_client, &MosquittoClient::disconnected, this, &mqttHelper::onDisconnect);
    connect(m_client, &MosquittoClient::error, this, &mqttHelper::error);
    connect(m_client, &MosquittoClient::subscribed, this, &mqttHelper::subscribed);
    connect(m_client, &MosquittoClient::unsubscribed, this, &mqttHelper::unsubscribed);
    connect(m_client, &MosquittoClient::published, this, &mqttHelper::published);
    connect(m_client, &MosquittoClient::pingresp, this, &mqttHelper::pingresp);
    connect(m_client, &MosquittoClient::received, this, &mqttHelper::received);
    m_client->setAutoReconnectInterval(ReconnectIntervalMs);
    m_client->setAutoReconnectMaxInterval(ReconnectMaxIntervalMs);
    qCDebug(lcApp) << "mqtt init";
}

// Member 12 with fan 3 gives an id that ends in "!12!f_id.3".
QString mqttHelper::clientIdFor(int memberId, int fanId)
{
    return QStringLiteral("QVPrismora!%1!f_id.%2").arg(memberId).arg(fanId);
}

QString mqttHelper::topicFor(int fanId)
{
    return QStringLiteral("f_id.%1").arg(fanId);
}

// The wish is stored first because connectServer() returns at once without it, and the password
// reply and onConnect() test it again later.
void mqttHelper::setConnect(bool connect)
{
    m_connectWanted = connect;
    qCDebug(lcApp) << "mqtt connect wish" << connect;
    if (connect)
        connectServer();
    else
        disConnServer();
}

// A call that passes the checks drops the present link and starts afresh with newly read settings.
void mqttHelper::connectServer()
{
    if (!m_connectWanted) {
        qCDebug(lcApp) << "mqtt: no connect wish";
        return;
    }
    if (m_id < 1 || fan_id < 1) {
        qCInfo(lcApp) << "mqtt: nobody is logged in; the link stays down";
        return;
    }
    const VoiceAssistantSettings settings = VoiceAssistantSettings::read();
    // An address, never a name: a name lookup would wait in the graphical thread.
    if (QHostAddress(settings.brokerAddress).isNull()) {
        qCInfo(lcApp) << "mqtt: no broker address is set (VoiceAssistant/BrokerAddress); the link stays down";
        return;
    }
    // Retries stay off while the settings are replaced; startClient() turns them on again.
    m_client->setAutoReconnect(false);
    m_client->disconnectFromHost();
    m_client->setHost(settings.brokerAddress);
    m_client->setPort(settings.brokerPort);
    m_client->setClientId(clientIdFor(m_id, fan_id));
    m_client->setTls(settings.brokerTls, settings.brokerCaFile);
    m_client->setUsername(settings.brokerUser);
    // Clears the password of an earlier attempt, which would otherwise remain when no user is set.
    m_client->setPassword(QByteArray());
    // If a second call raises this from 4 to 5 before the first password arrives, the reply
    // holding 4 is dropped and only the newer attempt starts the client.
    const int generation = ++m_generation;
    if (settings.brokerUser.isEmpty()) {
        startClient();
        return;
    }
    // The reply may come after this object is gone; the pointer is then null, so it must be tested
    // before any member is read.
    QPointer<mqttHelper> self(this);
    SecretStore::shared().read(brokerSecretKey, [self, generation](bool ok, const QString& secret) {
        if (!self || generation != self->m_generation || !self->m_connectWanted)
            return;
        if (!ok)
            qCInfo(lcApp) << "mqtt: the broker password is not in the secret store; connecting without it";
        self->m_client->setPassword(secret.toUtf8());
        self->startClient();
    });
}

void mqttHelper::startClient()
{
    // Retries are on before the first attempt, so a refused first attempt
    // is tried again too.
    m_client->setAutoReconnect(true);
    m_client->connectToHost();
}

void mqttHelper::disConnServer()
{
    // Makes a password read still under way stale, so its reply cannot bring the link up again.
    ++m_generation;
    m_client->setAutoReconnect(false);
    // An empty topic means nothing was subscribed. Clearing it afterwards keeps a second call from
    // unsubscribing again.
    if (m_client->isConnectedToHost() && !m_topic.isEmpty())
        m_client->unsubscribe(m_topic);
    m_topic.clear();
    // Also ends a connection under way and the retries.
    m_client->disconnectFromHost();
    qCDebug(lcApp) << "disConnServer";
}

void mqttHelper::onConnect()
{
    // The login or the wish may have ended while the connection was being made, so both are tested
    // again.
    if (!m_connectWanted || m_id < 1 || fan_id < 1) {
        qCInfo(lcApp) << "mqtt: connected while nobody is logged in; closing";
        disConnServer();
        return;
    }
    // Kept so that disConnServer() leaves the topic that was really subscribed, even if fan_id has
    // changed since.
    m_topic = topicFor(fan_id);
    m_client->subscribe(m_topic, 0);
    emit mqttConnSuccess();
}

void mqttHelper::onDisconnect()
{
    emit mqttDisConnect();
}

// Only logs, as retrying is the client's work. Codes from 24 up have no name: 27 is printed as a
// bare number.
void mqttHelper::error(MosquittoClient::ClientError code)
{
    const QString name = MosquittoClient::errorName(code);
    if (name.isEmpty())
        qCDebug(lcApp) << "ERROR:" << int(code);
    else
        qCDebug(lcApp) << "ERROR:" << int(code) << name;
}

void mqttHelper::subscribed(const QString& topic, quint8)
{
    qCDebug(lcApp) << "subscribed" << topic;
}

void mqttHelper::unsubscribed(const QString&)
{
    qCDebug(lcApp) << "unsubscribed";
}

void mqttHelper::published(quint16 id, quint8)
{
    qCDebug(lcApp) << "published::" << id;
}

void mqttHelper::pingresp()
{
    qCDebug(lcApp) << "pingresp";
}

// Bytes that are not valid UTF-8 become replacement characters; the text is not parsed here.
void mqttHelper::received(const MqttMessage& message)
{
    // The topic is not looked at: the subscription selects the account.
    emit mqttHelperToMain(QString::fromUtf8(message.payload));
}
