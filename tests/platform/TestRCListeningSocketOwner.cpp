// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCListeningSocketOwner.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>

using Kind = RCListeningSocketOwner::Holder::Kind;
// Lets Kind travel through the test table, whose columns hold their values by Qt metatype. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Kind)

namespace {

// Both ids lie above the system accounts, so only the comparison with the current user tells them
// apart.
constexpr uint thisUser = 1500;
constexpr uint otherUser = 1600;
// In hex this is 1DE9, the form in which the handwritten rows further down spell it.
constexpr quint16 port = 7657;

// An address as the kernel's tables print it: each 32-bit word as a hex number read in this machine's order.
QByteArray tableAddress(const char *text)
{
    const QHostAddress address(QString::fromLatin1(text));
    QByteArray bytes;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        // toIPv4Address() gives a number in host order; turned to big endian, its bytes stand in
        // network order, as those of an IPv6 address already do. The loop below can then treat
        // both alike.
        const quint32 ip = qToBigEndian(address.toIPv4Address());
        bytes = QByteArray(reinterpret_cast<const char *>(&ip), 4);
    } else {
        const Q_IPV6ADDR ip = address.toIPv6Address();
        bytes = QByteArray(reinterpret_cast<const char *>(ip.c), 16);
    }
    QByteArray hex;
    for (qsizetype at = 0; at < bytes.size(); at += 4) {
        quint32 word = 0;
        std::memcpy(&word, bytes.constData() + at, 4);
        hex += QByteArray::number(word, 16).rightJustified(8, '0').toUpper();
    }
    return hex;
}

// One row of a table; state 0A is a listener, 01 an established connection.
QByteArray row(const char *address, quint16 localPort, uint owner, const QByteArray &state = "0A")
{
    // The remote address has to be of the same family, so a colon in the text picks the 32-digit
    // form over the 8-digit one. A listener has no peer and gets port 0; another state gets C350,
    // which is 50000.
    const QByteArray remote =
        tableAddress(QByteArrayView(address).contains(':') ? "::" : "0.0.0.0") + (state == "0A" ? ":0000" : ":C350");
    return "   0: " + tableAddress(address) + ':' + QByteArray::number(localPort, 16).rightJustified(4, '0').toUpper() +
           ' ' + remote + ' ' + state + " 00000000:00000000 00:00000000 00000000 " +
           QByteArray::number(owner).rightJustified(5, ' ') + "        0 31337 1 0000000000000000 100 0 0 10 0\n";
}

// Stands above the rows even in an otherwise empty table, so the reader has to get past it each
// time.
const QByteArray header = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout "
                          "inode\n";

// No value writes no file at all, while an empty value writes a table with just its title line.
// The file is closed on return, so the rows are on disk before a reader opens it.
void writeTable(const QString &path, const std::optional<QByteArray> &rows)
{
    if (!rows)
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(header + *rows);
}

} // namespace

