#pragma once
// One running copy per user. The first copy holds a lock file and listens on
// a local socket, both in the user's runtime folder and reachable by this
// user only; a later copy finds the lock taken and sends the running copy a
// private message as one text line instead of starting.

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QLockFile;

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The wake-up message: the running copy shows its main view.
    static constexpr int WakeUpMessage = 0x8101;
    static constexpr int MaxLineLength = 256;

    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The user's runtime folder: XDG_RUNTIME_DIR when it is a folder of this
    // user's only, else ~/.cache/prismora-runtime, made 0700 and checked to
    // be this user's; empty when neither is safe.
    static QString runtimeFolder();
    static bool isPrivateFolder(const QString& path);
    static bool makePrivateFolder(const QString& path);
    // True when nothing is at `path` or this user owns what is there.
    static bool ownedByThisUser(const QString& path);
    QString lockPath() const;
    QString socketPath() const;

    // Takes the instance lock and opens the message socket; false when
    // another copy holds the lock. A socket left by a copy that is gone is
    // replaced. A lock or socket of another user is never trusted: the
    // check is skipped (true) with a warning rather than refusing to start.
    bool acquire();

    // Sends one message to the running copy; false when none answered.
    bool sendMessage(int message, qint64 wParam, qint64 lParam, int timeoutMs = 2000) const;

    // "0x8101 1 1" -> the three numbers; false for anything else.
    static bool parseLine(const QByteArray& line, int* message, qint64* wParam, qint64* lParam);

signals:
    void messageReceived(int message, qint64 wParam, qint64 lParam);

private:
    void acceptConnection();
    void readLines(QLocalSocket* socket);

    QString m_name;
    QLockFile* m_lock = nullptr;
    QLocalServer* m_server = nullptr;
};
