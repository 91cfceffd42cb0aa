// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// One-to-many news, delivered synchronously on the posting thread in registration order.
// Registrations end when their observer is destroyed, so handlers never run for a dead observer.
class RCNotificationCenter : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(QObject *sender)>;

    explicit RCNotificationCenter(QObject *parent = nullptr);
    ~RCNotificationCenter() override;

    static RCNotificationCenter &defaultCenter();

    // Observe `name` from any sender, or only from `sender` when it is given.
    void addObserver(QObject *observer, const QString &name, Handler handler, const QObject *sender = nullptr);
    void removeObserver(const QObject *observer);
    void removeObserver(const QObject *observer, const QString &name);

    void postNotification(const QString &name, QObject *sender);

    int observationCount() const { return static_cast<int>(m_entries.size()); }

private:
    void observerDestroyed(QObject *observer);

    struct Entry
    {
        QPointer<QObject> observer;
        const QObject *observerAddress = nullptr;
        QString name;
        QPointer<QObject> sender;
        bool filtersSender = false;
        Handler handler;
        bool removed = false;
    };

    void removeWhere(const std::function<bool(const Entry &)> &predicate);

    std::vector<std::shared_ptr<Entry>> m_entries;
};
