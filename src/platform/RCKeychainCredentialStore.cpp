// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCKeychainCredentialStore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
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

RCError lockedError()
{
    return {RCCredentialStoreErrorDomain, RCCredentialStore::keyringLockedCode,
            QStringLiteral("The keyring is locked.")};
}

} // namespace

RCKeychainCredentialStore::RCKeychainCredentialStore(std::chrono::milliseconds timeout, QObject *parent)
    : RCCredentialStore(parent)
    , m_timeout(timeout)
{
    // Another program (a keyring manager, secret-tool) may change the router's password: the Secret
    // Service says so for every item of every collection. No service on the bus, no news: nothing fails.
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const char *signal : {"ItemCreated", "ItemChanged", "ItemDeleted"}) {
        bus.connect(QString(), QString(), QStringLiteral("org.freedesktop.Secret.Collection"),
                    QString::fromLatin1(signal), this, SLOT(secretServiceItemChanged()));
    }
}

void RCKeychainCredentialStore::secretServiceItemChanged()
{
    emit passwordsChanged();
}

RCError RCKeychainCredentialStore::timeoutError() const
{
    return {RCCredentialStoreErrorDomain, timedOutCode,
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
    // One timer per waiter, gone with its answer: a read answered at once leaves no wakeup behind.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, key, waiterId] { readTimedOut(key, waiterId); });
    timer->start(m_timeout);
    m_pendingReads[key].append(
        ReadWaiter{waiterId, context, context != nullptr, std::move(success), std::move(failure), timer});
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
    const QKeychain::Error error = job->error();
    if (error == QKeychain::EntryNotFound || error == QKeychain::AccessDenied) {
        // A locked keyring that cannot show its unlock prompt (no display) reports the item as not found: ask the
        // Secret Service whether the default collection is locked before saying that nothing is stored.
        const QString text = static_cast<QKeychain::ReadPasswordJob *>(job)->errorString();
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets/aliases/default"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        call << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
        auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 5000), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, key, error, text](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    const QDBusPendingReply<QDBusVariant> reply = *w;
                    const bool locked = reply.isValid() && reply.value().variant().toBool();
                    if (locked)
                        answerReads(key, std::nullopt, lockedError());
                    else if (error == QKeychain::EntryNotFound)
                        answerReads(key, std::nullopt, std::nullopt);
                    else
                        answerReads(key, std::nullopt, RCError(RCCredentialStoreErrorDomain, error, text));
                });
        return;
    }
    if (error == QKeychain::NoError)
        answerReads(key, static_cast<QKeychain::ReadPasswordJob *>(job)->textData(), std::nullopt);
    else if (error == QKeychain::AccessDeniedByUser) // the unlock prompt was dismissed
        answerReads(key, std::nullopt, lockedError());
    else
        answerReads(key, std::nullopt, errorFromJob(job));
}

void RCKeychainCredentialStore::answerReads(const QString &key, const std::optional<QString> &password,
                                            const std::optional<RCError> &error)
{
    const QList<ReadWaiter> waiters = m_pendingReads.take(key);
    for (const ReadWaiter &waiter : waiters)
        delete waiter.timer;
    for (const ReadWaiter &waiter : waiters) {
        if (!contextAlive(waiter.hasContext, waiter.context))
            continue;
        if (error)
            waiter.failure(*error);
        else
            waiter.success(password);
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
        waiter.timer->deleteLater(); // it is the sender of this call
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
            [this, answered, guard, hasContext, isDelete, success, failure](QKeychain::Job *finished) {
                const bool done = finished->error() == QKeychain::NoError ||
                                  (isDelete && finished->error() == QKeychain::EntryNotFound);
                if (done)
                    emit passwordsChanged();
                if (std::exchange(*answered, true) || !contextAlive(hasContext, guard))
                    return;
                if (done)
                    success();
                else
                    failure(errorFromJob(finished));
            });
    // The job's child, so it goes with the job once that has answered; a job that never answers keeps it.
    auto *timer = new QTimer(job);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, answered, guard, hasContext, failure] {
        if (std::exchange(*answered, true) || !contextAlive(hasContext, guard))
            return;
        qCWarning(lcCredentials) << "Keyring write timed out";
        failure(timeoutError());
    });
    timer->start(m_timeout);
    QTimer::singleShot(0, job, [job] { job->start(); });
}
