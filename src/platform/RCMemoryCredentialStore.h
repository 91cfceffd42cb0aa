// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RCCredentialStore.h"

#include <QHash>

// Keeps items in memory; for tests and for running without a keyring.
class RCMemoryCredentialStore : public RCCredentialStore
{
    Q_OBJECT

public:
    explicit RCMemoryCredentialStore(QObject *parent = nullptr);

    void readPassword(const QString &service, const QString &account, QObject *context, ReadSuccess success,
                      Failure failure) override;
    void writePassword(const QString &service, const QString &account, const QString &password, QObject *context,
                       Success success, Failure failure) override;
    void deletePassword(const QString &service, const QString &account, QObject *context, Success success,
                        Failure failure) override;

    // Synchronous access for test set-up and checks.
    std::optional<QString> password(const QString &service, const QString &account) const;
    void setPassword(const QString &service, const QString &account, const QString &password);
    // While set, every operation fails with this error.
    void setFailure(std::optional<RCError> error) { m_failure = std::move(error); }
    int readCount() const { return m_readCount; }

private:
    void answerLater(QObject *context, const Failure &failure, std::function<void()> answer);
    static QString keyFor(const QString &service, const QString &account);

    QHash<QString, QString> m_items;
    std::optional<RCError> m_failure;
    int m_readCount = 0;
};
