// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCRouter.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCJsonRpcTestServer.h"
#include "RCRouterTestFixture.h"
#include "RCTestHome.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// A manager on temporary files, an in-memory keyring and a scripted router.
struct ManagerFixture : RCRouterTestFixture
{
    // Members are built in this order and destroyed in reverse: the database needs the path of
    // home, and the manager has to go before the preferences and the database it was given.
    RCTestHome home;
    RCPreferences preferences;
    RCRouterConnectionSettingsDatabase database{home.path() + QStringLiteral("/KnownRouterSettings.plist"),
                                                &credentials};
    // Held by pointer because it is built in the constructor's body, after the database has read
    // its settings.
    std::unique_ptr<RCRouterManager> manager;
    int didSet = 0;

    ManagerFixture()
    {
        database.readSettings();
        manager = std::make_unique<RCRouterManager>(preferences, database, &credentials, &network, &center);
        // Some tests run a second manager on the same center; comparing the sender keeps its posts
        // out of the count.
        center.addObserver(&observer, RCManagerDidSetRouterNotification, [this](QObject *sender) {
            if (sender == manager.get())
                ++didSet;
        });
    }
};

} // namespace

// Tests how the manager picks, starts and replaces the session for the router named in the
// preferences, and what it stores about it. Most tests use the fixture's manager and scripted
// network; two build a manager of their own over a stored router, as a next run of the program
// would. Starting a session and posting the notification happen within the call, so these are
// checked at once, while sign-in, keyring and release of an old session need the event loop and
// are awaited.
class TestRCRouterManager : public QObject
{
    Q_OBJECT

private slots:
    void firstStartAuthenticatesAndIsRememberedForTheNext()
    {
        ManagerFixture f;
        f.manager->startDefaultRouter();
        QCOMPARE(f.didSet, 1);
        RCRouter *router = f.manager->activeRouter();
        QVERIFY(router);
        const QString identifier = router->connectionSettings().identifier().value_or(QString());
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(identifier)
                    .hasMatch());
        QCOMPARE(router->connectionSettings().host(), std::optional(QStringLiteral("127.0.0.1")));
        QCOMPARE(router->connectionSettings().port(), quint64(7650));
        QVERIFY(f.database.knownRouters().isEmpty()); // stored only once it authenticates
        QTRY_VERIFY(router->isActive());
        QCOMPARE(f.network.count(QStringLiteral("Authenticate")), 1);
        QVERIFY(f.database.knownRouters().contains(identifier));
        // The token goes to the keyring on its own time, after the settings are already in the
        // database, hence the wait.
        QTRY_COMPARE(f.credentials.password(QStringLiteral("org.quillmere.Quillmere"), identifier),
                     std::optional(QStringLiteral("new-token")));
        QVERIFY(QFile::exists(f.database.filePath()));

