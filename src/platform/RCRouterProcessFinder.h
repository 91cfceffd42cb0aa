// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Looks among this computer's processes for an I2P router, to tell a user whose router does not answer on
// its control port why: routers ship with their control API (I2PControl) switched off. Reads only
// /proc, and the router's configuration file where it may.
class RCRouterProcessFinder
{
public:
    struct Router
    {
        enum class Kind
        {
            I2pd,
            JavaI2P,
        };
        Kind kind = Kind::I2pd;
        // i2pd's configuration file, as its command line, its account and i2pd's own rules place it.
        QString configPath;
        // The configuration (or the command line) switches I2PControl on.
        bool controlEnabled = false;
    };

    // `procRoot` and `home` are the folders to read; tests give folders of their own, or no `procRoot` at all
    // for a finder that does not look.
    explicit RCRouterProcessFinder(QString procRoot = QStringLiteral("/proc"), QString home = QString(),
                                   uint userId = currentUserId());

    bool looks() const { return !m_procRoot.isEmpty(); }
    // The first router found whose I2PControl is off, else the first router found; nothing without a router.
    std::optional<Router> find() const;

    // Whether an i2pd configuration switches I2PControl on ("enabled = true" under "[i2pcontrol]").
    static bool configEnablesControl(const QByteArray &config);
    static uint currentUserId();

private:
    std::optional<Router> routerOfProcess(const QString &folder) const;

    QString m_procRoot;
    QString m_home;
    uint m_userId;
};
