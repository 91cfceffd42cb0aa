// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCI2PControl.h"
#include "platform/RCMemoryCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCPropertyList.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCJsonRpcTestServer.h"
#include "RCLogCapture.h"
#include "RCTestHome.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using Response = RCJsonRpcTestServer::Response;

// First-run discovery of the Java router's built-in endpoint, against a plain-HTTP JSON-RPC server on the
// fixed 127.0.0.1:7657 with nothing on 7650. The fixed ports need a network of their own: run by
// with-netns.sh, inside a private network namespace with only loopback.
namespace {

struct Fixture
{
    RCTestHome home;
    RCPreferences preferences;
    RCMemoryCredentialStore credentials;
    RCNotificationCenter center;
    QString filePath = home.path() + QStringLiteral("/KnownRouterSettings.plist");
    std::unique_ptr<RCRouterConnectionSettingsDatabase> database;
    std::unique_ptr<RCRouterManager> manager;
    QObject observer;
    int didSet = 0;

    Fixture() { restart(); }

    // A new run of the application on the same files.
    void restart()
    {
        manager.reset();
        database = std::make_unique<RCRouterConnectionSettingsDatabase>(filePath, &credentials);
        database->readSettings();
        manager = std::make_unique<RCRouterManager>(preferences, *database, &credentials, nullptr, &center);
        center.removeObserver(&observer, RCManagerDidSetRouterNotification);
        center.addObserver(&observer, RCManagerDidSetRouterNotification, [this](QObject *) { ++didSet; });
    }

