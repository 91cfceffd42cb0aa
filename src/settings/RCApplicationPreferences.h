// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class RCPreferencesObserver;

// A per-user key-value store with registered defaults (kept in memory, never written) and observers per
// key, told synchronously, in the order they were added, when a write to their key goes through.
class RCApplicationPreferences
{
public:
    // Far above any real preferences file; a larger one is not read.
    static constexpr qint64 maximumFileSize = qint64{1024} * 1024;

    // Values live in an INI file at `filePath`, read by QSettings and written whole through RCAtomicFileWriter
    // at each change. Only a regular file there is read (see RCRegularFile); with anything else the values are
    // the defaults and changes last until the application quits. A file that does not parse cleanly is copied
    // aside as "<file>.corrupt-<UTC time>" before anything is written; one with comment lines, which a write
    // does not keep, is copied as "<file>.with-comments-<UTC time>" before the first write.
    explicit RCApplicationPreferences(const QString &filePath);
    virtual ~RCApplicationPreferences();
    RCApplicationPreferences(const RCApplicationPreferences &) = delete;
    RCApplicationPreferences &operator=(const RCApplicationPreferences &) = delete;

    void registerDefaults(const QVariantMap &defaults);
    void synchronize();

    // Reads give the stored value, else the registered default; also when the stored value does not
    // convert to the type of the key's registered default.
    qint64 integerForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    QVariant objectForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;
    // Whether a value is stored, as opposed to a registered default showing through.
    bool hasStoredValue(const QString &key) const;

    void setInteger(qint64 value, const QString &key);         // writes and tells always
    void setBool(bool value, const QString &key);              // only when different
    void setObject(const QVariant &value, const QString &key); // only when different
    void removeObjectForKey(const QString &key);               // removes and tells always

    void addObserver(RCPreferencesObserver *observer, const QString &key);
    void removeObserver(RCPreferencesObserver *observer);
    void notifyObserversWithKey(const QString &key);

private:
    void store(const QString &key, const QVariant &value);
    void writeToDisk();
    // Why the file could not be written, if it could not.
    std::optional<QString> writeFile();
    void keepDamagedFile(const QByteArray &bytes);
    bool keepCopy(const QByteArray &bytes, const QString &kind, QString *aside) const;

    QString m_filePath;
    bool m_detached = false;
    QVariantMap m_values;
    QByteArray m_bytesWithComments;
    QVariantMap m_registeredDefaults;
    QHash<QString, QList<RCPreferencesObserver *>> m_observers;
    bool m_writeFailed = false;
};
