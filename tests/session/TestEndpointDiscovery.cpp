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
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

using Response = RCJsonRpcTestServer::Response;

// First-run discovery of the Java router's built-in endpoint, against a plain-HTTP JSON-RPC server on the
// fixed 127.0.0.1:7657 with nothing on 7650. The fixed ports need a network of their own: run by
// with-netns.sh, inside a private network namespace with only loopback.
namespace {

// Runs real RCRouterManager sessions and checks which endpoint each ends on, what was sent to port
// 7657 and what was stored. Where a test needs a listener there, it is up before
// startDefaultRouter() is called; the test then polls the active router until it is active or has
// failed, and reads preferences, settings file, credentials and log. The listener is a server
// inside this process or a script run under another uid, because the outcome depends on who holds
// the socket. All tests share the process folder set in initTestCase(), so one that changes that
// variable must put it back.
struct Fixture
{
    // Declared first because the initialiser of filePath calls home.path(), and members are
    // initialised in the order of their declaration.
    RCTestHome home;
    RCPreferences preferences;
    RCMemoryCredentialStore credentials;
    RCNotificationCenter center;
    QString filePath = home.path() + QStringLiteral("/KnownRouterSettings.plist");
    std::unique_ptr<RCRouterConnectionSettingsDatabase> database;
    // Declared after the preferences, credentials, center and database it is given, so it is
    // destroyed before them.
    std::unique_ptr<RCRouterManager> manager;
    QObject observer;
    // Counts the notifications since the Fixture was built; restart() does not set it back to 0.
    int didSet = 0;

    Fixture() { restart(); }

    // A new run of the application on the same files.
    void restart()
    {
        // The old manager was given a reference to the old database, so it has to go before the
        // next line replaces that database. Preferences, credentials and center stay as they are,
        // which is what the new run finds from the one before.
        manager.reset();
        database = std::make_unique<RCRouterConnectionSettingsDatabase>(filePath, &credentials);
        database->readSettings();
        manager = std::make_unique<RCRouterManager>(preferences, *database, &credentials, nullptr, &center);
        // The observer outlives a restart. Without this removal a second registration would count
        // each notification twice; in the constructor's call there is nothing to remove yet.
        center.removeObserver(&observer, RCManagerDidSetRouterNotification);
        center.addObserver(&observer, RCManagerDidSetRouterNotification, [this](QObject *) { ++didSet; });
    }

    // Reads the file itself and not the database object, so a test sees what really reached the
    // disk. A file that cannot be opened or parsed, or that lacks "KnownRouters", gives an empty
    // map; a caller then fails on a comparison, such as port 0 against 7657.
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

// The token "tok" is the value that adoptsTheBuiltInEndpointAndKeepsIt() later looks for in the
// credential store.
Response authenticated()
{
    return Response::result(QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Token"), QStringLiteral("tok")}});
}

// The built-in endpoint answering as the Java router does: a token for "Authenticate", the echo for "Echo".
RCJsonRpcTestServer::Handler javaRouter()
{
    // Any other method gets an empty result and not an error, so a call made after the sign-in
    // does not fail.
    return [](const RCJsonRpcTestServer::Request &request) {
        if (request.rpcMethod() == QLatin1String("Echo"))
            return Response::result(QJsonObject{{QStringLiteral("Result"), QStringLiteral("fnord")}});
        if (request.rpcMethod() == QLatin1String("Authenticate"))
            return authenticated();
        return Response::result(QJsonObject());
    };
}

// A router's built-in endpoint in a process of its own, to be run as another account: it prints each
// request body it receives as one line, answers "Authenticate" with a token and anything else with the
// JSON-RPC error a router gives a call without a token.
const char *const listenerScript = R"(
import json, socket
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", 7657))
server.listen(8)
print("ready", flush=True)
while True:
    connection, _ = server.accept()
    data = b""
    while b"\r\n\r\n" not in data:
        piece = connection.recv(65536)
        if not piece:
            break
        data += piece
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    while len(body) < length:
        piece = connection.recv(65536)
        if not piece:
            break
        body += piece
    print(body.decode(errors="replace").replace("\n", " "), flush=True)
    try:
        request = json.loads(body)
    except ValueError:
        request = {}
    if request.get("method") == "Authenticate":
        answer = {"jsonrpc": "2.0", "id": request.get("id"), "result": {"API": 1, "Token": "tok"}}
    else:
        answer = {"jsonrpc": "2.0", "id": request.get("id"), "error": {"code": -32003, "message": "No token"}}
    payload = json.dumps(answer).encode()
    connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                       b"Content-Length: %d\r\n\r\n" % len(payload) + payload)
    connection.close()
)";

} // namespace

