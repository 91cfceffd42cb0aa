// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCApplicationPreferences.h"

#include "platform/RCAtomicFileWriter.h"
#include "platform/RCRegularFile.h"
#include "settings/RCIniFormat.h"
#include "settings/RCPreferencesObserver.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStringDecoder>

#include <algorithm>

Q_LOGGING_CATEGORY(lcApplicationPreferences, "quillmere.preferences.store")

namespace {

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

bool holdsComments(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    return std::any_of(lines.cbegin(), lines.cend(), [](const QByteArray &rawLine) {
        const QByteArray line = rawLine.trimmed();
        return line.startsWith(';') || line.startsWith('#');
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
        m_detached = true;
        return;
    }
    if (file.status != RCRegularFile::Status::Read)
        return;
    if (!parsesCleanly(file.bytes))
        keepDamagedFile(file.bytes);
    else if (holdsComments(file.bytes))
        m_bytesWithComments = file.bytes;
    // QSettings reads the file as it always did; it never writes it (see writeToDisk).
    const QSettings reader(filePath, QSettings::IniFormat);
    const QStringList keys = reader.allKeys();
    for (const QString &key : keys)
        m_values.insert(key, reader.value(key));
}

bool RCApplicationPreferences::keepCopy(const QByteArray &bytes, const QString &kind, QString *aside) const
{
    *aside = RCRegularFile::asidePath(m_filePath, kind);
    return RCAtomicFileWriter::write(*aside, bytes, nullptr, RCAtomicFileWriter::NewFileAccess::OwnerOnly);
}

void RCApplicationPreferences::keepDamagedFile(const QByteArray &bytes)
{
    // The next write keeps only what parsed: a copy keeps the rest for the user, made before anything is written.
    // It is made of the bytes already read, so the path is not opened a second time.
    QString aside;
    if (keepCopy(bytes, QStringLiteral("corrupt"), &aside))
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
    // Every change is written at once; only a write that failed is left to try again.
    if (m_writeFailed)
        writeToDisk();
}

bool RCApplicationPreferences::hasStoredValue(const QString &key) const
{
    return m_values.contains(key);
}

QVariant RCApplicationPreferences::objectForKey(const QString &key) const
{
    const QVariant fallback = m_registeredDefaults.value(key);
    const auto stored = m_values.constFind(key);
    if (stored == m_values.cend())
        return fallback;
    const QVariant &value = *stored;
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
    m_values.insert(key, value);
    writeToDisk();
}

std::optional<QString> RCApplicationPreferences::writeFile()
{
    if (m_detached)
        return QStringLiteral("something else than a readable file is at its place");
    // QSettings drops comment lines when it writes; a copy of the file as the user wrote it is kept once,
    // before the first write, and without it nothing is written.
    if (!m_bytesWithComments.isEmpty()) {
        QString aside;
        if (!keepCopy(m_bytesWithComments, QStringLiteral("with-comments"), &aside))
            return QStringLiteral("no copy of its comment lines could be kept beside it");
        qCInfo(lcApplicationPreferences).noquote()
            << QStringLiteral("The preferences file %1 holds comment lines, which are not written back; the file as "
                              "it was is kept as %2")
                   .arg(m_filePath, aside);
        m_bytesWithComments.clear();
    }
    // Its folder is made as needed, as QSettings did.
    const QString folder = QFileInfo(m_filePath).path();
    if (!QDir().mkpath(folder))
        return QStringLiteral("its folder %1 cannot be made").arg(folder);
    QString problem;
    if (!RCAtomicFileWriter::write(m_filePath, RCIniFormat::serialize(m_values), &problem))
        return problem;
    return std::nullopt;
}

void RCApplicationPreferences::writeToDisk()
{
    // Written at once, so a file that cannot be written is found while the user is still looking: one
    // warning per spell of failures, not one per write.
    const std::optional<QString> problem = writeFile();
    if (problem && !m_writeFailed)
        qCWarning(lcApplicationPreferences).noquote()
            << QStringLiteral("Cannot write the preferences file %1 (%2); changes last only until the application "
                              "quits")
                   .arg(m_filePath, *problem);
    m_writeFailed = problem.has_value();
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
    m_values.remove(key);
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
