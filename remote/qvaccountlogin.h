#pragma once
// The login window of the voice-assistant account service, a child of the
// main view, hidden until the account button shows it.
//
// The login is posted over HTTPS with the peer's certificate verified, to
// the host of VoiceAssistantSettings. The account name stays in config.ini;
// the password goes to the desktop's secret store, and config.ini keeps only
// a marker that it is there. A password left in config.ini in the older
// enciphered form is read once, moved to the store and removed from the
// file. Nothing of a request body or a password is logged.
//
// The automatic login of a stored account starts after construction and
// never waits: the probe and the login each give up after 10 s.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QHttpMultiPart;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

class QVAccountLogin : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TimeoutMs = 10000;
    static constexpr qint64 MaxReplyBytes = 64 * 1024;
    static constexpr int CloseDelayMs = 2000;
    static const QString secretKey;
    // The value of "Setting/password" while the password is in the secret store.
    static const QString storedMarker;

    explicit QVAccountLogin(QWidget* parent = nullptr);

    // The account file, config.ini of the data folder.
    static QString configPath();
    // Certificates trusted besides the system's (a test's own).
    static void setExtraCaCertificates(const QList<QSslCertificate>& certificates);
    // Opens the sign-up page in the browser; tests replace it.
    static void setUrlOpener(std::function<bool(const QUrl&)> opener);
    // The status text of a refusal's "error_code".
    static QString refusalText(const QString& errorCode);

    QString returnUUID();
    void writeUUID(const QString& text);
    void webApiPost(const QUrl& url, const QMap<QString, QString>& parts);
    void loadAccount();
    void saveAccount();

    QLabel* statusLabel() const { return m_status; }
    QLineEdit* accountEdit() const { return m_account; }
    QLineEdit* passwordEdit() const { return m_password; }
    QPushButton* loginButton() const { return m_login; }
    QPushButton* signupButton() const { return m_signup; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void sendConnectMQTT(bool connect);
    void sendLoginSuccess(bool success);
    // An attempt ended without an answer (no probe reply, a network error,
    // an empty reply) or with one that was handled.
    void attemptEnded();

public slots:
    void updateLayout();
    void clearAccount();
    void pushLogin();
    void pushReg();
    void pushCancel();
    void loginFinishedSlot(QNetworkReply* reply);

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildWidgets();
    void retranslate();
    void fitDescription();
    void showStatus(const QString& text);
    void abortAttempt();
    void postPending();
    static void writeAccountFile(const QString& account, const QString& passwordValue);
    // Puts the password in the secret store, then the marker in the file.
    static void storePassword(const QString& account, const QString& password);
    void startAutoLogin(const QString& account, const QString& stored);

    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_probeReply;
    QPointer<QNetworkReply> m_loginReply;
    QHttpMultiPart* m_pendingBody = nullptr;
    QUrl m_pendingUrl;

    QLabel* m_backdrop = nullptr;
    QLabel* m_panel = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_accountLabel = nullptr;
    QLineEdit* m_account = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_login = nullptr;
    QPushButton* m_signup = nullptr;
    QPushButton* m_cancel = nullptr;
};
