#pragma once
// The seam to the desktop's secret store. The program keeps its one secret,
// the voice-assistant password, there and never in a file. Answers come
// later, through the callback, in the graphical thread; a store that cannot
// be reached answers false.

#include <QString>

#include <functional>

class SecretStore
{
public:
    using ReadDone = std::function<void(bool ok, const QString& secret)>;
    using WriteDone = std::function<void(bool ok)>;

    virtual ~SecretStore();

    virtual void read(const QString& key, ReadDone done) = 0;
    virtual void write(const QString& key, const QString& secret, WriteDone done) = 0;
    virtual void remove(const QString& key) = 0;

    // The store the program uses: the desktop's (Secret Service), unless a
    // test set another. The object set is not owned.
    static SecretStore& shared();
    static void setShared(SecretStore* store);
};

// The desktop's secret store through the qt5keychain library. Without a
// reachable store every call answers false; nothing falls back to a file.
class KeychainSecretStore : public SecretStore
{
public:
    static const QString service;

    void read(const QString& key, ReadDone done) override;
    void write(const QString& key, const QString& secret, WriteDone done) override;
    void remove(const QString& key) override;
};
