#pragma once
// The TCP server of the mobile application. It greets each client with the
// program's identification (and the lock PIN while the lock is on), cuts each
// client's stream into records, answers the box-number query (command 10)
// itself and hands every other request to the main window's dispatcher,
// whose reply goes back to the client that asked.
//
// The protocol has no login: anyone who reaches the port controls the
// lights and fans. Device.ini's group "MobileServer" turns the server off or
// binds it to one address (MobileServerSettings).

#include "mobileserversettings.h"
#include "recordstream.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <map>

class QTcpServer;
class QTcpSocket;

class SocketHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxClients = 16;
    static constexpr int ReadChunk = 8191;

    // Listens with the settings of Device.ini.
    explicit SocketHelper(QObject* parent = nullptr);
    SocketHelper(const MobileServerSettings& settings, QObject* parent = nullptr);

    // The port every server listens on: 5489, unless the environment
    // variable PRISMORA_MOBILE_PORT or setListenPort names another; 0 lets
    // the system pick a free one (tests).
    static quint16 listenPort();
    static void setListenPort(quint16 port);

    bool isListening() const;
    // The port actually listened on; 0 while not listening.
    quint16 serverPort() const;
    int clientCount() const;

    void setPasswordEnabled(bool enabled);
    void setPassword(const QString& pin);
    // The reply to the box-number query, from the Zora presence map.
    void setBoxNumResponse(const QString& map);

    bool passwordEnabled() const { return m_passwordEnabled; }
    QString password() const { return m_password; }
    QString boxNumResponse() const { return m_boxMap; }

    // The identification line a new client gets.
    QByteArray greeting() const;

public slots:
    // Frames a reply and writes it to the client whose request is being
    // handled; outside a request, to the latest connected client. Nothing is
    // written when that client has gone.
    void sendToClient(const QString& message);

signals:
    // One decoded request.
    void socketHelperSendData(QVariantMap command);

private slots:
    void newConnection();
    void readyRead();
    void disconnected();

private:
    void listen(const MobileServerSettings& settings);
    // Handles one record of `socket`; false when the socket has gone meanwhile.
    bool handleRecord(const QPointer<QTcpSocket>& socket, const QByteArray& record);
    void forget(QTcpSocket* socket);
    QTcpSocket* latestClient() const;

    QTcpServer* m_server;
    QString m_boxMap;
    QByteArray m_boxNumReply;
    QString m_password;
    bool m_passwordEnabled = false;
    QList<QPointer<QTcpSocket>> m_clients;          // in order of acceptance
    std::map<const QTcpSocket*, RecordStream> m_streams;
    QPointer<QTcpSocket> m_requester;               // whose request is being handled
    bool m_inRequest = false;
};
