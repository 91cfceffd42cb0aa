// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterConnectionSettingsDatabase.h"

#include "platform/RCApplicationIdentifier.h"
#include "platform/RCAtomicFileWriter.h"
#include "platform/RCCredentialStore.h"
#include "platform/RCRegularFile.h"
#include "platform/RCXdgDirectories.h"
#include "settings/RCPropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

// Keeps the known routers in memory as maps keyed by identifier, loads them from a property list
// and writes them back, while session tokens go to the credential store. readSettings() sorts the
// file into router records and leftovers, then starts one token read per record;
// tokenReadFinished() counts the answers and releases the callbacks queued by whenTokensLoaded().
// Lookups join a record with its token from m_tokens. rememberRouterSettings() changes only memory
// and the credential store, so writeSettings() must follow to reach the disk, whereas the two
// certificate methods write by themselves.
Q_LOGGING_CATEGORY(lcKnownRouters, "quillmere.knownrouters")

const QString RCRouterConnectionSettingsDatabase::fileName = QStringLiteral("KnownRouterSettings.plist");
const QString RCRouterConnectionSettingsDatabase::knownRoutersKey = QStringLiteral("KnownRouters");

namespace {

// The keys of a router record that this version reads and writes.
const QStringList knownRecordKeys{
    RCRouterConnectionSettings::identifierKey, RCRouterConnectionSettings::hostKey,
    RCRouterConnectionSettings::portKey,       RCRouterConnectionSettings::endpointFormKey,
    RCRouterConnectionSettings::authKeyKey,    RCRouterConnectionSettings::certificateKey};

} // namespace

