// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCNotificationCenter.h"

// Keeps a flat list of shared entries: registering appends one, removing erases and flags it, and
// posting copies the matching ones before calling a handler. Posting runs the handlers inside the
// call, so it returns once they have finished. No lock guards the list.
RCNotificationCenter::RCNotificationCenter(QObject *parent)
    : QObject(parent)
{
}

RCNotificationCenter::~RCNotificationCenter() = default;

RCNotificationCenter &RCNotificationCenter::defaultCenter()
{
    static RCNotificationCenter center;
    return center;
}

void RCNotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler, const QObject *sender)
{
    if (!observer || !handler)
        return;
    auto entry = std::make_shared<Entry>();
    entry->observer = observer;
    // QPointer is already null when destroyed() is emitted, so this plain address is what still
    // matches the observer then; it is compared, not dereferenced.
    entry->observerAddress = observer;
    entry->name = name;
    entry->sender = const_cast<QObject *>(sender);
    // Remembered apart from the pointer, which turns null when the sender dies: such an entry then
    // matches no post, instead of passing for one that accepts any sender.
    entry->filtersSender = sender != nullptr;
    entry->handler = std::move(handler);
    m_entries.push_back(std::move(entry));

    // One connection per observer is enough; UniqueConnection needs a member function.
    connect(observer, &QObject::destroyed, this, &RCNotificationCenter::observerDestroyed, Qt::UniqueConnection);
}

void RCNotificationCenter::observerDestroyed(QObject *observer)
{
    removeObserver(observer);
}

void RCNotificationCenter::removeObserver(const QObject *observer)
{
    removeWhere([observer](const Entry &entry) { return entry.observerAddress == observer; });
}

void RCNotificationCenter::removeObserver(const QObject *observer, const QString &name)
{
    removeWhere(
        [observer, &name](const Entry &entry) { return entry.observerAddress == observer && entry.name == name; });
}

void RCNotificationCenter::removeWhere(const std::function<bool(const Entry &)> &predicate)
{
    std::erase_if(m_entries, [&predicate](const std::shared_ptr<Entry> &entry) {
        if (!predicate(*entry))
            return false;
        // A delivery in progress holds its own reference; the flag stops it from calling this entry.
        entry->removed = true;
        return true;
    });
}

void RCNotificationCenter::postNotification(const QString &name, QObject *sender)
{
    // Handlers may add or remove observations, or post again: deliver from a snapshot.
    std::vector<std::shared_ptr<Entry>> targets;
    for (const auto &entry : m_entries) {
        if (entry->name != name)
            continue;
        if (entry->filtersSender && (!entry->sender || entry->sender.data() != sender))
            continue;
        targets.push_back(entry);
    }
    for (const auto &entry : targets) {
        // An earlier handler of this same post may have removed the entry or destroyed its
        // observer. Entries added meanwhile are not in the snapshot and wait for the next post.
        if (entry->removed || !entry->observer)
            continue;
        entry->handler(sender);
    }
}
