// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RCError.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// One password per service and account in the user's keyring. Every operation answers later, on the
// main thread, through exactly one of its continuations; none runs once `context` is destroyed.
class RCCredentialStore : public QObject
{
    Q_OBJECT

public:
    using ReadSuccess = std::function<void(const std::optional<QString> &password)>;
    using Success = std::function<void()>;
    using Failure = std::function<void(const RCError &error)>;

    // Codes of RCCredentialStoreErrorDomain beside the keyring library's own: a read that found the keyring
    // locked (or whose unlock prompt was dismissed), and an operation the keyring did not answer in time.
    static constexpr int keyringLockedCode = 1001;
    static constexpr int timedOutCode = 1002;

    // Whether the keyring could not be asked at all because it is locked, its unlock was cancelled or it did not
    // answer: the password may well be stored, it just could not be read.
    static bool isLockedError(const RCError &error)
    {
        return error.domain() == RCCredentialStoreErrorDomain &&
               (error.code() == keyringLockedCode || error.code() == timedOutCode);
    }

    explicit RCCredentialStore(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    // A missing item is not a failure: the success continuation receives no value.
    virtual void readPassword(const QString &service, const QString &account, QObject *context, ReadSuccess success,
                              Failure failure) = 0;
    virtual void writePassword(const QString &service, const QString &account, const QString &password,
                               QObject *context, Success success, Failure failure) = 0;
    // Deleting an item that does not exist succeeds.
    virtual void deletePassword(const QString &service, const QString &account, QObject *context, Success success,
                                Failure failure) = 0;

signals:
    // A password may have changed: written or deleted through this store, or changed in the keyring by
    // another program. Tells nothing of which one; whoever cares reads again.
    void passwordsChanged();
};
