// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Who holds a TCP port on this computer's loopback: the accounts that own the sockets listening on it, as
// the kernel's socket tables (net/tcp and net/tcp6 under /proc) name them. A password goes over plain HTTP,
// or to a port nobody was told to use, only to a listener of this user or of the system.
class RCListeningSocketOwner
{
public:
    struct Holder
    {
        enum class Kind
        {
            // No table could be read, or no listener on the port was found in them: nothing proves who it is.
            Unknown,
            ThisUserOrSystem,
            AnotherUser,
        };
        Kind kind = Kind::Unknown;
        // The account of another user when there is one.
        uint userId = 0;
    };

    // `procRoot` is the folder to read; an empty one looks nowhere, so every port's holder is unknown. Like
    // the process finder, the default "/proc" gives way to QUILLMERE_PROC_DIR when that is set.
    explicit RCListeningSocketOwner(QString procRoot = QStringLiteral("/proc"), uint userId = currentUserId());

    bool looks() const { return !m_procRoot.isEmpty(); }
    // Who holds `port` on loopback: every listener that a connection to a loopback address on that port
    // may reach (one bound to loopback or to every address) must be this user's or the system's.
    Holder holderOf(quint16 port) const;

    // The owners of the listening sockets on `port` at a loopback or wildcard address in one socket table.
    static QList<uint> listenerOwners(const QByteArray &table, quint16 port);
    // This user, a system account (below 1000), or an account a router's package runs its service as.
    static bool isTrustedOwner(uint owner, uint userId);
    static uint currentUserId();

private:
    QString m_procRoot;
    uint m_userId;
};
