/*
 * Finds the user behind a loopback server port by parsing the kernel's socket tables as text. The
 * overload taking ports reads the files and passes their text to the parser.
 */
#include "socketowner.h"

#include <QFile>
#include <QList>

namespace SocketOwner {

namespace {

constexpr int ListenState = 0x0A;

// "0100007F:1570" -> 0x1570.
int portOf(const QByteArray& address)
{
    const int colon = address.lastIndexOf(':');
    bool ok = false;
    const int port = colon >= 0 ? address.mid(colon + 1).toInt(&ok, 16) : -1;
    return ok ? port : -1;
}

} // namespace

long ownerOfServer(const QByteArray& tables, quint16 serverPort, quint16 clientPort)
{
    long listener = -1;
    for (const QByteArray& line : tables.split('\n')) {
        // sl local rem st tx:rx tr:when retrnsmt uid timeout inode ...
        const QList<QByteArray> f = line.simplified().split(' ');
        // Drops blank lines and the heading, whose first word has no colon.
        if (f.size() < 8 || !f[0].endsWith(':'))
            continue;
        bool stateOk = false;
        bool uidOk = false;
        const int state = f[3].toInt(&stateOk, 16);
        const long uid = f[7].toLong(&uidOk);
        if (!stateOk || !uidOk || portOf(f[1]) != serverPort)
            continue;
        // For server port 5488 and client port 50000, a row with local port 1570, remote port C350
        // and state 01 gives its uid at once. A listener is only remembered, as the connection's
        // row may come later.
        if (clientPort && portOf(f[2]) == clientPort && state != ListenState)
            return uid;   // the server end of this very connection
        if (state == ListenState && listener < 0)
            listener = uid;
    }
    return listener;
}

long ownerOfServer(quint16 serverPort, quint16 clientPort)
{
    QByteArray tables;
    for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(path));
        // A table that cannot be opened is skipped; the newline keeps two tables from running
        // together.
        if (file.open(QIODevice::ReadOnly))
            tables += file.readAll() + '\n';
    }
    return ownerOfServer(tables, serverPort, clientPort);
}

} // namespace SocketOwner