RCRouterConnectionSettingsDatabase::RCRouterConnectionSettingsDatabase(QString filePath,
                                                                       RCCredentialStore *credentialStore,
                                                                       QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_credentialStore(credentialStore)
{
}

RCRouterConnectionSettingsDatabase::~RCRouterConnectionSettingsDatabase() = default;

QString RCRouterConnectionSettingsDatabase::applicationSupportDir()
{
    return RCXdgDirectories::dataHome() + QLatin1Char('/') + RCApplicationIdentifier;
}

bool RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(const QString &path, RCError *error)
{
    // Anything at that place counts, folder or not.
    if (QFileInfo(path).exists())
        return true;
    if (QDir().mkpath(path))
        return true;
    // Callers may pass no error object when the result alone is enough for them.
    if (error)
        *error = RCError(RCFileErrorDomain, RCFileWriteNoPermissionError,
                         QStringLiteral("The folder %1 could not be created.").arg(path));
    return false;
}

void RCRouterConnectionSettingsDatabase::removeStaleTemporaryFiles() const
{
    // What an interrupted write leaves beside the file: its name, a dot and six random letters and
    // digits. A suffix of lower-case letters only ("backup", "before") is more likely a copy the user made
    // and is kept; nearly every random suffix holds a capital or a digit.
    const QFileInfo info(m_filePath);
    // The lookahead demands a capital or digit after any run of lower-case letters. For
    // "KnownRouterSettings.plist", the suffix ".aB3xYz" matches and is removed, while ".backup"
    // does not. The file name is escaped because its dot would otherwise match any character.
    const QRegularExpression pattern(
        QStringLiteral("^%1\\.(?=[a-z]*[A-Z0-9])[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(info.fileName())));
    QDir folder = info.dir();
    // The wildcard only narrows the listing to six-character suffixes; the pattern decides what is
    // deleted. Hidden files are included so that a file name starting with a dot works too.
    const QStringList names =
        folder.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (pattern.match(name).hasMatch())
            folder.remove(name);
    }
}

void RCRouterConnectionSettingsDatabase::setAsideUnreadableFile(const QString &reason)
{
    // Kept for the user (or for support) rather than overwritten by the next write, which would lose every
    // other router and every pinned certificate.
    const QString aside = RCRegularFile::asidePath(m_filePath);
    if (QFile::rename(m_filePath, aside))
        qCWarning(lcKnownRouters).noquote()
            << QStringLiteral("The known routers file %1 cannot be read (%2); it was moved to %3 and the application "
                              "starts with no known routers")
                   .arg(m_filePath, reason, aside);
    else
        qCWarning(lcKnownRouters).noquote()
            << QStringLiteral("The known routers file %1 cannot be read (%2) and could not be moved aside")
                   .arg(m_filePath, reason);
}

void RCRouterConnectionSettingsDatabase::readSettings()
{
    removeStaleTemporaryFiles();
    const RCRegularFile::Contents file = RCRegularFile::read(m_filePath, maximumFileSize);
    if (file.status == RCRegularFile::Status::NotRegular) {
        // Not ours to move: a FIFO, a device or a folder is left where it is, and not read.
        qCWarning(lcKnownRouters).noquote()
            << QStringLiteral("The known routers file %1 is not read (%2); the application starts with no known "
                              "routers")
                   .arg(m_filePath, file.problem);
    } else if (file.unusable()) {
        setAsideUnreadableFile(file.problem);
    } else if (!file.bytes.isEmpty()) { // an empty file holds nothing to keep
        std::optional<QString> failure;
        const auto root = RCPropertyList::fromXml(file.bytes);
        // A root that is not a map converts to an empty one, so the missing key alone would look
        // like a valid file without routers. That is why the root's type is tested separately
        // below. A map root without the key is accepted and gives no routers.
        const QVariant routers = root ? root->toMap().value(knownRoutersKey) : QVariant();
        if (!root || root->typeId() != QMetaType::QVariantMap)
            failure = QStringLiteral("not a property list map");
        else if (routers.isValid() && routers.typeId() != QMetaType::QVariantMap)
            failure = QStringLiteral("\"%1\" is not a map").arg(knownRoutersKey);
        if (failure) {
            setAsideUnreadableFile(*failure);
        } else {
            // What this version does not understand is kept as it is and written back with the rest.
            m_otherRootEntries = root->toMap();
            m_otherRootEntries.remove(knownRoutersKey);
            m_knownRouters.clear();
            m_otherRouterEntries.clear();
            const QVariantMap map = routers.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                // Only maps can be router records. Other values go to a separate map, so code that
                // walks m_knownRouters can rely on each entry loaded here being a map, and
                // writeSettings() merges the two again.
                if (it.value().typeId() == QMetaType::QVariantMap)
                    m_knownRouters.insert(it.key(), it.value());
                else
                    m_otherRouterEntries.insert(it.key(), it.value());
            }
        }
    }

    // Without a credential store no read is started, the pending count stays as it is, and
    // whenTokensLoaded() does not wait on this call.
    if (!m_credentialStore)
        return;
    const QStringList identifiers = m_knownRouters.keys();
    for (const QString &identifier : identifiers) {
        // Raised before the request, so the count already covers this read whenever its answer
        // arrives.
        ++m_pendingTokenReads;
        m_credentialStore->readPassword(
            RCApplicationIdentifier, identifier, this,
            [this, identifier](const std::optional<QString> &token) {
                // A token remembered meanwhile is newer than the one just read.
                if (token && !m_tokens.contains(identifier))
                    m_tokens.insert(identifier, *token);
                tokenReadFinished();
            },
            [this](const RCError &error) {
                qCWarning(lcKnownRouters).noquote()
                    << "Cannot read a router token from the keyring:" << error.debugDescription();
                // A failed read counts as finished too; otherwise the count would never reach zero
                // and the waiting callbacks would never run.
                tokenReadFinished();
            });
    }
}

void RCRouterConnectionSettingsDatabase::tokenReadFinished()
{
    // With three known routers the count starts at 3; the first two answers leave 2 and 1 and
    // return here, and the third reaches 0 and releases the waiters.
    if (--m_pendingTokenReads > 0)
        return;
    // The list is emptied before any callback runs, so a callback that queues a new waiter does
    // not change the list being walked, and no callback runs twice.
    const auto waiters = std::exchange(m_tokenWaiters, {});
    for (const auto &[context, function] : waiters) {
        // The context is a guarded pointer that turns null when its object is destroyed; the
        // callback is then dropped, since it may refer to that object.
        if (context)
            function();
    }
}

void RCRouterConnectionSettingsDatabase::whenTokensLoaded(QObject *context, std::function<void()> function)
{
    if (tokensLoaded())
        function();
    else
        m_tokenWaiters.append({context, std::move(function)});
}

std::optional<QString> RCRouterConnectionSettingsDatabase::storedToken(const QString &identifier) const
{
    const auto it = m_tokens.constFind(identifier);
    return it == m_tokens.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

bool RCRouterConnectionSettingsDatabase::writeSettings()
{
    // Tokens of files written by older versions move into the keyring.
    for (auto it = m_knownRouters.begin(); it != m_knownRouters.end(); ++it) {
        // toMap() returns a copy, so the entry must be assigned back after the token is taken out
        // of it.
        QVariantMap entry = it.value().toMap();
        if (!entry.contains(RCRouterConnectionSettings::authKeyKey))
            continue;
        const QString token = entry.take(RCRouterConnectionSettings::authKeyKey).toString();
        // A token already held in memory takes precedence over the one from the file, which is
        // then just dropped from the record.
        if (!m_tokens.contains(it.key())) {
            m_tokens.insert(it.key(), token);
            if (m_credentialStore)
                m_credentialStore->writePassword(
                    RCApplicationIdentifier, it.key(), token, this, [] {},
                    [](const RCError &error) {
                        qCWarning(lcKnownRouters).noquote()
                            << "Cannot store a router token in the keyring:" << error.debugDescription();
                    });
        }
        it.value() = entry;
    }

    // The leftovers go in first, so a router record replaces a leftover value under the same
    // identifier. The root is built the same way, with the routers put in last.
    QVariantMap routers = m_otherRouterEntries;
    routers.insert(m_knownRouters);
    QVariantMap root = m_otherRootEntries;
    root.insert(knownRoutersKey, routers);
    // Old or new, never a part: a full disk leaves the old file as it was.
    const QByteArray xml = RCPropertyList::toXml(root);
    // This text covers an empty conversion result, where the writer is not called. When the write
    // itself fails, the writer is handed the same string for its own reason.
    QString problem = QStringLiteral("the records could not be put into words");
    if (xml.isEmpty() || !RCAtomicFileWriter::write(m_filePath, xml, &problem)) {
        qCWarning(lcKnownRouters).noquote()
            << QStringLiteral("Cannot write the known routers file %1 (%2); it is left as it was")
                   .arg(m_filePath, problem);
        qCCritical(lcKnownRouters) << "Failed to write known router settings";
        return false;
    }
    return true;
}

std::optional<RCRouterConnectionSettings> RCRouterConnectionSettingsDatabase::routerSettingsForHost(const QString &host,
                                                                                                    quint64 port) const
{
    // Walks the records in identifier order and returns the first match, so if two records share
    // host and port, the one with the smaller identifier wins. The host comparison is exact,
    // including case, and a record without a host does not match.
    for (auto it = m_knownRouters.cbegin(); it != m_knownRouters.cend(); ++it) {
        RCRouterConnectionSettings settings(it.value().toMap());
        if (settings.host() != host || settings.port() != port)
            continue;
        // The token is looked up by the identifier stored inside the record, not by the map key.
        // If none is held, a token that the constructor read from the record itself remains.
        if (settings.identifier())
            if (auto token = storedToken(*settings.identifier()))
                settings.setAuthToken(*token);
        return settings;
    }
    return std::nullopt;
}

void RCRouterConnectionSettingsDatabase::rememberRouterSettings(const RCRouterConnectionSettings &settings)
{
    // The identifier is the key for both the record and its token, so settings without one cannot
    // be stored and are ignored.
    if (!settings.identifier())
        return;
    const QString identifier = *settings.identifier();
    // Keys of the record this version does not know stay with it.
    QVariantMap entry = m_knownRouters.value(identifier).toMap();
    // Removing the known keys first lets a value that is now absent disappear. When a router goes
    // from HTTPJsonRPC back to HTTPS, the new map has no "EndpointForm", and without this step the
    // old one would survive the merge.
    for (const QString &key : knownRecordKeys)
        entry.remove(key);
    entry.insert(settings.dictionaryRepresentation());
    m_knownRouters.insert(identifier, entry);
    // The identifier may have belonged to a leftover entry that was not a map; the new record
    // takes its place.
    m_otherRouterEntries.remove(identifier);
    const auto failed = [](const RCError &error) {
        qCWarning(lcKnownRouters).noquote()
            << "Cannot update a router token in the keyring:" << error.debugDescription();
    };
    if (settings.authToken()) {
        m_tokens.insert(identifier, *settings.authToken());
        if (m_credentialStore)
            m_credentialStore->writePassword(
                RCApplicationIdentifier, identifier, *settings.authToken(), this, [] {}, failed);
    } else {
        // Settings without a token mean that the session is gone: the remembered token is dropped
        // from memory and from the credential store, so a later lookup cannot bring it back.
        m_tokens.remove(identifier);
        if (m_credentialStore)
            m_credentialStore->deletePassword(
                RCApplicationIdentifier, identifier, this, [] {}, failed);
    }
}

bool RCRouterConnectionSettingsDatabase::forgetCertificateForRouter(const QString &identifier)
{
    auto it = m_knownRouters.find(identifier);
    if (it == m_knownRouters.end())
        return false;
    QVariantMap entry = it.value().toMap();
    // remove() returns how many keys it took out, so a router without a pin ends here and the file
    // is not rewritten. False therefore means an unknown router, no pin, or a failed write.
    if (!entry.remove(RCRouterConnectionSettings::certificateKey))
        return false;
    it.value() = entry;
    return writeSettings();
}

bool RCRouterConnectionSettingsDatabase::pinCertificateForRouter(const QString &identifier, const QString &fingerprint)
{
    auto it = m_knownRouters.find(identifier);
    // An empty fingerprint is refused, which leaves the existing pin in place; removing a pin is
    // left to forgetCertificateForRouter().
    if (it == m_knownRouters.end() || fingerprint.isEmpty())
        return false;
    QVariantMap entry = it.value().toMap();
    entry.insert(RCRouterConnectionSettings::certificateKey, fingerprint);
    it.value() = entry;
    // The new pin is already in memory at this point and stays there even if the write fails and
    // false is returned.
    return writeSettings();
}
