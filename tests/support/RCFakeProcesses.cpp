// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCFakeProcesses.h"

#include <QDir>
#include <QFile>

// Lays out a temporary directory of numbered folders, each with a NUL-separated cmdline file, and
// points a finder at it.
QByteArray RCFakeProcesses::systemI2pd(bool controlEnabled)
{
    // The literal macro takes its length from the array, so the embedded NULs stay in the result.
    return QByteArrayLiteral("/usr/bin/i2pd\0--service\0--i2pcontrol.enabled=") + (controlEnabled ? "true" : "false") +
           '\0';
}

QByteArray RCFakeProcesses::javaRouter()
{
    return QByteArrayLiteral("/usr/bin/java\0-cp\0i2p.jar\0net.i2p.router.RouterLaunch\0");
}

void RCFakeProcesses::setProcesses(const QByteArrayList &commandLines)
{
    QDir proc(m_dir.path());
    for (const QString &name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(proc.filePath(name)).removeRecursively();
    for (const QByteArray &commandLine : commandLines) {
        // Numbers run on across calls: after two processes, 1000 and 1001, the next call starts at
        // 1002.
        const QString folder = proc.filePath(QString::number(m_nextPid++));
        proc.mkpath(folder);
        QFile file(folder + QStringLiteral("/cmdline"));
        if (file.open(QIODevice::WriteOnly))
            file.write(commandLine);
    }
}

RCRouterProcessFinder RCFakeProcesses::finder() const
{
    return RCRouterProcessFinder(m_dir.path(), QDir::homePath());
}
