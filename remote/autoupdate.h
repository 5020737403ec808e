#pragma once
// The update check. At start it posts one request to the update service over
// HTTPS (the certificate is verified) and, when a newer version exists, shows
// a note: installing is left to the system's packages, and a download page
// the service names over https may be opened in the browser by the user. The
// program never starts an updater or anything it downloaded. The run after
// an update reports the finished update instead of checking.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

class AutoUpdate : public QWidget
{
    Q_OBJECT

public:
    // One deadline for the whole exchange, however steadily bytes come.
    static constexpr int TimeoutMs = 15000;
    // Reading stops here as the reply arrives.
    static constexpr qint64 MaxReplyBytes = 64 * 1024;

    // The parent is not used: the object has none.
    explicit AutoUpdate(QWidget* parent = nullptr);

    void setupVersion(const QString& version);
    // Reports a finished update, or posts the check.
    void getVersion();

    // The version compared and reported: "1.0.0" until the first object
    // exists, then the program's.
    static QString appVersion();
    // True when `offered` (its part after the first "V", dotted) is newer
    // than `current` (dotted); missing or non-numeric parts count as 0.
    static bool compareVersion(const QString& offered, const QString& current);
    // Version.txt of the data folder, or appVersion() when there is none.
    static QString readVersionFile();

    // The update host ("name" or "name:port"), a run-time setting: the
    // environment variable PRISMORA_UPDATE_HOST unless set here. Without a
    // host no check is made.
    static void setUpdateHost(const QString& host);
    static QString updateHost();
    static QUrl endpoint();
    // Another deadline than TimeoutMs (tests).
    static void setDeadline(int ms);
    // Certificates trusted besides the system's (a test's own).
    static void setExtraCaCertificates(const QList<QSslCertificate>& certificates);
    // Opens a download page in the browser; tests replace it.
    static void setUrlOpener(std::function<bool(const QUrl&)> opener);

    // "ActiveData=" + Base64 of the indented JSON text.
    static QByteArray requestBody(const QJsonObject& request);
    static QJsonObject checkRequest();
    static QJsonObject reportRequest(const QString& uuid, const QString& recordedVersion);

    // The note window last built, or null.
    static QWidget* noteWindow();

public slots:
    void finishedSlot(QNetworkReply* reply);
    void writeUUID(const QString& text);
    QString readUUID();
    void closeNode();

signals:
    // A reply (or its failure) has been handled.
    void replyHandled();

private:
    void setupNetwork();
    void post(const QJsonObject& request);
    void readReply(QNetworkReply* reply);
    // Ends an exchange early with a log line; finishedSlot follows.
    void giveUp(QNetworkReply* reply, const QString& why);
    void sendUpdateReport();
    void writeVersionFile();
    void writeFileUrl(const QString& url);
    void showUpdateNote(const QString& note, const QUrl& downloadPage = QUrl());
    void newVersionFound(const QJsonObject& data, bool withUrl);

    QNetworkAccessManager* networkManager = nullptr;
    QHash<QNetworkReply*, QByteArray> m_bodies;   // read so far, per reply
};
