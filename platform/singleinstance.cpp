#include "singleinstance.h"

#include "settings/logcategories.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only a peer of the same user may talk to the running copy.
bool peerIsThisUser(QLocalSocket* socket)
{
    ucred cred{};
    socklen_t size = sizeof cred;
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return cred.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
    , m_name(name)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    delete m_lock;
}

QString SingleInstance::runtimeFolder()
{
    // The session's runtime folder when it is this user's own; otherwise a
    // folder in the user's home, never a shared one such as /tmp, where
    // another user could create the lock or the socket first.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    const QString fallback = QDir::homePath() + QStringLiteral("/.cache/prismora-runtime");
    if (!makePrivateFolder(fallback)) {
        qCWarning(lcApp) << "no private runtime folder:" << fallback;
        return QString();
    }
    return fallback;
}

bool SingleInstance::isPrivateFolder(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == ::getuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool SingleInstance::makePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // Ours: made private if it was not.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.constData(), S_IRWXU) != 0)
        return false;
    return true;
}

QString SingleInstance::lockPath() const
{
    return runtimeFolder() + QLatin1Char('/') + m_name + QStringLiteral(".lock");
}

QString SingleInstance::socketPath() const
{
    return runtimeFolder() + QLatin1Char('/') + m_name + QStringLiteral(".socket");
}

bool SingleInstance::acquire()
{
    if (runtimeFolder().isEmpty()) {
        // Nowhere safe to meet another copy: this one runs on its own.
        qCWarning(lcApp) << "single-instance check skipped";
        return true;
    }
    if (!ownedByThisUser(lockPath()) || !ownedByThisUser(socketPath())) {
        qCWarning(lcApp) << "the single-instance lock or socket belongs to another user; check skipped";
        return true;
    }
    if (!m_lock) {
        m_lock = new QLockFile(lockPath());
        m_lock->setStaleLockTime(0);  // stale only when its process is gone
    }
    if (!m_lock->tryLock(0)) {
        qCInfo(lcApp) << "another copy is running";
        return false;
    }
    // The lock is ours, so a socket file left behind belongs to a copy that
    // is gone.
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath()))
        qCWarning(lcApp) << "cannot open the single-instance socket:" << m_server->errorString();
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return true;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket)) {
            qCWarning(lcApp) << "refused a message from another user";
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readLines(socket); });
        readLines(socket);
    }
}

bool SingleInstance::ownedByThisUser(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;   // nothing there yet
    return st.st_uid == ::getuid();
}

void SingleInstance::readLines(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(MaxLineLength + 2);
        if (!line.endsWith('\n')) {
            // Longer than a message can be: the whole line goes, with the
            // connection, so that no tail of it is taken for a message.
            qCWarning(lcApp) << "dropped an over-long private message";
            socket->abort();
            return;
        }
        int message = 0;
        qint64 wParam = 0;
        qint64 lParam = 0;
        if (!parseLine(line, &message, &wParam, &lParam)) {
            qCWarning(lcApp) << "ignored a malformed private message";
            continue;
        }
        emit messageReceived(message, wParam, lParam);
    }
    if (!socket->canReadLine() && socket->bytesAvailable() > MaxLineLength) {
        qCWarning(lcApp) << "dropped an over-long private message";
        socket->abort();
    }
}

bool SingleInstance::parseLine(const QByteArray& line, int* message, qint64* wParam, qint64* lParam)
{
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (line.size() > MaxLineLength || parts.size() != 3)
        return false;
    bool ok[3] = {};
    const qint64 m = parts[0].toLongLong(&ok[0], 0);
    const qint64 w = parts[1].toLongLong(&ok[1], 0);
    const qint64 l = parts[2].toLongLong(&ok[2], 0);
    if (!ok[0] || !ok[1] || !ok[2] || m < 0 || m > 0xFFFF)
        return false;
    *message = int(m);
    *wParam = w;
    *lParam = l;
    return true;
}

bool SingleInstance::sendMessage(int message, qint64 wParam, qint64 lParam, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray line = QByteArrayLiteral("0x") + QByteArray::number(message, 16) + ' '
        + QByteArray::number(wParam) + ' ' + QByteArray::number(lParam) + '\n';
    socket.write(line);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}
