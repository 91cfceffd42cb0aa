// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCScriptedRouterCommand.h"

#include "RCRouterTestFixture.h"

#include <QTest>

using Command = RCScriptedRouterCommand::Command;
using Outcome = RCScriptedRouterCommand::Outcome;
using Script = RCScriptedTransport::Script;

// Checks what becomes of a restart or shutdown handed to a session: the outcome returned to the
// caller, and the requests that really reached the scripted network, which routerCommandsSent
// picks out of all those recorded. It also checks that outcomes survive being turned into tokens
// and back. The two metatype declarations let the enums be used as test data columns; they have to
// stand at global scope, before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(RCScriptedRouterCommand::Command)
Q_DECLARE_METATYPE(RCScriptedRouterCommand::Outcome)

namespace {

// The router commands the session sent, by their parameter ("RestartGraceful", "Shutdown", ...).
QStringList routerCommandsSent(const RCRouterTestFixture &f)
{
    QStringList sent;
    for (const auto &request : f.network.requests()) {
        if (request.rpcMethod() != QLatin1String("RouterManager"))
            continue;
        // QJsonObject gives its keys sorted, so two commands in one request would come out in
        // alphabetical order; separate requests keep the order of sending.
        for (const QString &key : request.params().keys()) {
            if (key != QLatin1String("Token"))
                sent << key;
        }
    }
    return sent;
}

} // namespace

// A restart or shutdown from the command line goes to the router once, and only where the menu would send it.
class TestRCScriptedRouterCommand : public QObject
{
    Q_OBJECT

private slots:
    void commandsUnderTheMenusRules_data()
    {
        QTest::addColumn<RCRouterKind>("kind");
        QTest::addColumn<Command>("command");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("restart, Java router") << RCRouterKind::JavaI2P << Command::Restart << Outcome::Sent
                                              << QStringList{QStringLiteral("RestartGraceful")};
        QTest::newRow("restart, i2pd") << RCRouterKind::I2pd << Command::Restart << Outcome::CannotRestart
                                       << QStringList();
        QTest::newRow("shutdown, i2pd") << RCRouterKind::I2pd << Command::Shutdown << Outcome::Sent
                                        << QStringList{QStringLiteral("ShutdownGraceful")};
        QTest::newRow("shutdown at once, Java router") << RCRouterKind::JavaI2P << Command::ShutdownNow << Outcome::Sent
                                                       << QStringList{QStringLiteral("Shutdown")};
    }

    void commandsUnderTheMenusRules()
    {
        QFETCH(RCRouterKind, kind);
        QFETCH(Command, command);
        QFETCH(Outcome, outcome);
        QFETCH(QStringList, sent);
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        // The kind has to be known before the command is given, since it decides the answer: the
        // same Restart is sent to a Java router and refused with CannotRestart for i2pd.
        QVERIFY(f.tellRouterKind(*router, kind));
        QCOMPARE(RCScriptedRouterCommand::perform(router.get(), command), outcome);
        QTRY_COMPARE(routerCommandsSent(f), sent);
        // Asked again while the first is under way: refused, nothing more sent.
        if (outcome == Outcome::Sent) {
            QCOMPARE(RCScriptedRouterCommand::perform(router.get(), command), Outcome::Busy);
            QTest::qWait(100);
            QCOMPARE(routerCommandsSent(f), sent);
        }
    }

    // Nothing to send it to: no session, or one not linked (yet).
    void withoutALinkNothingIsSent()
    {
        QCOMPARE(RCScriptedRouterCommand::perform(nullptr, Command::Shutdown), Outcome::NoLink);
        RCRouterTestFixture f;
        // No request is ever answered, so the session has started but stays without a link. Even
        // ShutdownNow is then refused, and not kept for later.
        f.network.setHandler([](const RCScriptedTransport::Request &) { return Script::hang(); });
        auto router = f.makeRouter(std::nullopt);
        router->start();
        QTest::qWait(100);
        QCOMPARE(RCScriptedRouterCommand::perform(router.get(), Command::ShutdownNow), Outcome::NoLink);
        QCOMPARE(routerCommandsSent(f), QStringList());
    }

    void tokensTravelBothWays()
    {
        for (const Outcome outcome : {Outcome::Sent, Outcome::NoLink, Outcome::Busy, Outcome::CannotRestart})
            QCOMPARE(RCScriptedRouterCommand::outcomeOf(RCScriptedRouterCommand::token(outcome)), outcome);
        // Text that is no token gives an empty optional instead of some default outcome, so a
        // reader can tell a garbled answer from a real one.
        QCOMPARE(RCScriptedRouterCommand::outcomeOf("SENT"), std::nullopt);
        QCOMPARE(RCScriptedRouterCommand::outcomeOf(""), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestRCScriptedRouterCommand)
#include "TestRCScriptedRouterCommand.moc"
