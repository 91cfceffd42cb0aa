// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The user's login items on a Linux desktop: XDG autostart entries, the ".desktop" files in
// $XDG_CONFIG_HOME/autostart, in file-name order. Our entry is known by its X-BundleIdentifier key,
// so it is found again after the application moved; it is valid while its Exec names where the
// application is now.
class RCLoginItemManager
{
public:
    struct Item
    {
        QString filePath;
        QString exec;
        std::optional<QString> bundleIdentifier;
        bool hideOnLaunch = false;
        // False when the desktop turned the entry off (Hidden=true or X-GNOME-Autostart-enabled=false):
        // what session settings write when the user disables an entry there.
        bool enabled = true;
    };

    // Far above any real entry; a larger file is not read. A FIFO, device or folder is not read either.
    static constexpr qint64 maximumEntrySize = qint64{256} * 1024;

    // The status of removing an entry that is not there.
    static constexpr quint32 badArgumentStatus = 0xE00002C2;
    static constexpr quint32 removalFailedStatus = 0xFFFFFFFF;

    RCLoginItemManager();
    RCLoginItemManager(QString autostartDirectory, QString applicationIdentifier, QString applicationPath);

    // $XDG_CONFIG_HOME/autostart (or ~/.config/autostart).
    static QString defaultAutostartDirectory();
    // The program the login item starts: chooseApplicationPath() for this process.
    static QString currentApplicationPath();
    // The AppImage when running from one; the running executable when it is an installed copy (its folder
    // is one of installedDirectories); else, for a run from a build folder that may vanish, the installed
    // program of the same name in the first of installedDirectories that has one; else the running
    // executable.
    static QString chooseApplicationPath(const QString &appImage, const QString &runningPath,
                                         const QStringList &installedDirectories);
    // Where installed copies live: the bin folder of the prefix this build installs to, /usr/local/bin, /usr/bin.
    static QStringList installedProgramDirectories();

    QList<Item> items() const;
    std::optional<Item> copyItemWithIdentifier(const QString &identifier) const;
    // The program the entry starts, when it names an existing file.
    std::optional<QString> copyURLOfListItem(const std::optional<Item> &item) const;
    bool isInLoginItemList(const QString &identifier) const;
    bool itemPathIsValid(const Item &item) const;
    bool isLoginItemValid(const QString &identifier) const;
    bool getHiddenOnLaunchFlag(const Item &item) const { return item.hideOnLaunch; }
    bool isHiddenOnLaunch(const QString &identifier) const;
    // Whether the entry found for the identifier is one the session starts; false when there is none.
    bool isLoginItemEnabled(const QString &identifier) const;
    bool addLoginItemWithPath(const QString &path, const QString &identifier, bool shouldHideOnStart);
    // Leaves a valid, enabled entry with that flag as it is; otherwise writes a new one, enabled, in place of
    // the old one, which stays as it was when the new one cannot be written.
    void addOrUpdateLoginItemWithPath(const QString &path, const QString &identifier, bool shouldHideOnStart);
    quint32 removeLoginItemWithIdentifier(const QString &identifier);

    bool isInLoginItemList() const { return isInLoginItemList(m_identifier); }
    bool isLoginItemValid() const { return isLoginItemValid(m_identifier); }
    bool isHiddenOnLaunch() const { return isHiddenOnLaunch(m_identifier); }
    bool isLoginItemEnabled() const { return isLoginItemEnabled(m_identifier); }
    void addOrUpdateLoginItem(bool shouldHideOnStart);
    void removeLoginItem() { removeLoginItemWithIdentifier(m_identifier); }

    // One Exec argument, quoted as the desktop-entry format requires, so no path can run anything else.
    static QString quoteExecArgument(const QString &argument);
    // The first argument of an Exec value, unquoted.
    static std::optional<QString> firstExecArgument(const QString &exec);
    static QString escapeValue(const QString &value);
    static QString unescapeValue(const QString &value);

private:
    static QString entryContents(const QString &path, const QString &identifier, bool shouldHideOnStart);
    bool writeEntry(const QString &filePath, const QString &contents) const;
    std::optional<Item> readItem(const QString &filePath) const;

    QString m_directory;
    QString m_identifier;
    QString m_applicationPath;
};
