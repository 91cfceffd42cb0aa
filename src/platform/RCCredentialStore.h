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
};
