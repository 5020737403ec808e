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
//
// No client can hold up the window or grow the program: records wait in a
// bounded queue per client and are handled in slices of a few milliseconds,
// taking the clients in turn, so timers, clicks and other clients go between;
// a client that leaves more than MaxUnsentBytes of replies unread, or sends
// no request for the idle time-out, is disconnected. Every client socket keeps
// TCP keep-alive on. A client that closes (or half-closes) its side keeps its
// slot until every complete record it sent has been handled.
//
// One address holds at most MaxClientsPerAddress slots, so a peer cannot
// crowd the phone out: a new client of an address at that cap takes the slot
// of that address's client idle longest; with all slots taken, a new client
// takes the slot of the client idle longest among those of the address
// holding the most. Only a record that asks for something (a request with a
// handler, the box query, the phone volume) counts as activity.
// A port that is taken is tried again later.

#include "mobileserversettings.h"
#include "recordstream.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QVariantMap>

#include <map>

class QTcpServer;
class QTcpSocket;
class QTimer;

class SocketHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxClients = 16;
    // Slots one address may hold: the rest stay for other addresses (the
    // phone, a tablet), whatever one peer opens.
    static constexpr int MaxClientsPerAddress = 12;
    static constexpr int ReadChunk = 8191;
    // Records read ahead per client; the rest waits in the socket.
    static constexpr int MaxQueuedRecords = 64;
    // Time for handling records before the event loop gets a turn.
    static constexpr int SliceBudgetUs = 4000;
    // Replies a client may leave unread before it is disconnected.
    static constexpr qint64 MaxUnsentBytes = 1024 * 1024;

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
    // The clients holding a slot, with those that have closed while their
    // records are still handled.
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
    struct Client {
        RecordStream stream;
        QQueue<QByteArray> records;   // complete, not yet handled
        QElapsedTimer idle;           // since acceptance or the last request
        QTimer* idleTimer = nullptr;  // child of the socket
        QHostAddress address;         // the peer's, kept past the close
        bool closed = false;          // by the peer; the queue still runs
    };

    void listen();
    void tryListen();
    // Reads what waits in the socket while its queue has room.
    void readFrom(QTcpSocket* socket);
    // Handles queued records, one client after the other, for one slice.
    void handleSlice();
    // Handles one record of `socket`.
    void handleRecord(const QPointer<QTcpSocket>& socket, const QByteArray& record);
    // Restarts the idle time of a client that asked for something.
    void touch(QTcpSocket* socket);
    void write(QTcpSocket* socket, const QByteArray& bytes);
    // Closes the connection at once; what the client sent and has not been
    // handled is dropped.
    void drop(QTcpSocket* socket);
    void forget(QTcpSocket* socket);
    // Makes room for a new client of `address`; false when no slot can be
    // freed.
    bool makeRoomFor(const QHostAddress& address);
    QTcpSocket* latestClient() const;

    MobileServerSettings m_settings;
    QTcpServer* m_server;
    QTimer* m_listenRetry;
    QTimer* m_slice;
    int m_nextClient = 0;                            // where the next slice starts
    bool m_inSlice = false;
    QString m_boxMap;
    QByteArray m_boxNumReply;
    QString m_password;
    bool m_passwordEnabled = false;
    QList<QPointer<QTcpSocket>> m_clients;          // in order of acceptance
    std::map<const QTcpSocket*, Client> m_state;
    QPointer<QTcpSocket> m_requester;               // whose request is being handled
    bool m_inRequest = false;
};
