/*
 * Keeps named secrets in the desktop's key store by running one qt5keychain job per call. read(),
 * write() and remove() build a job with newJob(), start it and return at once; the result is
 * reported when the job's finished signal arrives. What a callback captures must therefore still
 * exist by then.
 */
#include "secretstore.h"

#include "settings/logcategories.h"

#include <qt5keychain/keychain.h>

namespace {

SecretStore* s_shared = nullptr;

template <typename Job>
Job* newJob(const QString& key)
{
    auto* job = new Job(KeychainSecretStore::service);
    // The job deletes itself once it has finished, so no pointer to it may be kept. With the
    // fallback off, a missing key store gives an error and not a plain-text copy.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

bool succeeded(const QKeychain::Job* job, const char* what)
{
    if (job->error() == QKeychain::NoError)
        return true;
    qCInfo(lcApp) << "secret store:" << what << "failed:" << job->errorString();
    return false;
}

} // namespace

SecretStore::~SecretStore() = default;

SecretStore& SecretStore::shared()
{
    static KeychainSecretStore keychain;
    return s_shared ? *s_shared : keychain;
}

void SecretStore::setShared(SecretStore* store)
{
    // Null brings the keychain store back; a store set here must be reset before it is deleted.
    s_shared = store;
}

const QString KeychainSecretStore::service = QStringLiteral("Prismora");

void KeychainSecretStore::read(const QString& key, ReadDone done)
{
    auto* job = newJob<QKeychain::ReadPasswordJob>(key);
    QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* j) {
        const bool ok = succeeded(j, "read");
        done(ok, ok ? static_cast<QKeychain::ReadPasswordJob*>(j)->textData() : QString());
    });
    job->start();
}

void KeychainSecretStore::write(const QString& key, const QString& secret, WriteDone done)
{
    auto* job = newJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(secret);
    QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* j) { done(succeeded(j, "write")); });
    job->start();
}

void KeychainSecretStore::remove(const QString& key)
{
    auto* job = newJob<QKeychain::DeletePasswordJob>(key);
    QObject::connect(job, &QKeychain::Job::finished, [](QKeychain::Job* j) { succeeded(j, "remove"); });
    job->start();
}
