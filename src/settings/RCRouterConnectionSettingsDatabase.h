// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"
#include "settings/RCRouterConnectionSettings.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <optional>

class RCCredentialStore;

// The known routers: their records in "KnownRouterSettings.plist" in the support folder, their session
// tokens in the keyring under account = the router's identifier. The keyring answers asynchronously, so
// the tokens of the known routers are read once, after the file, and kept at hand: lookups stay
// synchronous, and a session can be started within the preference write that asks for it.
class RCRouterConnectionSettingsDatabase : public QObject
{
    Q_OBJECT

public:
    static const QString fileName;
    // Far above any real file (a few hundred bytes per router); a larger one is not read.
    static constexpr qint64 maximumFileSize = qint64{1024} * 1024;
    static const QString knownRoutersKey;

    RCRouterConnectionSettingsDatabase(QString filePath, RCCredentialStore *credentialStore, QObject *parent = nullptr);
    ~RCRouterConnectionSettingsDatabase() override;

    // $XDG_DATA_HOME/<application identifier>, read afresh at each call; it need not exist.
    static QString applicationSupportDir();
    // True when the folder exists afterwards; creates it with its parents when missing.
    static bool createDirectoryAtURLIfNotExists(const QString &path, RCError *error = nullptr);

    const QString &filePath() const { return m_filePath; }

    // Loads the file, then the known routers' tokens from the keyring. A file that exists but cannot be
    // read is moved aside as "<file>.corrupt-<UTC time>" with a warning, and the store starts empty; a FIFO,
    // device or folder at its place is left alone, with a warning. Entries this version does not understand
    // (other top-level keys, router entries that are not maps, unknown keys of a record) are written back as
    // they were.
    void readSettings();
    bool writeSettings();

    std::optional<RCRouterConnectionSettings> routerSettingsForHost(const QString &host, quint64 port) const;
    void rememberRouterSettings(const RCRouterConnectionSettings &settings);
    // Drops the pinned certificate of a router, so its next connection pins whatever it presents.
    bool forgetCertificateForRouter(const QString &identifier);
    // Pins exactly this certificate (a SHA-256 fingerprint in hex) for a known router, replacing its pin.
    bool pinCertificateForRouter(const QString &identifier, const QString &fingerprint);

    const QVariantMap &knownRouters() const { return m_knownRouters; }
    void setKnownRouters(QVariantMap knownRouters) { m_knownRouters = std::move(knownRouters); }

    bool tokensLoaded() const { return m_pendingTokenReads == 0; }
    // Runs `function` once the tokens are at hand: at once when they are.
    void whenTokensLoaded(QObject *context, std::function<void()> function);

private:
    void removeStaleTemporaryFiles() const;
    void setAsideUnreadableFile(const QString &reason);
    void tokenReadFinished();
    std::optional<QString> storedToken(const QString &identifier) const;

    QString m_filePath;
    QPointer<RCCredentialStore> m_credentialStore;
    QVariantMap m_knownRouters;
    QVariantMap m_otherRouterEntries;
    QVariantMap m_otherRootEntries;
    QHash<QString, QString> m_tokens;
    int m_pendingTokenReads = 0;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_tokenWaiters;
};
