#include "RCRouterConnectionSettingsDatabase.h"

#include "platform/RCApplicationIdentifier.h"
#include "platform/RCKeychainCredentialStore.h"
#include "platform/RCXdgDirectories.h"
#include "settings/RCPropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcKnownRouters, "quillmere.knownrouters")

const QString RCRouterConnectionSettingsDatabase::fileName = QStringLiteral("KnownRouterSettings.plist");
const QString RCRouterConnectionSettingsDatabase::knownRoutersKey = QStringLiteral("KnownRouters");

RCRouterConnectionSettingsDatabase::RCRouterConnectionSettingsDatabase(QString filePath,
                                                                       RCCredentialStore *credentialStore,
                                                                       QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_credentialStore(credentialStore)
{
}

RCRouterConnectionSettingsDatabase::~RCRouterConnectionSettingsDatabase() = default;

RCRouterConnectionSettingsDatabase &RCRouterConnectionSettingsDatabase::sharedDatabase()
{
    static RCKeychainCredentialStore keychain;
    static RCRouterConnectionSettingsDatabase database(QDir(applicationSupportDir()).filePath(fileName), &keychain);
    static const bool read = [] {
        database.readSettings();
        return true;
    }();
    Q_UNUSED(read)
    return database;
}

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
    if (error)
        *error = RCError(QStringLiteral("RCFileErrorDomain"), 513,
                         QStringLiteral("The folder %1 could not be created.").arg(path));
    return false;
}

void RCRouterConnectionSettingsDatabase::readSettings()
{
    QFile file(m_filePath);
    if (file.open(QIODevice::ReadOnly)) {
        const auto root = RCPropertyList::fromXml(file.readAll());
        // A file that is not a map, or whose entries are not maps, contributes what it can.
        if (root && root->typeId() == QMetaType::QVariantMap) {
            const QVariant routers = root->toMap().value(knownRoutersKey);
            if (routers.typeId() == QMetaType::QVariantMap) {
                QVariantMap entries;
                const QVariantMap map = routers.toMap();
                for (auto it = map.cbegin(); it != map.cend(); ++it) {
                    if (it.value().typeId() == QMetaType::QVariantMap)
                        entries.insert(it.key(), it.value());
                }
                m_knownRouters = entries;
            }
        }
    }

    if (!m_credentialStore)
        return;
    const QStringList identifiers = m_knownRouters.keys();
    for (const QString &identifier : identifiers) {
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
                tokenReadFinished();
            });
    }
}

void RCRouterConnectionSettingsDatabase::tokenReadFinished()
{
    if (--m_pendingTokenReads > 0)
        return;
    const auto waiters = std::exchange(m_tokenWaiters, {});
    for (const auto &[context, function] : waiters) {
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
        QVariantMap entry = it.value().toMap();
        if (!entry.contains(RCRouterConnectionSettings::authKeyKey))
            continue;
        const QString token = entry.take(RCRouterConnectionSettings::authKeyKey).toString();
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

    const QVariantMap root{{knownRoutersKey, m_knownRouters}};
    // QSaveFile writes a temporary file beside the old one and renames it over: old or new, never a part.
    QSaveFile file(m_filePath);
    const QByteArray xml = RCPropertyList::toXml(root);
    if (xml.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit()) {
        qCCritical(lcKnownRouters) << "Failed to write known router settings";
        return false;
    }
    return true;
}

std::optional<RCRouterConnectionSettings> RCRouterConnectionSettingsDatabase::routerSettingsForHost(const QString &host,
                                                                                                    quint64 port) const
{
    for (auto it = m_knownRouters.cbegin(); it != m_knownRouters.cend(); ++it) {
        RCRouterConnectionSettings settings(it.value().toMap());
        if (settings.host() != host || settings.port() != port)
            continue;
        if (settings.identifier())
            if (auto token = storedToken(*settings.identifier()))
                settings.setAuthToken(*token);
        return settings;
    }
    return std::nullopt;
}

void RCRouterConnectionSettingsDatabase::rememberRouterSettings(const RCRouterConnectionSettings &settings)
{
    if (!settings.identifier())
        return;
    const QString identifier = *settings.identifier();
    m_knownRouters.insert(identifier, settings.dictionaryRepresentation());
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
    if (!entry.remove(RCRouterConnectionSettings::certificateKey))
        return false;
    it.value() = entry;
    return writeSettings();
}