    QVariantMap fileEntries() const
    {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return RCPropertyList::fromXml(file.readAll())
            .value_or(QVariant())
            .toMap()
            .value(QStringLiteral("KnownRouters"))
            .toMap();
    }
};

Response authenticated()
{
    return Response::result(QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Token"), QStringLiteral("tok")}});
}

// The built-in endpoint answering as the Java router does: a token for "Authenticate", the echo for "Echo".
RCJsonRpcTestServer::Handler javaRouter()
{
    return [](const RCJsonRpcTestServer::Request &request) {
        if (request.rpcMethod() == QLatin1String("Echo"))
            return Response::result(QJsonObject{{QStringLiteral("Result"), QStringLiteral("fnord")}});
        if (request.rpcMethod() == QLatin1String("Authenticate"))
            return authenticated();
        return Response::result(QJsonObject());
    };
}

} // namespace

class TestEndpointDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Nothing may listen on 7650 here; outside a private namespace that cannot be promised.
        QTcpServer control;
        if (!control.listen(QHostAddress::LocalHost, 7650))
            QSKIP("127.0.0.1:7650 is taken: run this test through with-netns.sh");
    }

    void adoptsTheBuiltInEndpointAndKeepsIt()
    {
        RCJsonRpcTestServer builtIn(RCJsonRpcTestServer::PlainHttp(), nullptr, RCI2PControl::builtInEndpointPort);
        builtIn.setHandler(javaRouter());
        Fixture f;
        RCLogCapture log;

        f.manager->startDefaultRouter();
        QPointer<RCRouter> router = f.manager->activeRouter();
        QVERIFY(router);
        QVERIFY(router->isEndpointDiscoveryEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(router && router->isActive(), 20000);

        // The same session moved; the preferences follow it without starting another.
        QCOMPARE(f.manager->activeRouter(), router.data());
        QCOMPARE(f.didSet, 1);
        QCOMPARE(router->connectionSettings().port(), quint64(7657));
        QCOMPARE(router->connectionSettings().endpointForm(), RCRouterEndpointForm::HttpJsonRpc);
        QVERIFY(!router->connectionSettings().certificateFingerprint());
        QCOMPARE(f.preferences.routerHost(), QStringLiteral("127.0.0.1"));
        QCOMPARE(f.preferences.routerPort(), quint64(7657));
        QCOMPARE(f.preferences.routerEndpointForm(), RCRouterEndpointForm::HttpJsonRpc);
        QVERIFY(!router->isEndpointDiscoveryEnabled());

        QCOMPARE(builtIn.requests().first().path, QByteArray("/jsonrpc/"));
        QCOMPARE(builtIn.requests().first().rpcMethod(), QStringLiteral("Authenticate"));
        QCOMPARE(builtIn.requests().first().params().value(QLatin1String("Password")),
                 QJsonValue(RCRouter::defaultPassword));
        const QString identifier = *router->connectionSettings().identifier();
        const QVariantMap entry = f.fileEntries().value(identifier).toMap();
        QCOMPARE(entry.value(QStringLiteral("Port")).toULongLong(), quint64(7657));
        QCOMPARE(entry.value(QStringLiteral("EndpointForm")), QVariant(QStringLiteral("HTTPJsonRPC")));
        QVERIFY(!entry.contains(QStringLiteral("CertificateSHA256")));

        bool logged = false;
        for (const auto &line : log.lines())
            logged = logged || (line.type == QtInfoMsg && line.message.contains(QStringLiteral("built-in endpoint")) &&
                                line.message.contains(QStringLiteral("http://127.0.0.1:7657/jsonrpc/")));
        QVERIFY(logged);

        // The next start goes straight there and validates the token; no discovery any more.
        QTRY_COMPARE(f.credentials.password(QStringLiteral("org.quillmere.Quillmere"), identifier),
                     std::optional(QStringLiteral("tok")));
        builtIn.clearRequests();
        f.restart();
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter()); // once the keyring gave the token
        router = f.manager->activeRouter();
        QVERIFY(!router->isEndpointDiscoveryEnabled());
        QCOMPARE(router->connectionSettings().identifier(), std::optional(identifier));
        QTRY_VERIFY_WITH_TIMEOUT(router && router->isActive(), 20000);
        QCOMPARE(builtIn.requests().size() >= 1, true);
        QCOMPARE(builtIn.requests().first().rpcMethod(), QStringLiteral("Echo"));
    }

    void builtInEndpointRefusingThePasswordIsAdoptedToo()
    {
        RCJsonRpcTestServer builtIn(RCJsonRpcTestServer::PlainHttp(), nullptr, RCI2PControl::builtInEndpointPort);
        builtIn.setHandler([](const auto &) { return Response::error(-32004, QStringLiteral("Invalid password")); });
        Fixture f;
        f.manager->startDefaultRouter();
        QPointer<RCRouter> router = f.manager->activeRouter();
        QTRY_VERIFY_WITH_TIMEOUT(router && router->lastError(), 20000);
        // The router is there: the session stays with it and tells why it cannot log in.
        QCOMPARE(router->lastError()->code(), qint64(-32004));
        QCOMPARE(router->connectionSettings().port(), quint64(7657));
        QCOMPARE(f.preferences.routerPort(), quint64(7657));
        QCOMPARE(f.preferences.routerEndpointForm(), RCRouterEndpointForm::HttpJsonRpc);
        QCOMPARE(f.manager->activeRouter(), router.data());
    }

    void nothingAtEitherEndpointKeepsTheConfiguredError()
    {
        Fixture f;
        f.manager->startDefaultRouter();
        QPointer<RCRouter> router = f.manager->activeRouter();
        QTRY_VERIFY_WITH_TIMEOUT(router && router->lastError(), 20000);
        QCOMPARE(router->lastError()->code(), qint64(-1004));
        QCOMPARE(router->connectionSettings().port(), quint64(7650));
        QVERIFY(router->isEndpointDiscoveryEnabled()); // tried again at the next retry
        QVERIFY(!f.preferences.hasStoredValue(RCPreferences::routerPortKey));
    }

    void noDiscoveryAwayFromTheUntouchedDefault_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<quint64>("port");
        QTest::addColumn<bool>("known");
        QTest::newRow("other port") << QStringLiteral("127.0.0.1") << quint64(7651) << false;
        QTest::newRow("localhost") << QStringLiteral("localhost") << quint64(7650) << false;
        QTest::newRow("defaults that answered before") << QStringLiteral("127.0.0.1") << quint64(7650) << true;
    }

    void noDiscoveryAwayFromTheUntouchedDefault()
    {
        QFETCH(QString, host);
        QFETCH(quint64, port);
        QFETCH(bool, known);
        RCJsonRpcTestServer builtIn(RCJsonRpcTestServer::PlainHttp(), nullptr, RCI2PControl::builtInEndpointPort);
        builtIn.setHandler(javaRouter());
        Fixture f;
        if (known) {
            RCRouterConnectionSettings settings;
            settings.setIdentifier(QStringLiteral("KNOWN"));
            settings.setHost(host);
            settings.setPort(port);
            f.database->rememberRouterSettings(settings);
        }
        f.preferences.setRouterHost(host);
        f.preferences.setRouterPort(port);
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter());
        QPointer<RCRouter> router = f.manager->activeRouter();
        QVERIFY(!router->isEndpointDiscoveryEnabled());
        QSignalSpy failures(router.data(), &RCRouter::authenticationDidFail);
        router->setAuthRetryInterval(std::chrono::milliseconds(100));
        // Three failed attempts, each of which would have tried the built-in endpoint first.
        QTRY_VERIFY_WITH_TIMEOUT(router && failures.size() >= 3, 20000);
        QCOMPARE(router->lastError()->code(), qint64(-1004));
        QCOMPARE(builtIn.requests().size(), 0);
        QCOMPARE(builtIn.connectionCount(), 0);
        QCOMPARE(f.preferences.routerPort(), port);
    }
};

QTEST_GUILESS_MAIN(TestEndpointDiscovery)
#include "TestEndpointDiscovery.moc"
