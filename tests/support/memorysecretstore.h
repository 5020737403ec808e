#pragma once
// A secret store in memory for tests and prismora_sim: answers on the next
// turn of the event loop, like the desktop's store. `reachable = false`
// makes every call fail, as without a desktop store.

#include "platform/secretstore.h"

#include <QMap>
#include <QTimer>

class MemorySecretStore : public SecretStore
{
public:
    QMap<QString, QString> secrets;
    bool reachable = true;
    int calls = 0;

    void read(const QString& key, ReadDone done) override
    {
        ++calls;
        const bool ok = reachable && secrets.contains(key);
        const QString secret = ok ? secrets.value(key) : QString();
        QTimer::singleShot(0, [done, ok, secret] { done(ok, secret); });
    }
    void write(const QString& key, const QString& secret, WriteDone done) override
    {
        ++calls;
        if (reachable)
            secrets.insert(key, secret);
        const bool ok = reachable;
        QTimer::singleShot(0, [done, ok] { done(ok); });
    }
    void remove(const QString& key) override
    {
        ++calls;
        if (reachable)
            secrets.remove(key);
    }
};
