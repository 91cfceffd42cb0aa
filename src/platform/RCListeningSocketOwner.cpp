// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCListeningSocketOwner.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <array>

namespace {

// The socket state the tables write for a listener.
constexpr QByteArrayView listenState("0A");
// Accounts below this number are the system's.
constexpr uint firstOrdinaryUserId = 1000;
// The accounts the Debian packages of i2pd and the Java router run their services as.
constexpr std::array routerServiceAccounts{"i2pd", "i2psvc"};

// The address as its bytes, in network order. The kernel prints each 32-bit word of it as a number in hex,
// which is that word read in the machine's byte order: copying the number back gives the bytes.
std::optional<QByteArray> addressBytes(QByteArrayView hex)
{
    if (hex.size() != 8 && hex.size() != 32)
        return std::nullopt;
    QByteArray bytes;
    for (qsizetype at = 0; at < hex.size(); at += 8) {
        bool ok = false;
        const quint32 word = hex.sliced(at, 8).toByteArray().toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        bytes.append(reinterpret_cast<const char *>(&word), sizeof word);
    }
    return bytes;
}

// A listener bound there takes connections to a loopback address: loopback itself, or every address.
bool reachesLoopback(const QByteArray &address)
{
    if (address.count('\0') == address.size())
        return true;
    if (address.size() == 4)
        return static_cast<unsigned char>(address.at(0)) == 127;
    static const QByteArray v6Loopback = QByteArray(15, '\0') + '\1';
    static const QByteArray v4MappedPrefix = QByteArray(10, '\0') + QByteArray(2, '\xff');
    if (address == v6Loopback)
        return true;
    return address.startsWith(v4MappedPrefix) && static_cast<unsigned char>(address.at(12)) == 127;
}

} // namespace

RCListeningSocketOwner::RCListeningSocketOwner(QString procRoot, uint userId)
    : m_procRoot(std::move(procRoot))
    , m_userId(userId)
{
    if (m_procRoot == QLatin1String("/proc") && qEnvironmentVariableIsSet("QUILLMERE_PROC_DIR"))
        m_procRoot = qEnvironmentVariable("QUILLMERE_PROC_DIR");
}

uint RCListeningSocketOwner::currentUserId()
{
    return ::getuid();
}

QList<uint> RCListeningSocketOwner::listenerOwners(const QByteArray &table, quint16 port)
{
    QList<uint> owners;
    const QList<QByteArray> lines = table.split('\n');
    // The first line names the columns.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        // "sl local_address rem_address st tx:rx tr:when retrnsmt uid ..."
        if (fields.size() < 8 || fields.at(3) != listenState)
            continue;
        const QByteArray &local = fields.at(1);
        const qsizetype colon = local.indexOf(':');
        if (colon < 0)
            continue;
        bool portOk = false;
        const uint localPort = local.mid(colon + 1).toUInt(&portOk, 16);
        if (!portOk || localPort != port)
            continue;
        const std::optional<QByteArray> address = addressBytes(QByteArrayView(local).first(colon));
        if (!address || !reachesLoopback(*address))
            continue;
        bool uidOk = false;
        const uint owner = fields.at(7).toUInt(&uidOk);
        if (uidOk)
            owners << owner;
    }
    return owners;
}

bool RCListeningSocketOwner::isTrustedOwner(uint owner, uint userId)
{
    if (owner == userId || owner < firstOrdinaryUserId)
        return true;
    for (const char *name : routerServiceAccounts) {
        if (const passwd *account = ::getpwnam(name); account && account->pw_uid == owner)
            return true;
    }
    return false;
}

RCListeningSocketOwner::Holder RCListeningSocketOwner::holderOf(quint16 port) const
{
    Holder holder;
    if (!looks())
        return holder;
    QList<uint> owners;
    bool readAny = false;
    for (const QString &name : {QStringLiteral("/net/tcp"), QStringLiteral("/net/tcp6")}) {
        QFile file(m_procRoot + name);
        if (!file.open(QIODevice::ReadOnly))
            continue; // no IPv6 on this computer, say
        readAny = true;
        // The kernel writes these tables as it is read, in pieces: readAll, not size().
        owners << listenerOwners(file.readAll(), port);
    }
    if (!readAny || owners.isEmpty())
        return holder;
    holder.kind = Holder::Kind::ThisUserOrSystem;
    for (const uint owner : owners) {
        if (!isTrustedOwner(owner, m_userId)) {
            holder.kind = Holder::Kind::AnotherUser;
            holder.userId = owner;
            break;
        }
    }
    return holder;
}