// Who holds a loopback port, read off the kernel's socket tables: the rule that keeps the password from a
// listener of another user.
class TestRCListeningSocketOwner : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the two tables and the holder expected from them. The user id is compared
    // only for AnotherUser, so the 0 in the other rows is a filler.
    void holderOf_data()
    {
        // A table that is absent is a computer without it (no IPv6, say).
        QTest::addColumn<std::optional<QByteArray>>("tcp");
        QTest::addColumn<std::optional<QByteArray>>("tcp6");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<uint>("userId");
        using Rows = std::optional<QByteArray>;
        const Rows none = std::nullopt;
        const Rows empty = QByteArray();
        // Shortens the common case of a single IPv4 row; port and state are given only where a
        // case turns on them.
        const auto v4 = [](const char *address, uint owner, quint16 p = port, const QByteArray &state = "0A") {
            return Rows(row(address, p, owner, state));
        };

        QTest::newRow("this user on 127.0.0.1") << v4("127.0.0.1", thisUser) << empty << Kind::ThisUserOrSystem << 0u;
        QTest::newRow("root") << v4("127.0.0.1", 0) << empty << Kind::ThisUserOrSystem << 0u;
        QTest::newRow("system account") << v4("0.0.0.0", 999) << empty << Kind::ThisUserOrSystem << 0u;
        QTest::newRow("this user on ::1 only, no IPv4 table")
            << none << Rows(row("::1", port, thisUser)) << Kind::ThisUserOrSystem << 0u;

        QTest::newRow("another user on 127.0.0.1")
            << v4("127.0.0.1", otherUser) << empty << Kind::AnotherUser << otherUser;
        // The edge of the rule: 999 above passes as a system account, while 1000 already counts as
        // another user.
        QTest::newRow("first ordinary account") << v4("127.0.0.1", 1000) << empty << Kind::AnotherUser << 1000u;
        QTest::newRow("another user on every address")
            << v4("0.0.0.0", otherUser) << empty << Kind::AnotherUser << otherUser;
        QTest::newRow("another user on another loopback address")
            << v4("127.0.0.2", otherUser) << empty << Kind::AnotherUser << otherUser;
        // A socket on :: can take IPv4 connections as well, so it matters even when the IPv4 table
        // is empty.
        QTest::newRow("another user on every IPv6 address")
            << empty << Rows(row("::", port, otherUser)) << Kind::AnotherUser << otherUser;
        QTest::newRow("another user on ::1")
            << empty << Rows(row("::1", port, otherUser)) << Kind::AnotherUser << otherUser;
        QTest::newRow("another user on ::ffff:127.0.0.1")
            << empty << Rows(row("::ffff:127.0.0.1", port, otherUser)) << Kind::AnotherUser << otherUser;
        // One foreign listener outweighs this user's own, whichever table it stands in.
        QTest::newRow("another user beside this user's listener")
            << Rows(row("127.0.0.1", port, thisUser)) << Rows(row("::", port, otherUser)) << Kind::AnotherUser
            << otherUser;

        // Nothing that a connection to loopback on the port reaches: nothing proves who would answer.
        QTest::newRow("nothing listens") << empty << empty << Kind::Unknown << 0u;
        QTest::newRow("no tables at all") << none << none << Kind::Unknown << 0u;
        QTest::newRow("another user on a network address only")
            << v4("192.168.1.5", otherUser) << Rows(row("fe80::1", port, otherUser)) << Kind::Unknown << 0u;
        QTest::newRow("another user's connection from the port, not a listener")
            << v4("127.0.0.1", otherUser, port, "01") << empty << Kind::Unknown << 0u;
        QTest::newRow("another user on another port")
            << v4("127.0.0.1", otherUser, 7650) << empty << Kind::Unknown << 0u;
        // The second line names the right port and user 1600 but no valid address; if it were
        // accepted, the result would be AnotherUser. The last has an unreadable user id. Only the
        // well-formed row in between may count.
        QTest::newRow("lines that are no rows are passed over")
            << Rows("garbage\n   1: 0100007F 00000000:0000 0A\n   2: XYZ:1DE9 00000000:0000 0A 0:0 0:0 0 1600\n" +
                    row("127.0.0.1", port, thisUser) + "   3: 0100007F:1DE9 00000000:0000 0A 0:0 0:0 0 notanumber\n")
            << empty << Kind::ThisUserOrSystem << 0u;
    }

    void holderOf()
    {
        QFETCH(std::optional<QByteArray>, tcp);
        QFETCH(std::optional<QByteArray>, tcp6);
        QFETCH(Kind, kind);
        QFETCH(uint, userId);
        QTemporaryDir proc;
        QVERIFY(QDir(proc.path()).mkpath(QStringLiteral("net")));
        writeTable(proc.path() + QStringLiteral("/net/tcp"), tcp);
        writeTable(proc.path() + QStringLiteral("/net/tcp6"), tcp6);

        // The user id is passed in, so the result does not depend on the account that runs the
        // tests.
        const RCListeningSocketOwner owner(proc.path(), thisUser);
        // Having a folder to look in is enough; this holds even for the rows where neither table
        // exists.
        QVERIFY(owner.looks());
        const RCListeningSocketOwner::Holder holder = owner.holderOf(port);
        QCOMPARE(holder.kind, kind);
        if (kind == Kind::AnotherUser)
            QCOMPARE(holder.userId, userId);
    }

    void noFolderLooksNowhere()
    {
        // The test suite's "no look" setting reaches the default folder; a holder is then never proven.
        QVERIFY(qEnvironmentVariableIsSet("QUILLMERE_PROC_DIR"));
        // The variable belongs to the whole process. It is put back right after the constructor
        // has run and before the checks, as a failing check returns at once and would leave it
        // changed for later tests.
        const QByteArray saved = qgetenv("QUILLMERE_PROC_DIR");
        qputenv("QUILLMERE_PROC_DIR", "");
        const RCListeningSocketOwner owner;
        qputenv("QUILLMERE_PROC_DIR", saved);
        QVERIFY(!owner.looks());
        QCOMPARE(owner.holderOf(port).kind, Kind::Unknown);
    }

    void realListenerOfThisProcess()
    {
        // The kernel's own tables, for a listener this test opens.
        QTcpServer server;
        // No port is given, so the system picks a free one and serverPort() tells which.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // /proc/self is a link to this process's folder, so `..` leads back to /proc, and the
        // tables are read from there.
        const RCListeningSocketOwner owner(QStringLiteral("/proc/self/.."), RCListeningSocketOwner::currentUserId());
        QCOMPARE(owner.holderOf(server.serverPort()).kind, Kind::ThisUserOrSystem);
        // Another account as "this user": the listener is the test's, an ordinary user's unless run as root.
        const uint me = RCListeningSocketOwner::currentUserId();
        // With a real id of 1000 the reader takes 1001 for its own user and has to report the
        // listener as another's. Below 1000 the system account rule applies first.
        const RCListeningSocketOwner asOther(QStringLiteral("/proc/self/.."), me + 1);
        QCOMPARE(asOther.holderOf(server.serverPort()).kind, me < 1000 ? Kind::ThisUserOrSystem : Kind::AnotherUser);
        server.close();
        QCOMPARE(owner.holderOf(server.serverPort()).kind, Kind::Unknown);
    }
};

QTEST_GUILESS_MAIN(TestRCListeningSocketOwner)
#include "TestRCListeningSocketOwner.moc"
