#pragma once
// Who owns a TCP socket on this computer. On Linux the kernel's socket tables
// (/proc/net/tcp and /proc/net/tcp6) give the user id of every socket; a
// client on the loopback address uses it to accept only a peer that runs
// under its own user.

#include <QByteArray>
#include <QtGlobal>

namespace SocketOwner {

// The user id of the socket that serves a loopback connection from
// `clientPort` to `serverPort`: the connection's server end, or else the
// socket listening on `serverPort`; -1 when the tables name neither.
long ownerOfServer(quint16 serverPort, quint16 clientPort);
// The same, from the text of one or more socket tables.
long ownerOfServer(const QByteArray& tables, quint16 serverPort, quint16 clientPort);

} // namespace SocketOwner
