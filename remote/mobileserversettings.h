#pragma once
// The mobile-application server's own settings, in the group "MobileServer"
// of Device.ini (beside the group "Main", which they leave alone):
//   Enabled=1            0 keeps the server closed
//   BindAddress=any      one local address to listen on; "any" or empty for all
// The time limits are not read from the file; tests shorten them.

#include <QHostAddress>
#include <QString>

struct MobileServerSettings {
    static const QString group;

    bool enabled = true;
    QString bindAddress = QStringLiteral("any");
    // A client that sends no record for this long is disconnected.
    int idleTimeoutMs = 10 * 60 * 1000;
    // While the port is taken, listening is tried again this often.
    int listenRetryMs = 5000;

    // From Device.ini; a missing file, group or key keeps the default.
    static MobileServerSettings read();
    // The address to listen on: any address for "any" or an empty text;
    // a null address (nothing to listen on) for a text that is not an address.
    QHostAddress listenAddress() const;
};
