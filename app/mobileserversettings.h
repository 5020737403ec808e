#pragma once
// The mobile-application server's own settings, in the group "MobileServer"
// of Device.ini (beside the group "Main", which they leave alone):
//   Enabled=1            0 keeps the server closed
//   BindAddress=any      one local address to listen on; "any" or empty for all

#include <QHostAddress>
#include <QString>

struct MobileServerSettings {
    static const QString group;

    bool enabled = true;
    QString bindAddress = QStringLiteral("any");

    // From Device.ini; a missing file, group or key keeps the default.
    static MobileServerSettings read();
    // The address to listen on: any address for "any" or an empty text;
    // a null address (nothing to listen on) for a text that is not an address.
    QHostAddress listenAddress() const;
};
