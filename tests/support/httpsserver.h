/*
 * Plays an HTTPS site on the loopback interface, with each connection handled inside
 * incomingConnection(). start() needs a certificate and key, such as makeCertificate() gives, and
 * the reply fields have to be set before the client asks, since they are read once a request is
 * complete. A socket collects bytes until head and body are there, appends the request to
 * `requests`, and then stays quiet, feeds an endless body or sends one reply and closes. All of it
 * runs from the event loop.
 */
#pragma once
// A local HTTPS server for tests, with a certificate for 127.0.0.1 that the
// test makes and trusts itself: records each request and answers it with
// the reply set for its path (or `reply`), unless `silent`. With
// `endlessChunk` set it answers with a body that never ends instead:
// `endlessChunk` bytes every `endlessIntervalMs` ms.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <memory>

class HttpsServer : public QTcpServer
{
public:
    struct Request {
        QByteArray head;
        QByteArray body;
        // The second word of the request line, with any query: "GET /a?x=1 HTTP/1.1" gives
        // "/a?x=1", which is also the key looked up in `replies`. Empty when the head has no
        // second word.
        QByteArray path() const { return head.split(' ').value(1); }
    };

    QSslCertificate certificate;
    QSslKey key;
    QByteArray reply;
    QMap<QByteArray, QByteArray> replies;   // by path
    bool silent = false;                    // accept, never answer
    int endlessChunk = 0;
    int endlessIntervalMs = 0;
    QList<Request> requests;

    // Listens on 127.0.0.1, a free port, with this certificate and key.
    bool start(const QSslCertificate& cert, const QSslKey& privateKey)
    {
        certificate = cert;
        key = privateKey;
        return listen(QHostAddress::LocalHost, 0);
    }
    // "127.0.0.1:<port>"
    QString hostText() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

    // A self-signed certificate and key for 127.0.0.1, made with openssl in
    // `folder`; false when openssl fails.
    static bool makeCertificate(const QString& folder, QSslCertificate* certificate, QSslKey* key)
    {
        QProcess openssl;
        openssl.setWorkingDirectory(folder);
        // -nodes leaves the key without a passphrase, so QSslKey can read it unaided, and -subj
        // keeps openssl from prompting. The address is repeated in subjectAltName because TLS
        // clients look there for an IP host.
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", "key.pem", "-out", "cert.pem", "-days", "2", "-subj", "/CN=127.0.0.1",
                       "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return false;
        QFile cert(QDir(folder).filePath(QStringLiteral("cert.pem")));
        QFile keyFile(QDir(folder).filePath(QStringLiteral("key.pem")));
        if (!cert.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return false;
        *certificate = QSslCertificate(cert.readAll());
        *key = QSslKey(keyFile.readAll(), QSsl::Ec);
        return !certificate->isNull() && !key->isNull();
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        // One buffer per connection, kept alive by the lambda, because a request may arrive over
        // several readyRead signals.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            // Stays 0 without a Content-Length line. The name has 15 characters with its colon, so
            // "Content-Length: 12" leaves " 12", which trims to 12.
            int length = 0;
            for (const QByteArray& line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toInt();
            // The 4 is the line ends that close the head: a head of 100 bytes with a body of 12 is
            // complete at 116.
            if (buffer->size() < end + 4 + length)
                return;
            const Request request{head, buffer->mid(end + 4, length)};
            requests.append(request);
            buffer->clear();
            // The request is recorded but the connection stays open, so the client waits until it
            // gives up.
            if (silent)
                return;
            // No Content-Length is sent, so the client cannot tell where the body ends. The timer
            // is the socket's child and stops with it.
            if (endlessChunk > 0) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
                auto* feed = new QTimer(socket);
                connect(feed, &QTimer::timeout, socket, [this, socket] {
                    // Skips a turn while more than 256 KiB wait unsent, so a slow client does not
                    // make the buffers grow without bound.
                    if (socket->encryptedBytesToWrite() + socket->bytesToWrite() > 256 * 1024)
                        return;
                    socket->write(QByteArray(endlessChunk, ' '));
                });
                feed->start(endlessIntervalMs);
                return;
            }
            const QByteArray body = replies.value(request.path(), reply);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Closes only after the pending bytes are written, so the reply is not cut short.
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }
};