        // The second start finds the stored router: same identifier, and its token is validated
        // with "Echo". The requests were not cleared, so an "Authenticate" count of 1 means no new
        // sign-in.
        f.manager->startDefaultRouter();
        QCOMPARE(f.didSet, 2);
        QCOMPARE(f.manager->activeRouter()->connectionSettings().identifier(), std::optional(identifier));
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        QCOMPARE(f.network.count(QStringLiteral("Authenticate")), 1);
        QCOMPARE(f.network.count(QStringLiteral("Echo")), 1);
    }

    void reauthenticationSendsThePasswordDespiteAStoredToken()
    {
        ManagerFixture f;
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        const auto identifier = f.manager->activeRouter()->connectionSettings().identifier();
        // A QPointer turns null when the old session is deleted, so a new session at the same
        // address could not be mistaken for it.
        QPointer<RCRouter> old = f.manager->activeRouter();
        const int didSet = f.didSet;
        f.network.clearRequests();

        f.manager->reauthenticateDefaultRouter();
        QCOMPARE(f.didSet, didSet + 1);
        QVERIFY(f.manager->activeRouter() != old);
        QCOMPARE(f.manager->activeRouter()->connectionSettings().identifier(), identifier); // the same router
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        // value(0) gives an empty string if nothing was sent, so the test fails cleanly where
        // at(0) would assert.
        QCOMPARE(f.network.rpcMethods().value(0), QStringLiteral("Authenticate"));
        QCOMPARE(f.network.count(QStringLiteral("Echo")), 0);

        // The token it got is kept, so a plain restart validates it again.
        f.network.clearRequests();
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        QCOMPARE(f.network.rpcMethods().value(0), QStringLiteral("Echo"));
    }

    void unknownRouterStartedTwiceGetsTwoIdentifiers()
    {
        ManagerFixture f;
        // Without an answer the session does not authenticate, so its settings are not stored and
        // the second start has no identifier to reuse.
        f.network.setHandler([](const auto &) { return RCScriptedTransport::Script::hang(); });
        f.manager->startDefaultRouter();
        const auto first = f.manager->activeRouter()->connectionSettings().identifier();
        f.manager->startDefaultRouter();
        QVERIFY(first != f.manager->activeRouter()->connectionSettings().identifier());
    }

    void portChangeReplacesTheSessionOnce()
    {
        ManagerFixture f;
        f.manager->startDefaultRouter();
        QPointer<RCRouter> old = f.manager->activeRouter();
        QTRY_VERIFY(old->isActive());
        const int routerInfoPosts = f.notifications(RCRouterDidUpdateRouterInfoNotification);
        const int didSet = f.didSet;

        // Setting the port is enough: the manager follows the preferences and has replaced the
        // session before the call returns.
        f.preferences.setRouterPort(7651);
        QCOMPARE(f.didSet, didSet + 1);
        QVERIFY(f.manager->activeRouter() != old);
        QCOMPARE(f.manager->activeRouter()->connectionSettings().port(), quint64(7651));
        QVERIFY(f.notifications(RCRouterDidUpdateRouterInfoNotification) > routerInfoPosts); // the old one stopped
        QTRY_VERIFY(!old);                                                                   // and is released

        f.preferences.setRouterPort(7651); // the same port again: nothing restarts
        QCOMPARE(f.didSet, didSet + 1);
    }

    void stopWithoutSessionStillPosts()
    {
        ManagerFixture f;
        f.manager->stopActiveRouter();
        QCOMPARE(f.didSet, 1);
        QVERIFY(!f.manager->activeRouter());
    }

    void waitsForKnownTokensBeforeTheFirstStart()
    {
        ManagerFixture f;
        RCRouterConnectionSettings known;
        known.setIdentifier(QStringLiteral("KNOWN"));
        known.setHost(QStringLiteral("127.0.0.1"));
        known.setPort(7650);
        known.setAuthToken(QStringLiteral("kept"));
        f.database.rememberRouterSettings(known);
        QVERIFY(f.database.writeSettings());
        // The second database below reads the token back from the keyring, so it must have arrived
        // there first.
        QTRY_VERIFY(f.credentials.password(QStringLiteral("org.quillmere.Quillmere"), QStringLiteral("KNOWN")));

        // A fresh database on the same file stands for the next run: it knows the router at once,
        // its token only when the keyring answers.
        RCRouterConnectionSettingsDatabase database(f.database.filePath(), &f.credentials);
        database.readSettings();
        RCRouterManager manager(f.preferences, database, &f.credentials, &f.network, &f.center);
        manager.startDefaultRouter();
        QVERIFY(!manager.activeRouter()); // the keyring has not answered yet
        QTRY_VERIFY(manager.activeRouter());
        QCOMPARE(manager.activeRouter()->connectionSettings().authToken(), std::optional(QStringLiteral("kept")));
        QTRY_VERIFY(manager.activeRouter()->isActive());
        // The kept token was validated, so the password was not needed.
        QCOMPARE(f.network.count(QStringLiteral("Authenticate")), 0);
    }

    // A known router whose pin the user forgot: the session validates its token with "Echo" and never
    // authenticates, and the certificate it pinned on the way is in the file at once.
    void pinTakenOnTheEchoPathIsStored()
    {
        ManagerFixture f;
        // A real server is used because the pin comes from the certificate of a real connection.
        RCJsonRpcTestServer server;
        server.setHandler([](const RCJsonRpcTestServer::Request &request) {
            if (request.rpcMethod() == QLatin1String("Echo"))
                return RCJsonRpcTestServer::Response::result(
                    QJsonObject{{QStringLiteral("Result"), QStringLiteral("fnord")}});
            return RCJsonRpcTestServer::Response::result(QJsonObject());
        });
        // No fingerprint is set here: that is the forgotten pin.
        RCRouterConnectionSettings known;
        known.setIdentifier(QStringLiteral("FORGOTTEN"));
        known.setHost(QStringLiteral("127.0.0.1"));
        known.setPort(server.port());
        known.setAuthToken(QStringLiteral("kept"));
        f.database.rememberRouterSettings(known);
        QVERIFY(f.database.writeSettings());
        // The server's port is known only at run time, so the preferences have to follow it to
        // match the stored record.
        f.preferences.setRouterPort(server.port());

        // The null pointer takes the place of the scripted network, so requests go out to the test
        // server.
        RCRouterManager manager(f.preferences, f.database, &f.credentials, nullptr, &f.center);
        manager.startDefaultRouter();
        QTRY_VERIFY(manager.activeRouter());
        QTRY_VERIFY_WITH_TIMEOUT(manager.activeRouter()->isActive(), 10000);
        // Polling may already have begun once Active; what matters is that nothing authenticated.
        QVERIFY(!server.requests().isEmpty());
        QCOMPARE(server.requests().first().rpcMethod(), QStringLiteral("Echo"));
        for (const auto &request : server.requests())
            QVERIFY(request.rpcMethod() != QLatin1String("Authenticate"));

        // Reads the file alone, with no keyring. The test did not write the settings again after
        // the session started, so a fingerprint found here was saved by the manager.
        RCRouterConnectionSettingsDatabase nextRun(f.database.filePath(), nullptr);
        nextRun.readSettings();
        const auto stored = nextRun.routerSettingsForHost(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(stored);
        QCOMPARE(stored->certificateFingerprint(), std::optional(server.fingerprint()));
    }
};

QTEST_GUILESS_MAIN(TestRCRouterManager)
#include "TestRCRouterManager.moc"
