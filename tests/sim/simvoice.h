#pragma once
// The voice assistant around prismora_sim: a local HTTPS account service
// that accepts the login as account 5, fan 7, a mosquitto broker, and the
// settings and stored account that point the program at both. Used by the
// end-to-end test and the latency benchmark.

#include "simremote.h"

#include "remote/stringcipher.h"

#include "httpsserver.h"
#include "mosquittobroker.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

class SimVoice
{
public:
    HttpsServer account;
    MosquittoBroker broker;

    // Starts the service and the broker and writes the program's settings
    // into `sim`'s home; then starts `sim` with one Zora controller, box 0.
    bool start(SimRemote& sim, const QString& binary)
    {
        if (!HttpsServer::makeCertificate(m_certs.path(), &account.certificate, &account.key))
            return fail("no certificate");
        account.reply = R"({"success":true,"m_id":5,"fan_id":7})";
        if (!account.listen(QHostAddress::LocalHost, 0) || !broker.start())
            return fail("the account service or the broker did not start");
        const QString data = sim.homePath() + QStringLiteral("/.config/Qv/HalvoPrismora");
        QDir().mkpath(data);
        QSettings device(data + QStringLiteral("/Device.ini"), QSettings::IniFormat);
        device.setValue(QStringLiteral("VoiceAssistant/LoginHost"),
                        QStringLiteral("127.0.0.1:%1").arg(account.serverPort()));
        device.setValue(QStringLiteral("VoiceAssistant/BrokerAddress"), QStringLiteral("127.0.0.1"));
        device.setValue(QStringLiteral("VoiceAssistant/BrokerPort"), broker.port());
        device.sync();
        // An account stored by an older version: the password enciphered.
        QSettings config(data + QStringLiteral("/config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("Setting/account"), QStringLiteral("anna"));
        config.setValue(QStringLiteral("Setting/password"), stringCipher().encryptText(QStringLiteral("pw")));
        config.sync();
        if (!sim.start(binary, {QStringLiteral("--zora"), QStringLiteral("0"), QStringLiteral("--trust-ca"),
                                m_certs.filePath(QStringLiteral("cert.pem"))}))
            return fail(qPrintable(sim.error()));
        // Logged in and subscribed.
        return QTest::qWaitFor([this] { return broker.logHas("f_id.7 (QoS 0)"); }, 30000)
            || fail("the program did not subscribe");
    }

    QString error() const { return m_error; }

private:
    bool fail(const char* why)
    {
        m_error = QString::fromLatin1(why);
        return false;
    }

    QTemporaryDir m_certs;
    QString m_error;
};
