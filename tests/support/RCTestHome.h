// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary HOME with its XDG folders, set in the environment for the fixture's lifetime.
class RCTestHome
{
public:
    RCTestHome();
    ~RCTestHome();

    QString path() const { return m_dir.path(); }
    QString dataHome() const;
    QString configHome() const;
    QString stateHome() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[5];
};
