// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCKeychainCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCI2pdProcess.h"
#include "RCJsonRpcTestServer.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <signal.h>

// Two runs of the application's session set-up against a real i2pd and a real keyring, in a temporary
// home (with-i2pd.sh around with-keyring.sh): the first authenticates and remembers the router and its
// token, the second validates that token with "Echo" and never authenticates.
class TestKnownRoutersE2E : public QObject
{
    Q_OBJECT

    RCKeychainCredentialStore m_keyring;
    RCNotificationCenter m_center;

    struct Run
    {
        RCPreferences preferences;
        std::unique_ptr<RCRouterConnectionSettingsDatabase> database;
        std::unique_ptr<RCRouterManager> manager;
    };

    std::unique_ptr<Run> launch()
    {
        auto run = std::make_unique<Run>();
        run->preferences.setRouterPort(RCI2pdProcess::defaultPort());
        const QString folder = RCRouterConnectionSettingsDatabase::applicationSupportDir();
        RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(folder);
        run->database = std::make_unique<RCRouterConnectionSettingsDatabase>(
            QDir(folder).filePath(RCRouterConnectionSettingsDatabase::fileName), &m_keyring);
        run->database->readSettings();
        run->manager =
            std::make_unique<RCRouterManager>(run->preferences, *run->database, &m_keyring, nullptr, &m_center);
        return run;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(RCI2pdProcess::defaultPort() != 0, "run through tests/e2e/with-i2pd.sh");
        QVERIFY2(qEnvironmentVariable("HOME").startsWith(QStringLiteral("/tmp")), "run through with-keyring.sh");
        bool stored = false;
        m_keyring.writePassword(
            RCApplicationIdentifier, RCRouter::passwordAccount, RCI2pdProcess::defaultPassword(), this,
            [&] { stored = true; }, [](const RCError &error) { qFatal("%s", qPrintable(error.debugDescription())); });
        QTRY_VERIFY_WITH_TIMEOUT(stored, 15000);
    }

    void firstRunAuthenticatesAndRemembers()
    {
        auto run = launch();
        run->manager->startDefaultRouter();
        QTRY_VERIFY_WITH_TIMEOUT(run->manager->activeRouter() && run->manager->activeRouter()->isActive(), 30000);
        const auto settings = run->manager->activeRouter()->connectionSettings();
        QVERIFY(settings.authToken());
        QVERIFY(settings.certificateFingerprint());
        QTRY_VERIFY(run->database->knownRouters().contains(*settings.identifier()));

        std::optional<QString> token;
        bool done = false;
        m_keyring.readPassword(
            RCApplicationIdentifier, *settings.identifier(), this,
            [&](const std::optional<QString> &value) {
                token = value;
                done = true;
            },
            [&](const RCError &) { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
        QCOMPARE(token, settings.authToken());
    }

    void secondRunValidatesTheStoredToken()
    {
        auto run = launch();
        run->manager->startDefaultRouter();
        QTRY_VERIFY_WITH_TIMEOUT(run->manager->activeRouter(), 15000); // once the keyring gave the token
        RCRouter *router = run->manager->activeRouter();
        QVERIFY(router->connectionSettings().authToken());
        QSignalSpy authenticating(router, &RCRouter::authenticatingChanged);
        QTRY_VERIFY_WITH_TIMEOUT(router->isActive(), 30000);
        QCOMPARE(authenticating.size(), 0);
    }

    // The user forgot the router's pin and the router came back with another certificate (a new data
    // folder on the same port). The session validates its stored token with "Echo" (i2pd takes any token)
    // and never authenticates: the new pin must still reach the file.
    void pinSetOnTheEchoPathIsStored()
    {
        const QString path = QDir(RCRouterConnectionSettingsDatabase::applicationSupportDir())
                                 .filePath(RCRouterConnectionSettingsDatabase::fileName);
        {
            auto run = launch();
            const auto known =
                run->database->routerSettingsForHost(QStringLiteral("127.0.0.1"), RCI2pdProcess::defaultPort());
            QVERIFY(known && known->identifier() && known->certificateFingerprint());
            QVERIFY(run->database->forgetCertificateForRouter(*known->identifier()));
        }
        QVERIFY(!pinInFile(path));

        QCOMPARE(::kill(static_cast<pid_t>(RCI2pdProcess::defaultPid()), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!RCI2pdProcess::isListening(RCI2pdProcess::defaultPort()), 120000);
        const QString dataDir = RCI2pdProcess::tempDir() + QStringLiteral("/replacement");
        m_replacement = std::make_unique<RCI2pdProcess>(dataDir, RCI2pdProcess::defaultPort());
        QVERIFY(m_replacement->waitUntilListening(180000));
        // i2pd opens its control port before it has made the certificate (RSA-4096, slow on a busy machine).
        QTRY_VERIFY_WITH_TIMEOUT(!RCI2pdProcess::certificateFingerprint(dataDir).isEmpty(), 240000);
        const QString newPin = RCI2pdProcess::certificateFingerprint(dataDir);

        auto run = launch();
        run->manager->startDefaultRouter();
        QTRY_VERIFY_WITH_TIMEOUT(run->manager->activeRouter(), 15000);
        RCRouter *router = run->manager->activeRouter();
        QSignalSpy authenticating(router, &RCRouter::authenticatingChanged);
        QTRY_VERIFY_WITH_TIMEOUT(router->isActive(), 30000);
        QCOMPARE(authenticating.size(), 0);
        QCOMPARE(pinInFile(path), std::optional(newPin));
    }

    // Whoever holds the port next with another certificate gets neither the token nor the password.
    void impostorCertificateGetsNoRequest()
    {
        QVERIFY(m_replacement);
        m_replacement->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!RCI2pdProcess::isListening(RCI2pdProcess::defaultPort()), 120000);
        RCJsonRpcTestServer impostor(RCTestCertificate::create(), nullptr, RCI2pdProcess::defaultPort());

        auto run = launch();
        run->manager->startDefaultRouter();
        QTRY_VERIFY_WITH_TIMEOUT(run->manager->activeRouter(), 15000);
        RCRouter *router = run->manager->activeRouter();
        QSignalSpy authenticating(router, &RCRouter::authenticatingChanged);
        // Echo refused, then an authentication refused, before anything was sent.
        QTRY_VERIFY_WITH_TIMEOUT(authenticating.size() >= 2 && router->lastError(), 30000);
        QCOMPARE(impostor.requests().size(), 0);
        QVERIFY(!router->isActive());
        QCOMPARE(router->lastError()->domain(), NSURLErrorDomain);
    }

private:
    static std::optional<QString> pinInFile(const QString &path)
    {
        RCRouterConnectionSettingsDatabase database(path, nullptr);
        database.readSettings();
        const auto known = database.routerSettingsForHost(QStringLiteral("127.0.0.1"), RCI2pdProcess::defaultPort());
        return known ? known->certificateFingerprint() : std::nullopt;
    }

    std::unique_ptr<RCI2pdProcess> m_replacement;
};

QTEST_GUILESS_MAIN(TestKnownRoutersE2E)
#include "TestKnownRoutersE2E.moc"
