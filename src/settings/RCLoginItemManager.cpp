// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCLoginItemManager.h"

#include "platform/RCApplicationIdentifier.h"
#include "platform/RCAtomicFileWriter.h"
#include "platform/RCRegularFile.h"
#include "platform/RCXdgDirectories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

// Keeps login items as ".desktop" files in the autostart folder and answers questions about them.
// Lookups by identifier go through copyItemWithIdentifier(), which has items() and readItem() read
// the folder anew, so changes made by the desktop show at the next call. Writing passes a path
// through quoteExecArgument() and then escapeValue(); reading undoes these in reverse, with
// unescapeValue() in readItem() and firstExecArgument() in copyURLOfListItem(). The folder,
// identifier and application path are set at construction and stay the same.
Q_LOGGING_CATEGORY(lcLoginItems, "quillmere.loginitems")

namespace {

// Both keys are written by entryContents() and looked for by readItem(), so a changed name would
// leave existing entries unrecognised.
const QString bundleIdentifierKey = QStringLiteral("X-BundleIdentifier");
const QString hideOnLaunchKey = QStringLiteral("X-HideOnLaunch");
// Any one of these makes an Exec argument need double quotes; only four of them also need a
// backslash inside the quotes.
const QString reservedCharacters = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

} // namespace

RCLoginItemManager::RCLoginItemManager()
    : RCLoginItemManager(defaultAutostartDirectory(), RCApplicationIdentifier, currentApplicationPath())
{
}

RCLoginItemManager::RCLoginItemManager(QString autostartDirectory, QString applicationIdentifier,
                                       QString applicationPath)
    : m_directory(std::move(autostartDirectory))
    , m_identifier(std::move(applicationIdentifier))
    , m_applicationPath(std::move(applicationPath))
{
}

QString RCLoginItemManager::defaultAutostartDirectory()
{
    return RCXdgDirectories::configHome() + QStringLiteral("/autostart");
}

QString RCLoginItemManager::currentApplicationPath()
{
    // An AppImage's runtime puts the path of the image file in APPIMAGE.
    return chooseApplicationPath(qEnvironmentVariable("APPIMAGE"), QCoreApplication::applicationFilePath(),
                                 installedProgramDirectories());
}

QString RCLoginItemManager::chooseApplicationPath(const QString &appImage, const QString &runningPath,
                                                  const QStringList &installedDirectories)
{
    // The executable inside an AppImage lies in a mount that goes away on exit, so the entry must
    // name the image itself. An unset variable gives an empty string, which is not absolute, and
    // the choice goes on below.
    if (QDir::isAbsolutePath(appImage))
        return appImage;
    const QFileInfo running(runningPath);
    const QString runningDirectory = running.canonicalPath();
    for (const QString &directory : installedDirectories) {
        // Canonical paths are compared so that links do not matter: with /bin linked to /usr/bin,
        // a program run from /bin counts as installed. A folder that does not exist has an empty
        // canonical path, and without the isEmpty() check it would match a running path that
        // cannot be resolved either.
        if (!runningDirectory.isEmpty() && QFileInfo(directory).canonicalFilePath() == runningDirectory)
            return runningPath;
    }
    // Only the same program stands in for this one: a test binary is never swapped for Quillmere.
    for (const QString &directory : installedDirectories) {
        // The order of the list decides which copy is taken when several folders hold one.
        const QFileInfo installed(QDir(directory).filePath(running.fileName()));
        if (!running.fileName().isEmpty() && installed.isFile() && installed.isExecutable())
            return installed.filePath();
    }
    return runningPath;
}

QStringList RCLoginItemManager::installedProgramDirectories()
{
    QStringList directories{QStringLiteral(QUILLMERE_INSTALL_BINDIR), QStringLiteral("/usr/local/bin"),
                            QStringLiteral("/usr/bin")};
    // With the prefix /usr the first and last entries are the same; the first occurrence is kept,
    // so the build's own folder stays ahead of /usr/local/bin.
    directories.removeDuplicates();
    return directories;
}

