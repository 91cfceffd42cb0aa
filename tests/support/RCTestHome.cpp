// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCTestHome.h"

#include <QDir>

namespace {
// Moves the process's home folders into a temporary directory and puts the old environment back at
// the end. The constructor's values and m_saved follow this array's order, so index i means the
// same variable in all three.
const char *const variables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"};
}

RCTestHome::RCTestHome()
{
    for (int i = 0; i < 5; ++i)
        m_saved[i] = qgetenv(variables[i]);
    const QString values[] = {path(), dataHome(), configHome(), stateHome(), path() + QStringLiteral("/.cache")};
    for (int i = 0; i < 5; ++i) {
        QDir().mkpath(values[i]);
        qputenv(variables[i], values[i].toLocal8Bit());
    }
}

RCTestHome::~RCTestHome()
{
    for (int i = 0; i < 5; ++i) {
        // A null array means the variable was unset, so it is removed again; one that was set but
        // empty is restored as empty.
        if (m_saved[i].isNull())
            qunsetenv(variables[i]);
        else
            qputenv(variables[i], m_saved[i]);
    }
}

QString RCTestHome::dataHome() const
{
    return path() + QStringLiteral("/.local/share");
}

QString RCTestHome::configHome() const
{
    return path() + QStringLiteral("/.config");
}

QString RCTestHome::stateHome() const
{
    return path() + QStringLiteral("/.local/state");
}
