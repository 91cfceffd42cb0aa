// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCMemoryCredentialStore.h"

#include <QPointer>
#include <QTimer>

// Keeps passwords in memory and answers requests from the event loop, as a keyring would. Reads,
// writes and deletes hand their work to answerLater, which runs it in a later turn or, when
// m_failure is set, reports that instead. password and setPassword work on the same items at once
// and ignore m_failure.
RCMemoryCredentialStore::RCMemoryCredentialStore(QObject *parent)
    : RCCredentialStore(parent)
{
}

QString RCMemoryCredentialStore::keyFor(const QString &service, const QString &account)
{
    // The line break keeps pairs apart that would otherwise join alike, such as "ab" with "c" and
    // "a" with "bc".
    return service + QLatin1Char('\n') + account;
}

std::optional<QString> RCMemoryCredentialStore::password(const QString &service, const QString &account) const
{
    const auto it = m_items.constFind(keyFor(service, account));
    if (it == m_items.constEnd())
        return std::nullopt;
    return *it;
}

void RCMemoryCredentialStore::setPassword(const QString &service, const QString &account, const QString &password)
{
    m_items.insert(keyFor(service, account), password);
    emit passwordsChanged();
}

void RCMemoryCredentialStore::answerLater(QObject *context, const Failure &failure, std::function<void()> answer)
{
    // As a real keyring would: later, never before the call returns, and not at all for a context gone.
    QTimer::singleShot(0, context ? context : this, [this, guard = QPointer(this), failure, answer] {
        // The timer may hang on the caller's context, which can outlive this store.
        if (!guard)
            return;
        // Checked when the answer is due, not when it was asked for; a failed write or delete
        // changes nothing and emits nothing.
        if (m_failure)
            return failure(*m_failure);
        answer();
    });
}

void RCMemoryCredentialStore::readPassword(const QString &service, const QString &account, QObject *context,
                                           ReadSuccess success, Failure failure)
{
    // Counted at the call, so reads that fail or are never answered count too.
    ++m_readCount;
    answerLater(context, failure, [this, key = keyFor(service, account), success] {
        const auto it = m_items.constFind(key);
        success(it == m_items.constEnd() ? std::nullopt : std::optional<QString>(*it));
    });
}

void RCMemoryCredentialStore::writePassword(const QString &service, const QString &account, const QString &password,
                                            QObject *context, Success success, Failure failure)
{
    answerLater(context, failure, [this, key = keyFor(service, account), password, success] {
        m_items.insert(key, password);
        emit passwordsChanged();
        success();
    });
}

void RCMemoryCredentialStore::deletePassword(const QString &service, const QString &account, QObject *context,
                                             Success success, Failure failure)
{
    answerLater(context, failure, [this, key = keyFor(service, account), success] {
        // Deleting an absent item also succeeds and still emits passwordsChanged.
        m_items.remove(key);
        emit passwordsChanged();
        success();
    });
}
