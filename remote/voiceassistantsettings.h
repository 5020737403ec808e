#pragma once
// Where the voice-assistant service lives, in the group "VoiceAssistant" of
// Device.ini (beside the other groups, which it leaves alone):
//   LoginHost=name[:port]     the account service; the login is posted to
//                             https://LoginHost/Alexa_api/alexaClientLogin
//   ProbeUrl=https://...      fetched before each login; empty: no probe
//   SignupHost=name[:port]    sign-up page https://SignupHost/signupAccount.php
//   BrokerAddress=a.b.c.d     the MQTT broker (an IPv4 address)
//   BrokerPort=1883
//   BrokerTls=0               1: TLS with the broker's certificate verified
//   BrokerCaFile=             certificates to verify it by (else the system's)
//   BrokerUser=               user name; its password is kept in the secret store
// Nothing is contacted while the host of a service is not set. Only https
// addresses are used for the login, the probe and the sign-up page.

#include <QString>
#include <QUrl>

struct VoiceAssistantSettings {
    static const QString group;

    QString loginHost;
    QString probeUrl;
    QString signupHost;
    QString brokerAddress;
    quint16 brokerPort = 1883;
    bool brokerTls = false;
    QString brokerCaFile;
    QString brokerUser;

    // From Device.ini; a missing file, group or key keeps the default.
    static VoiceAssistantSettings read();
    // Writes the group (tests and the user's own edits use the same keys).
    void write() const;

    // The https login endpoint, or an empty URL when the host is not set or
    // is not a plain host[:port].
    QUrl loginUrl() const;
    // The probe address when it is an https URL; otherwise empty.
    QUrl probe() const;
    QUrl signupUrl() const;
    // An https URL of `host` + `path`, or empty for anything but a plain host[:port].
    static QUrl httpsUrl(const QString& host, const QString& path);
};
