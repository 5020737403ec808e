#pragma once
// The voice-assistant MQTT link. Until it is built it contacts no broker.

#include <QObject>
#include <QString>

class mqttHelper : public QObject
{
    Q_OBJECT

public:
    explicit mqttHelper(QObject* parent = nullptr);

    // Stores the connect wish; true connects with the current account ids.
    void setConnect(bool connect);

signals:
    void mqttHelperToMain(QString message);
    void mqttConnSuccess();
    void mqttDisConnect();

private:
    bool m_connectWanted = false;
};