// The slots run one after another, and they have to: those with a listener bind the same fixed
// port, 7657. A listener is therefore local to its test, which frees the port at its end, and is
// declared before the Fixture so that it outlives the sessions talking to it.
class TestEndpointDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Nothing may listen on 7650 here; outside a private namespace that cannot be promised.
        QTcpServer control;
        // The port is held only for this check: `control` closes when the function returns, so
        // later connections to 7650 find nobody. A skip here skips every test of the class.
        if (!control.listen(QHostAddress::LocalHost, 7650))
            QSKIP("127.0.0.1:7650 is taken: run this test through with-netns.sh");
        // Who holds 7657 is read off this namespace's socket tables; a folder with only those, and no
        // processes, keeps the look for a running router away from the routers of other tests.
        QVERIFY(m_proc.isValid());
        // A link and not a copy, so the tables are read as they are at that moment, with the
        // listeners a test has opened since.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/net"), m_proc.path() + QStringLiteral("/net")));
        qputenv("QUILLMERE_PROC_DIR", QFile::encodeName(m_proc.path()));
    }

    // Two runs on the same files: the first finds the endpoint and moves to it, the second must
    // start from what the first one stored.
    void adoptsTheBuiltInEndpointAndKeepsIt()
    {
        RCJsonRpcTestServer builtIn(RCJsonRpcTestServer::PlainHttp(), nullptr, RCI2PControl::builtInEndpointPort);
        builtIn.setHandler(javaRouter());
        Fixture f;
        RCLogCapture log;

        f.manager->startDefaultRouter();
        // QPointer becomes null if the router is deleted while a QTRY macro runs the event loop,
        // which is why the polled conditions test `router` before using it.
        QPointer<RCRouter> router = f.manager->activeRouter();
        QVERIFY(router);
        QVERIFY(router->isEndpointDiscoveryEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(router && router->isActive(), 20000);

        // The same session moved; the preferences follow it without starting another.
        QCOMPARE(f.manager->activeRouter(), router.data());
        // One notification for the start and none for the move to 7657.
        QCOMPARE(f.didSet, 1);
        QCOMPARE(router->connectionSettings().port(), quint64(7657));
        QCOMPARE(router->connectionSettings().endpointForm(), RCRouterEndpointForm::HttpJsonRpc);
        // Plain HTTP presents no certificate, so there is no fingerprint to keep, neither here nor
        // in the file entry checked below.
        QVERIFY(!router->connectionSettings().certificateFingerprint());
        QCOMPARE(f.preferences.routerHost(), QStringLiteral("127.0.0.1"));
        QCOMPARE(f.preferences.routerPort(), quint64(7657));
        QCOMPARE(f.preferences.routerEndpointForm(), RCRouterEndpointForm::HttpJsonRpc);
        // Adopting an endpoint ends discovery for this session.
        QVERIFY(!router->isEndpointDiscoveryEnabled());

        // Asked first with what carries no secret; the password only once the endpoint was adopted.
        QVERIFY(builtIn.requests().size() >= 2);
        // Request 0 is the probe and request 1 the sign-in; the size check above keeps both
        // indexes in range.
        const auto &probe = builtIn.requests().at(0);
        QCOMPARE(probe.path, QByteArray("/jsonrpc/"));
        QCOMPARE(probe.rpcMethod(), QStringLiteral("Echo"));
        QVERIFY(!probe.params().contains(QLatin1String("Password")));
        QVERIFY(!probe.params().contains(QLatin1String("Token")));
        QCOMPARE(builtIn.requests().at(1).rpcMethod(), QStringLiteral("Authenticate"));
        // The Fixture's credential store starts without a password, so the session signs in with
        // the default one.
        QCOMPARE(builtIn.requests().at(1).params().value(QLatin1String("Password")),
                 QJsonValue(RCRouter::defaultPassword));
        // The identifier must be set by now, as the optional is dereferenced. It is the key of the
        // entry in the file and also the account under which the token is stored.
        const QString identifier = *router->connectionSettings().identifier();
        const QVariantMap entry = f.fileEntries().value(identifier).toMap();
        QCOMPARE(entry.value(QStringLiteral("Port")).toULongLong(), quint64(7657));
        // The file holds the endpoint form as text, not as the number of the enum value.
        QCOMPARE(entry.value(QStringLiteral("EndpointForm")), QVariant(QStringLiteral("HTTPJsonRPC")));
        QVERIFY(!entry.contains(QStringLiteral("CertificateSHA256")));

        bool logged = false;
        // One informational line with both the phrase and the address is enough; the words around
        // them may change.
        for (const auto &line : log.lines())
            logged = logged || (line.type == QtInfoMsg && line.message.contains(QStringLiteral("built-in endpoint")) &&
                                line.message.contains(QStringLiteral("http://127.0.0.1:7657/jsonrpc/")));
        QVERIFY(logged);

        // The next start goes straight there and validates the token; no discovery any more.
        QTRY_COMPARE(f.credentials.password(QStringLiteral("org.quillmere.Quillmere"), identifier),
                     std::optional(QStringLiteral("tok")));
        // Emptied so that first() below is the first request of the second run.
        builtIn.clearRequests();
        f.restart();
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter()); // once the keyring gave the token
        router = f.manager->activeRouter();
        QVERIFY(!router->isEndpointDiscoveryEnabled());
        // The same identifier shows that the stored entry was found again and no new one was made
        // for the same router.
        QCOMPARE(router->connectionSettings().identifier(), std::optional(identifier));
        QTRY_VERIFY_WITH_TIMEOUT(router && router->isActive(), 20000);
        QCOMPARE(builtIn.requests().size() >= 1, true);
        // "Authenticate" as the first request would mean that the stored token had not been tried.
        QCOMPARE(builtIn.requests().first().rpcMethod(), QStringLiteral("Echo"));
    }

    // Every request is answered with the error, the probe's "Echo" included. A JSON-RPC error is
    // thus enough to recognise a router; the probe does not need a successful echo.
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
        // The refusal neither ends nor replaces the session.
        QCOMPARE(f.manager->activeRouter(), router.data());
    }

    // A listener of another account on 7657: only the system's is a router to send the password to.
    void listenerOfAnotherAccount_data()
    {
        QTest::addColumn<uint>("account");
        QTest::addColumn<bool>("adopted");
        // The test itself runs as uid 0 when these rows are not skipped, so both listeners belong
        // to someone else. Uid 4321 has to be turned away, while 998 counts as a system account.
        QTest::newRow("another user") << 4321u << false;
        QTest::newRow("system account") << 998u << true;
    }

    void listenerOfAnotherAccount()
    {
        QFETCH(uint, account);
        QFETCH(bool, adopted);
        QProcess listener;
        startListener(listener, account);
        // A QSKIP or a failed check inside startListener() returns only from that function. A
        // failure shows in currentTestFailed(), a skip only in the process not running; without
        // this test the rest would go on with no listener.
        if (QTest::currentTestFailed() || listener.state() != QProcess::Running)
            return;

        // A text of its own, unlike the default password, that can be searched for in the output.
        // It has no character that JSON escapes, so it would appear there unchanged.
        const QString secret = QStringLiteral("correct horse battery staple");
        Fixture f;
        f.credentials.setPassword(QStringLiteral("org.quillmere.Quillmere"), RCRouter::passwordAccount, secret);
        RCLogCapture log;
        f.manager->startDefaultRouter();
        QPointer<RCRouter> router = f.manager->activeRouter();
        QVERIFY(router);
        // Shortened so that several failed rounds fit into the 20 seconds allowed below.
        router->setAuthRetryInterval(std::chrono::milliseconds(100));
        QSignalSpy failures(router.data(), &RCRouter::authenticationDidFail);

        QByteArray received;
        // Reading empties the process's buffer, so the bytes are collected in `received` and split
        // afresh on each call. With nothing received the list still has one empty element, so only
        // a size of 2 or more proves that requests came. The "ready" line was already taken by
        // startListener(), which makes the first element the first request.
        const auto receivedLines = [&] {
            received += listener.readAllStandardOutput();
            return received.trimmed().split('\n');
        };
        if (adopted) {
            QTRY_VERIFY_WITH_TIMEOUT(router && router->isActive(), 20000);
            QCOMPARE(router->connectionSettings().port(), quint64(7657));
            QCOMPARE(f.preferences.routerPort(), quint64(7657));
            QTRY_VERIFY(receivedLines().size() >= 2); // the probe and the sign-in
            // This also shows that the search finds the password when it is sent, which gives
            // weight to the opposite check in the other branch.
            QVERIFY(received.contains(secret.toUtf8()));
        } else {
            // Several rounds of the retry, each of which probes the listener again.
            QTRY_VERIFY_WITH_TIMEOUT(router && failures.size() >= 3, 20000);
            // The error and the port are those of the configured endpoint, where nothing listens;
            // the refused listener on 7657 leaves no trace in either.
            QCOMPARE(router->lastError()->code(), qint64(-1004));
            QCOMPARE(router->connectionSettings().port(), quint64(7650));
            // Asks whether a value was stored at all, since routerPort() alone would not tell a
            // stored port from a default.
            QVERIFY(!f.preferences.hasStoredValue(RCPreferences::routerPortKey));
            QVERIFY(router->isEndpointDiscoveryEnabled());
            QVERIFY(!router->isActive());
            QTRY_VERIFY(receivedLines().size() >= 2);
            QVERIFY2(!received.contains(secret.toUtf8()), received.constData());
            // The names are searched for as well as the secret, so a sign-in with some other
            // password, such as the default, would be noticed too.
            QVERIFY(!received.contains("Password"));
            QVERIFY(!received.contains("Authenticate"));
            const QString warning = QStringLiteral("another user of this computer (uid %1) listens there").arg(account);
            int warnings = 0;
            for (const auto &line : log.lines())
                warnings += line.type == QtWarningMsg && line.message.contains(warning) ? 1 : 0;
            QCOMPARE(warnings, 1); // the repeats are summarised, not written on every try
        }
        // Whatever came, the first thing asked carried no secret.
        const QJsonObject first = QJsonDocument::fromJson(receivedLines().first()).object();
        QCOMPARE(first.value(QLatin1String("method")).toString(), QStringLiteral("Echo"));
        QVERIFY(!first.value(QLatin1String("params")).toObject().contains(QLatin1String("Token")));
        // The session ends before its listener is killed, so it does not meet a lost connection
        // and start to retry.
        router->terminate();
        listener.kill();
        // The next row binds 7657 again, so this process must be gone first.
        QVERIFY(listener.waitForFinished(5000));
    }

    // A plain-HTTP endpoint on this computer chosen by hand is used whoever holds it, with a caution when that
    // is another user.
    void handChosenPlainEndpointOfAnotherAccount_data()
    {
        QTest::addColumn<uint>("account");
        QTest::addColumn<bool>("cautioned");
        // The row that discovery refuses is used here, because the user chose the endpoint; only
        // the caution differs between the rows.
        QTest::newRow("another user") << 4321u << true;
        QTest::newRow("system account") << 998u << false;
    }

    void handChosenPlainEndpointOfAnotherAccount()
    {
        QFETCH(uint, account);
        QFETCH(bool, cautioned);
        QProcess listener;
        startListener(listener, account);
        if (QTest::currentTestFailed() || listener.state() != QProcess::Running)
            return;
        Fixture f;
        // Host, port and form are all set before the start, so the session begins at 7657 directly
        // and has nothing to discover.
        f.preferences.setRouterHost(QStringLiteral("127.0.0.1"));
        f.preferences.setRouterPort(RCI2PControl::builtInEndpointPort);
        f.preferences.setRouterEndpointForm(RCRouterEndpointForm::HttpJsonRpc);
        RCLogCapture log;
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter());
        QPointer<RCRouter> router = f.manager->activeRouter();
        QTRY_VERIFY_WITH_TIMEOUT(router && router->isActive(), 20000);
        QCOMPARE(router->endpointHeldByAnotherUser(), cautioned);
        const QString warning = QStringLiteral("Another user of this computer (uid %1) listens on port 7657, where the "
                                               "router password goes in clear")
                                    .arg(account);
        // Compared with the flag, so the system account's row also proves that the warning is
        // absent.
        QCOMPARE(log.contains(QtWarningMsg, warning), cautioned);
        router->terminate();
        listener.kill();
        QVERIFY(listener.waitForFinished(5000));
    }

    // The server runs in this very process and would accept a sign-in, so only the missing proof
    // of who holds the port can keep the session away.
    void listenerWhoseHolderCannotBeToldIsNotAdopted()
    {
        RCJsonRpcTestServer builtIn(RCJsonRpcTestServer::PlainHttp(), nullptr, RCI2PControl::builtInEndpointPort);
        builtIn.setHandler(javaRouter());
        // No socket tables to read: nothing proves the listener is this user's.
        const QByteArray procDir = qgetenv("QUILLMERE_PROC_DIR");
        // Declared before the Fixture, so it runs after the Fixture is gone, and also when a
        // failed check leaves the function early. The old value is captured by copy.
        const auto restore = qScopeGuard([procDir] { qputenv("QUILLMERE_PROC_DIR", procDir); });
        qputenv("QUILLMERE_PROC_DIR", "");
        Fixture f;
        RCLogCapture log;
        f.manager->startDefaultRouter();
        QPointer<RCRouter> router = f.manager->activeRouter();
        QVERIFY(router);
        router->setAuthRetryInterval(std::chrono::milliseconds(100));
        QSignalSpy failures(router.data(), &RCRouter::authenticationDidFail);
        QTRY_VERIFY_WITH_TIMEOUT(router && failures.size() >= 2, 20000);
        QCOMPARE(router->connectionSettings().port(), quint64(7650));
        // Without this check the loop below would pass with no requests at all. "Echo" alone, over
        // at least two failed rounds, means that no sign-in was tried.
        QVERIFY(!builtIn.requests().isEmpty());
        for (const auto &request : builtIn.requests())
            QCOMPARE(request.rpcMethod(), QStringLiteral("Echo"));
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("Not using http://127.0.0.1:7657/jsonrpc/: who listens there "
                                                          "cannot be told; the password was not sent")));
    }

    // With no listener anywhere, the failed probe of 7657 must not replace the error of the
    // configured endpoint on 7650.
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
        // Whether the database already holds an entry for this host and port before the start.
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
        // Stands in for an earlier run in which a router had answered at this address.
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
        // Counts connections as well as requests, so even one opened and closed without a request
        // would show.
        QCOMPARE(builtIn.connectionCount(), 0);
        QCOMPARE(f.preferences.routerPort(), port);
    }