QString RCLoginItemManager::quoteExecArgument(const QString &argument)
{
    QString quoted = argument;
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%")); // never a field code
    // An empty argument needs quotes too, or nothing would be left of it on the command line.
    const bool needsQuotes = quoted.isEmpty() || std::any_of(quoted.cbegin(), quoted.cend(),
                                                             [](QChar c) { return reservedCharacters.contains(c); });
    if (!needsQuotes)
        return quoted;
    QString escaped;
    for (const QChar c : std::as_const(quoted)) {
        // Inside double quotes these four keep a special meaning unless a backslash precedes them:
        // /opt/my $app becomes "/opt/my \$app".
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

std::optional<QString> RCLoginItemManager::firstExecArgument(const QString &exec)
{
    const QString text = exec.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QString argument;
    if (text.front() != QLatin1Char('"')) {
        // Unquoted, the argument ends at the first space. The text was trimmed and is not empty,
        // so this first section is not empty.
        argument = text.section(QLatin1Char(' '), 0, 0);
    } else {
        qsizetype i = 1;
        for (; i < text.size() && text.at(i) != QLatin1Char('"'); ++i) {
            // The character after a backslash is taken as it is, so an escaped quote does not end
            // the argument. A backslash at the very end has nothing to escape and is kept.
            if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
                ++i;
            argument += text.at(i);
        }
        if (i >= text.size())
            return std::nullopt; // no closing quote
    }
    // Undoes the doubling of percent signs last, once the quotes are gone, as quoteExecArgument()
    // did it first.
    return argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString RCLoginItemManager::escapeValue(const QString &value)
{
    // Only a space at the start becomes "\s", because readItem() trims the raw value before
    // unescaping it and a plain leading space would be lost.
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

QString RCLoginItemManager::unescapeValue(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Ordinary characters, and a single backslash at the end of the value, are copied
        // unchanged.
        if (value.at(i) != QLatin1Char('\\') || i + 1 >= value.size()) {
            text += value.at(i);
            continue;
        }
        // Pairs are taken from left to right in one pass, so an escaped backslash followed by "n"
        // gives a backslash and "n", not a line break; separate replacements could confuse the
        // two. An unknown pair is kept with its backslash.
        const QChar next = value.at(++i);
        if (next == QLatin1Char('s'))
            text += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            text += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            text += QLatin1Char('\t');
        else if (next == QLatin1Char('r'))
            text += QLatin1Char('\r');
        else if (next == QLatin1Char('\\'))
            text += QLatin1Char('\\');
        else
            text += QLatin1Char('\\') + next;
    }
    return text;
}

std::optional<RCLoginItemManager::Item> RCLoginItemManager::readItem(const QString &filePath) const
{
    const RCRegularFile::Contents file = RCRegularFile::read(filePath, maximumEntrySize);
    if (file.unusable())
        qCWarning(lcLoginItems).noquote()
            << QStringLiteral("The autostart entry %1 is not read (%2)").arg(filePath, file.problem);
    // A file that was not read gives no item, and items() goes on with the next name.
    if (file.status != RCRegularFile::Status::Read)
        return std::nullopt;
    Item item;
    item.filePath = filePath;
    // Keys count only inside [Desktop Entry]; a later group, such as one for a desktop action, may
    // have an Exec of its own that must not replace the main one.
    bool inMainGroup = false;
    const QStringList lines = QString::fromUtf8(file.bytes).split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        // Trimming also removes the carriage return left over from CRLF line ends.
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A position of -1 means there is no "=", and 0 means there is no key before it; both
        // kinds of line are skipped.
        if (!inMainGroup || line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The trim comes before the unescaping, so that a leading space written as "\s" survives.
        const QString value = unescapeValue(line.mid(equals + 1).trimmed());
        // When a key is repeated, the last value stands, except that enabled only ever goes from
        // true to false here: either off key is enough, and a later one saying otherwise does not
        // undo it.
        if (key == QLatin1String("Exec"))
            item.exec = value;
        else if (key == bundleIdentifierKey)
            item.bundleIdentifier = value;
        else if (key == hideOnLaunchKey)
            item.hideOnLaunch = value == QLatin1String("true");
        else if (key == QLatin1String("Hidden") && value == QLatin1String("true"))
            item.enabled = false;
        else if (key == QLatin1String("X-GNOME-Autostart-enabled") && value == QLatin1String("false"))
            item.enabled = false;
    }
    // An entry without Exec is still returned, with an empty command, for which
    // copyURLOfListItem() finds no program.
    return item;
}

QList<RCLoginItemManager::Item> RCLoginItemManager::items() const
{
    QList<Item> result;
    // If the folder does not exist, entryList() is empty and so is the result.
    const QDir directory(m_directory);
    // Everything of that name, so that a folder, FIFO or device is reported rather than passed over in silence.
    const QStringList names = directory.entryList(
        {QStringLiteral("*.desktop")}, QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        if (auto item = readItem(directory.filePath(name)))
            result.append(*item);
    }
    return result;
}

std::optional<RCLoginItemManager::Item> RCLoginItemManager::copyItemWithIdentifier(const QString &identifier) const
{
    const QList<Item> all = items();
    for (const Item &item : all) {
        // The first match in file-name order is the one that gets queried, replaced or removed. An
        // entry without the identifier key holds no value and equals no identifier, not even an
        // empty one.
        if (item.bundleIdentifier == identifier)
            return item;
    }
    return std::nullopt;
}

std::optional<QString> RCLoginItemManager::copyURLOfListItem(const std::optional<Item> &item) const
{
    if (!item)
        return std::nullopt;
    const auto program = firstExecArgument(item->exec);
    // A bare program name is not looked up in PATH; it counts as naming no file.
    if (!program || !QDir::isAbsolutePath(*program) || !QFileInfo::exists(*program))
        return std::nullopt;
    return program;
}

bool RCLoginItemManager::isInLoginItemList(const QString &identifier) const
{
    return copyItemWithIdentifier(identifier).has_value();
}

bool RCLoginItemManager::itemPathIsValid(const Item &item) const
{
    const auto path = copyURLOfListItem(item);
    // The paths are compared as text, without resolving links, so another path to the same program
    // makes the entry invalid.
    return path && *path == m_applicationPath;
}

bool RCLoginItemManager::isLoginItemValid(const QString &identifier) const
{
    const auto item = copyItemWithIdentifier(identifier);
    return item && itemPathIsValid(*item);
}

bool RCLoginItemManager::isHiddenOnLaunch(const QString &identifier) const
{
    const auto item = copyItemWithIdentifier(identifier);
    return item && getHiddenOnLaunchFlag(*item);
}

bool RCLoginItemManager::isLoginItemEnabled(const QString &identifier) const
{
    const auto item = copyItemWithIdentifier(identifier);
    return item && item->enabled;
}

namespace {

bool isFree(const QString &path)
{
    // A dangling link counts as taken: writing through it would put the entry wherever it points.
    const QFileInfo info(path);
    // exists() follows a link and is false when the target is gone, so isSymLink() has to be asked
    // separately.
    return !info.exists() && !info.isSymLink();
}

} // namespace

QString RCLoginItemManager::entryContents(const QString &path, const QString &identifier, bool shouldHideOnStart)
{
    // Quoting has to come before escaping: /opt/My $App/q is first quoted as "/opt/My \$App/q" and
    // then stored as "/opt/My \\$App/q". The values go into a single arg() call, which fills the
    // places in one pass, so a "%2" inside a path is not taken for a placeholder.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quillmere\n"
                          "Comment=Monitor for an I2P router\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n"
                          "%2=%3\n"
                          "%4=%5\n")
        .arg(escapeValue(quoteExecArgument(path)), bundleIdentifierKey, escapeValue(identifier), hideOnLaunchKey,
             shouldHideOnStart ? QStringLiteral("true") : QStringLiteral("false"));
}

bool RCLoginItemManager::writeEntry(const QString &filePath, const QString &contents) const
{
    QString problem;
    if (RCAtomicFileWriter::write(filePath, contents.toUtf8(), &problem))
        return true;
    qCWarning(lcLoginItems).noquote()
        << QStringLiteral("Cannot write the autostart entry %1 (%2)").arg(filePath, problem);
    return false;
}

bool RCLoginItemManager::addLoginItemWithPath(const QString &path, const QString &identifier, bool shouldHideOnStart)
{
    // mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(m_directory)) {
        qCWarning(lcLoginItems).noquote() << QStringLiteral("Cannot create the autostart folder %1").arg(m_directory);
        return false;
    }
    // A new name each time, so an entry made by hand is never overwritten.
    QString filePath = QDir(m_directory).filePath(identifier + QStringLiteral(".desktop"));
    // With the plain name taken, the next ones tried are identifier-2.desktop,
    // identifier-3.desktop and so on.
    for (int n = 2; !isFree(filePath); ++n)
        filePath = QDir(m_directory).filePath(QStringLiteral("%1-%2.desktop").arg(identifier).arg(n));
    return writeEntry(filePath, entryContents(path, identifier, shouldHideOnStart));
}

void RCLoginItemManager::addOrUpdateLoginItemWithPath(const QString &path, const QString &identifier,
                                                      bool shouldHideOnStart)
{
    const auto item = copyItemWithIdentifier(identifier);
    // All four conditions must hold for the file to be left alone; a disabled entry is rewritten
    // even if its path and flag are right, and that enables it.
    if (item && item->enabled && itemPathIsValid(*item) && getHiddenOnLaunchFlag(*item) == shouldHideOnStart)
        return;
    if (!item) {
        addLoginItemWithPath(path, identifier, shouldHideOnStart);
        return;
    }
    // Our own entry, a plain file, is replaced where it is; one behind a link gets a file of its own and the
    // link goes. Either way the old entry stays until the new one is written in full.
    const QFileInfo old(item->filePath);
    // isFile() follows links, so a link to a plain file passes it and has to be excluded by
    // isSymLink().
    if (old.isFile() && !old.isSymLink()) {
        writeEntry(item->filePath, entryContents(path, identifier, shouldHideOnStart));
    } else if (addLoginItemWithPath(path, identifier, shouldHideOnStart)) {
        // The new entry got a free name because the old one was still taken. For a link, remove()
        // deletes the link itself and not the file it points to.
        QFile::remove(item->filePath);
    }
}

quint32 RCLoginItemManager::removeLoginItemWithIdentifier(const QString &identifier)
{
    const auto item = copyItemWithIdentifier(identifier);
    if (!item)
        return badArgumentStatus;
    // 0 means the file was deleted; the two other statuses tell a failed deletion from an entry
    // that was not found.
    return QFile::remove(item->filePath) ? 0 : removalFailedStatus;
}

void RCLoginItemManager::addOrUpdateLoginItem(bool shouldHideOnStart)
{
    addOrUpdateLoginItemWithPath(m_applicationPath, m_identifier, shouldHideOnStart);
}
