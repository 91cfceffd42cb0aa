// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCXdgDirectories.h"

#include <QDir>

namespace {

// Resolves each base folder through one helper: an unset, empty or relative variable falls back to
// the default below the home folder, and the path is returned without checking that it exists.
QString baseDirectory(const char *variable, const QString &belowHome)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : QDir::homePath() + belowHome;
}

} // namespace

QString RCXdgDirectories::configHome()
{
    return baseDirectory("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QString RCXdgDirectories::dataHome()
{
    return baseDirectory("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QString RCXdgDirectories::stateHome()
{
    return baseDirectory("XDG_STATE_HOME", QStringLiteral("/.local/state"));
}
