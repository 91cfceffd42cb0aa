// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RCCredentialStore.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <chrono>

class QTimer;

namespace QKeychain {
class Job;
}

// The Secret Service through QtKeychain. QtKeychain may wait without limit (an unlock prompt, a stuck
// service), so every operation is bounded by a timeout of our own; concurrent reads of one item share
// one keyring job, so the user never sees two prompts for it. A read of a locked keyring fails with
// keyringLockedCode, never answers "nothing stored".
class RCKeychainCredentialStore : public RCCredentialStore
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultTimeout{15000};

    explicit RCKeychainCredentialStore(std::chrono::milliseconds timeout = defaultTimeout, QObject *parent = nullptr);

    void readPassword(const QString &service, const QString &account, QObject *context, ReadSuccess success,
                      Failure failure) override;
    void writePassword(const QString &service, const QString &account, const QString &password, QObject *context,
                       Success success, Failure failure) override;
    void deletePassword(const QString &service, const QString &account, QObject *context, Success success,
                        Failure failure) override;

private slots:
    void secretServiceItemChanged();

private:
    struct ReadWaiter
    {
        quint64 id = 0;
        QPointer<QObject> context;
        bool hasContext = false;
        ReadSuccess success;
        Failure failure;
        QTimer *timer = nullptr; // this waiter's timeout, owned by the store
    };

    void readFinished(const QString &key, QKeychain::Job *job);
    void answerReads(const QString &key, const std::optional<QString> &password, const std::optional<RCError> &error);
    void readTimedOut(const QString &key, quint64 waiterId);
    void runBoundedJob(QKeychain::Job *job, QObject *context, Success success, Failure failure);
    RCError timeoutError() const;
    static RCError errorFromJob(const QKeychain::Job *job);

    std::chrono::milliseconds m_timeout;
    QHash<QString, QList<ReadWaiter>> m_pendingReads;
    quint64 m_nextWaiterId = 1;
};
