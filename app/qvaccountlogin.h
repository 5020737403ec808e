#pragma once
// The login window of the voice-assistant account service, a child of the
// main view, hidden until the account button shows it.

#include <QWidget>

class QVAccountLogin : public QWidget
{
    Q_OBJECT

public:
    explicit QVAccountLogin(QWidget* parent = nullptr);

signals:
    void sendConnectMQTT(bool connect);
    void sendLoginSuccess(bool success);

public slots:
    void updateLayout();
    void clearAccount();
};
