// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCKeychainCredentialStore.h"

#include <QLoggingCategory>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

Q_LOGGING_CATEGORY(lcCredentials, "quillmere.credentials")

namespace {

// Runs a continuation only while its context lives; a caller that passed none always gets it.
bool contextAlive(bool hasContext, const QPointer<QObject> &context)
{
    return !hasContext || context;
}

} // namespace

RCKeychainCredentialStore::RCKeychainCredentialStore(std::chrono::milliseconds timeout, QObject *parent)
    : RCCredentialStore(parent)
    , m_timeout(timeout)
{
}

RCError RCKeychainCredentialStore::timeoutError() const
{
    return {RCCredentialStoreErrorDomain, QKeychain::OtherError,
            QStringLiteral("The keyring did not answer within %1 seconds.").arg(m_timeout.count() / 1000.0)};
}

RCError RCKeychainCredentialStore::errorFromJob(const QKeychain::Job *job)
{
    return {RCCredentialStoreErrorDomain, job->error(), job->errorString()};
}

void RCKeychainCredentialStore::readPassword(const QString &service, const QString &account, QObject *context,
                                             ReadSuccess success, Failure failure)
{
    const QString key = service + QLatin1Char('\n') + account;
    const quint64 waiterId = m_nextWaiterId++;
    const bool jobRunning = m_pendingReads.contains(key);
    m_pendingReads[key].append(
        ReadWaiter{waiterId, context, context != nullptr, std::move(success), std::move(failure)});
    QTimer::singleShot(m_timeout, this, [this, key, waiterId] { readTimedOut(key, waiterId); });
    if (jobRunning)
        return;

    auto *job = new QKeychain::ReadPasswordJob(service, this);
    job->setAutoDelete(true);
    job->setKey(account);
    connect(job, &QKeychain::Job::finished, this,
            [this, key](QKeychain::Job *finished) { readFinished(key, finished); });
    // Started from the event loop so that no continuation can run before this call returns.
    QTimer::singleShot(0, job, [job] { job->start(); });
}

void RCKeychainCredentialStore::readFinished(const QString &key, QKeychain::Job *job)
{
    const QList<ReadWaiter> waiters = m_pendingReads.take(key);
    const auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(job);
    for (const ReadWaiter &waiter : waiters) {
        if (!contextAlive(waiter.hasContext, waiter.context))
            continue;
        if (job->error() == QKeychain::NoError)
            waiter.success(readJob->textData());
        else if (job->error() == QKeychain::EntryNotFound)
            waiter.success(std::nullopt);
        else
            waiter.failure(errorFromJob(job));
    }
}

void RCKeychainCredentialStore::readTimedOut(const QString &key, quint64 waiterId)
{
    auto it = m_pendingReads.find(key);
    if (it == m_pendingReads.end())
        return;
    // The keyring job stays registered: a later read joins it instead of opening a second prompt.
    for (qsizetype i = 0; i < it->size(); ++i) {
        if (it->at(i).id != waiterId)
            continue;
        const ReadWaiter waiter = it->takeAt(i);
        qCWarning(lcCredentials) << "Keyring read timed out";
        if (contextAlive(waiter.hasContext, waiter.context))
            waiter.failure(timeoutError());
        return;
    }
}

void RCKeychainCredentialStore::writePassword(const QString &service, const QString &account, const QString &password,
                                              QObject *context, Success success, Failure failure)
{
    auto *job = new QKeychain::WritePasswordJob(service, this);
    job->setKey(account);
    job->setTextData(password);
    runBoundedJob(job, context, std::move(success), std::move(failure));
}

void RCKeychainCredentialStore::deletePassword(const QString &service, const QString &account, QObject *context,
                                               Success success, Failure failure)
{
    auto *job = new QKeychain::DeletePasswordJob(service, this);
    job->setKey(account);
    runBoundedJob(job, context, std::move(success), std::move(failure));
}

void RCKeychainCredentialStore::runBoundedJob(QKeychain::Job *job, QObject *context, Success success, Failure failure)
{
    job->setAutoDelete(true);
    // Shared between the job's answer and the timeout: whichever comes first answers.
    auto answered = std::make_shared<bool>(false);
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    const bool isDelete = qobject_cast<QKeychain::DeletePasswordJob *>(job) != nullptr;

    connect(job, &QKeychain::Job::finished, this,
            [answered, guard, hasContext, isDelete, success, failure](QKeychain::Job *finished) {
                if (std::exchange(*answered, true) || !contextAlive(hasContext, guard))
                    return;
                if (finished->error() == QKeychain::NoError ||
                    (isDelete && finished->error() == QKeychain::EntryNotFound))
                    success();
                else
                    failure(errorFromJob(finished));
            });
    QTimer::singleShot(m_timeout, this, [this, answered, guard, hasContext, failure] {
        if (std::exchange(*answered, true) || !contextAlive(hasContext, guard))
            return;
        qCWarning(lcCredentials) << "Keyring write timed out";
        failure(timeoutError());
    });
    QTimer::singleShot(0, job, [job] { job->start(); });
}