private:
    // The built-in endpoint's listener, run as `account`; skips the test where that cannot be done.
    static void startListener(QProcess &listener, uint account)
    {
        // Only root may switch to another uid through setpriv.
        if (::getuid() != 0)
            QSKIP("listening as another account needs root");
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty() ||
            !QFile::exists(QStringLiteral("/usr/bin/python3")))
            QSKIP("setpriv or /usr/bin/python3 is missing");
        // The group is changed and the supplementary groups are dropped too, so the listener keeps
        // none of root's. The script is passed as an argument, so the other account needs no file
        // it can read.
        listener.start(QStringLiteral("setpriv"),
                       {QStringLiteral("--reuid=%1").arg(account), QStringLiteral("--regid=%1").arg(account),
                        QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"),
                        QString::fromLatin1(listenerScript)});
        // The script prints "ready" only after listen(), so a session started afterwards cannot
        // arrive too early. If the port cannot be bound, Python exits and its error text becomes
        // the failure message.
        QVERIFY2(listener.waitForReadyRead(10000), qPrintable(QString::fromLocal8Bit(listener.readAllStandardError())));
        QCOMPARE(listener.readLine().trimmed(), QByteArray("ready"));
    }

    // A member, so that the folder named in the environment variable exists for as long as the
    // tests run.
    QTemporaryDir m_proc;
};

QTEST_GUILESS_MAIN(TestEndpointDiscovery)
#include "TestEndpointDiscovery.moc"
