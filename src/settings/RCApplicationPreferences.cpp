// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCApplicationPreferences.h"

#include "platform/RCRegularFile.h"
#include "settings/RCPreferencesObserver.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QStringDecoder>

#include <algorithm>

Q_LOGGING_CATEGORY(lcApplicationPreferences, "quillmere.preferences.store")

namespace {

// QSettings reads whatever is at its path, a FIFO or a device included, and writes through a link to one. A
// file it must not touch is swapped for this path, below a device, which can neither exist nor be made (not
// even by root): values then live in memory only.
const QString detachedPath = QStringLiteral("/dev/null/Quillmere.conf");

// Whether every non-empty line is a comment, a section or key=value, in UTF-8 without NUL bytes: anything else
// is dropped by QSettings when it writes the file next.
bool parsesCleanly(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    return std::all_of(lines.cbegin(), lines.cend(), [](const QString &rawLine) {
        const QString line = rawLine.trimmed();
        return line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')) ||
               (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) ||
               line.indexOf(QLatin1Char('=')) > 0;
    });
}

} // namespace

RCApplicationPreferences::RCApplicationPreferences(const QString &filePath)
    : m_filePath(filePath)
{
    const RCRegularFile::Contents file = RCRegularFile::read(filePath, maximumFileSize);
    if (file.unusable()) {
        qCWarning(lcApplicationPreferences).noquote()
            << QStringLiteral("The preferences file %1 is not read (%2); the application starts with the default "
                              "settings")
                   .arg(filePath, file.problem);
        m_settings = std::make_unique<QSettings>(detachedPath, QSettings::IniFormat);
        return;
    }
    if (file.status == RCRegularFile::Status::Read && !parsesCleanly(file.bytes))
        keepDamagedFile(file.bytes);
    m_settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

void RCApplicationPreferences::keepDamagedFile(const QByteArray &bytes)
{
    // The next write keeps only what parsed: a copy keeps the rest for the user, made before anything is written.
    // It is made of the bytes already read, so the path is not opened a second time.
    const QString aside = RCRegularFile::asidePath(m_filePath);
    QFile copy(aside);
    if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
        copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && copy.write(bytes) == bytes.size() &&
        copy.flush())
        qCWarning(lcApplicationPreferences).noquote()
            << QStringLiteral("The preferences file %1 does not parse cleanly; a copy was kept as %2 and the values "
                              "that parsed are used")
                   .arg(m_filePath, aside);
    else
        qCWarning(lcApplicationPreferences).noquote()
            << QStringLiteral("The preferences file %1 does not parse cleanly and no copy could be kept; the values "
                              "that parsed are used")
                   .arg(m_filePath);
}

RCApplicationPreferences::~RCApplicationPreferences() = default;

void RCApplicationPreferences::registerDefaults(const QVariantMap &defaults)
{
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        m_registeredDefaults.insert(it.key(), it.value());
}

void RCApplicationPreferences::synchronize()
{
    m_settings->sync();
}

bool RCApplicationPreferences::hasStoredValue(const QString &key) const
{
    return m_settings->contains(key);
}

QVariant RCApplicationPreferences::objectForKey(const QString &key) const
{
    const QVariant fallback = m_registeredDefaults.value(key);
    if (!m_settings->contains(key))
        return fallback;
    QVariant value = m_settings->value(key);
    if (!fallback.isValid() || value.metaType() == fallback.metaType())
        return value;
    // A hand-edited file may hold anything: a value that is not of the key's type reads as the default,
    // never as 0 or as a number wrapped around ("-1" as an unsigned port).
    if (fallback.typeId() == QMetaType::QString)
        return fallback;
    // The INI file keeps numbers and booleans as text: read them back in their registered type, so that
    // comparing a stored value with a new one of the same meaning finds them equal.
    QVariant converted = value;
    if (value.canConvert(fallback.metaType()) && converted.convert(fallback.metaType()))
        return converted;
    return fallback;
}

qint64 RCApplicationPreferences::integerForKey(const QString &key) const
{
    return objectForKey(key).toLongLong();
}

bool RCApplicationPreferences::boolForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString() == QLatin1String("true") || value.toString().toLongLong() != 0;
    return value.toBool();
}

QString RCApplicationPreferences::stringForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void RCApplicationPreferences::store(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    writeToDisk();
}

void RCApplicationPreferences::writeToDisk()
{
    // Written at once, so a file that cannot be written is found while the user is still looking: one
    // warning per spell of failures, not one per write.
    m_settings->sync();
    const bool failed = m_settings->status() == QSettings::AccessError;
    if (failed && !m_reportedWriteFailure)
        qCWarning(lcApplicationPreferences).noquote()
            << QStringLiteral("Cannot write the preferences file %1; changes last only until the application quits")
                   .arg(m_filePath);
    m_reportedWriteFailure = failed;
}

void RCApplicationPreferences::setInteger(qint64 value, const QString &key)
{
    store(key, value);
    notifyObserversWithKey(key);
}

void RCApplicationPreferences::setBool(bool value, const QString &key)
{
    if (boolForKey(key) == value)
        return;
    store(key, value);
    notifyObserversWithKey(key);
}

void RCApplicationPreferences::setObject(const QVariant &value, const QString &key)
{
    const QVariant current = objectForKey(key);
    if (current.isValid() && current == value)
        return;
    store(key, value);
    notifyObserversWithKey(key);
}

void RCApplicationPreferences::removeObjectForKey(const QString &key)
{
    m_settings->remove(key);
    writeToDisk();
    notifyObserversWithKey(key);
}

void RCApplicationPreferences::addObserver(RCPreferencesObserver *observer, const QString &key)
{
    if (observer)
        m_observers[key].append(observer);
}

void RCApplicationPreferences::removeObserver(RCPreferencesObserver *observer)
{
    for (auto &list : m_observers)
        list.removeAll(observer);
}

void RCApplicationPreferences::notifyObserversWithKey(const QString &key)
{
    // An observer may remove others (or itself) while being told: those are not told afterwards.
    const QList<RCPreferencesObserver *> snapshot = m_observers.value(key);
    for (RCPreferencesObserver *observer : snapshot) {
        if (m_observers.value(key).contains(observer))
            observer->preferenceChangedForKey(key);
    }
}
