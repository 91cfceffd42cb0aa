// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCRouterProcessFinder.h"

#include <QByteArrayList>
#include <QTemporaryDir>

// A folder laid out as /proc holds it, with the processes a test names, for a session's look at the routers
// that run on this computer. The finder reads the folder at each look, so a test may change it on the way.
class RCFakeProcesses
{
public:
    // An i2pd of the system service, with I2PControl as its command line sets it.
    static QByteArray systemI2pd(bool controlEnabled);
    static QByteArray javaRouter();

    // Leaves these processes (their command lines, NUL-separated) and no others.
    void setProcesses(const QByteArrayList &commandLines);
    RCRouterProcessFinder finder() const;

private:
    QTemporaryDir m_dir;
    int m_nextPid = 1000;
};
