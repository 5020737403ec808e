#pragma once
// The TCP server of the mobile application. Until its server side is built it
// opens no port; it keeps the values the main window hands it.

#include <QObject>
#include <QString>
#include <QVariantMap>

class SocketHelper : public QObject
{
    Q_OBJECT

public:
    explicit SocketHelper(QObject* parent = nullptr);

    void setPasswordEnabled(bool enabled);
    void setPassword(const QString& pin);
    // The stored reply of the box-number query: the Zora presence map.
    void setBoxNumResponse(const QString& map);

    bool passwordEnabled() const { return m_passwordEnabled; }
    QString password() const { return m_password; }
    QString boxNumResponse() const { return m_boxNumResponse; }

signals:
    // One decoded remote command.
    void socketHelperSendData(QVariantMap command);

private:
    bool m_passwordEnabled = false;
    QString m_password;
    QString m_boxNumResponse;
};
