// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCKeychainCredentialStore.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCMemoryCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "platform/RCRenamedServiceCredentialStore.h"
#include "platform/RCTranslations.h"
#include "session/RCRouter.h"
#include "session/RCRouterInfo.h"
#include "settings/RCPreferences.h"
#include "views/RCMainViewController.h"
#include "views/RCNotificationView.h"

#include "RCI2pdProcess.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

RCRouterConnectionSettings settingsForPort(quint16 port)
{
    RCRouterConnectionSettings settings;
    settings.setHost(QStringLiteral("127.0.0.1"));
    settings.setPort(port);
    return settings;
}

// The words after "Network status:" on i2pd's own console page, without markup; empty when it cannot be read.
// Plain HTTP/1.1 over a socket: i2pd's console compares header names case-sensitively and refuses the
// lower-case "host" that Qt 6.8's HTTP client sends ("403 host mismatch").
QString consoleNetworkStatus(quint16 consolePort)
{
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(QHostAddress::LocalHost, consolePort);
    if (!socket.waitForConnected(10000))
        return {};
    socket.write(QStringLiteral("GET / HTTP/1.1\r\nHost: 127.0.0.1:%1\r\nConnection: close\r\n\r\n")
                     .arg(consolePort)
                     .toLatin1());
    // The console closes the connection after its answer.
    QByteArray answer;
    QDeadlineTimer deadline(15000);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(100);
        answer += socket.readAll();
    }
    answer += socket.readAll();
    const qsizetype bodyStart = answer.indexOf("\r\n\r\n");
    const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
    if (statusLine.value(1) != "200" || bodyStart < 0)
        return {};
    const QString page = QString::fromUtf8(answer.mid(bodyStart + 4));
    static const QRegularExpression line(QStringLiteral("Network status:?\\s*(?:</b>)?\\s*:?([^<\\r\\n]*)"));
    const QRegularExpressionMatch match = line.match(page);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// The banner key that means what the console's words say; nothing for OK, which needs no banner.
std::optional<QString> bannerKeyForConsoleWords(const QString &words)
{
    const QString word = words.section(QLatin1Char(' '), 0, 0);
    if (word == QLatin1String("OK"))
        return QString();
    const QList<std::pair<QStringList, QString>> meanings{
        {{QStringLiteral("Testing")}, QStringLiteral("kI2pdNetStatusTesting")},
        {{QStringLiteral("Firewalled"), QStringLiteral("FW")}, QStringLiteral("kI2pdNetStatusFirewalled")},
        {{QStringLiteral("Unknown"), QStringLiteral("Unk")}, QStringLiteral("kI2pdNetStatusUnknown")},
        {{QStringLiteral("Proxy")}, QStringLiteral("kI2pdNetStatusProxy")},
        {{QStringLiteral("Mesh")}, QStringLiteral("kI2pdNetStatusMesh")},
        {{QStringLiteral("Stan")}, QStringLiteral("kI2pdNetStatusStan")},
    };
    for (const auto &[names, key] : meanings) {
        if (names.contains(word))
            return key;
    }
    return QStringLiteral("(console words not understood: %1)").arg(words);
}

} // namespace

// A router left at i2pd's stock configuration, as a user installs it: no password stored anywhere still
// connects, a password the user changed is read from the real keyring, the demo keeps the user's password
// to itself, and the banner says what i2pd's own console says.
class TestStockRouterE2E : public QObject
{
    Q_OBJECT

    RCKeychainCredentialStore m_keyring{std::chrono::seconds(10)};

    void storeInKeyring(const QString &service, const QString &password)
    {
        bool stored = false;
        m_keyring.writePassword(
            service, RCRouter::passwordAccount, password, this, [&] { stored = true; },
            [](const RCError &error) { qFatal("%s", qPrintable(error.debugDescription())); });
        QTRY_VERIFY_WITH_TIMEOUT(stored, 15000);
    }

    void clearKeyring()
    {
        bool cleared = false;
        m_keyring.deletePassword(
            RCApplicationIdentifier, RCRouter::passwordAccount, this, [&] { cleared = true; },
            [](const RCError &error) { qFatal("%s", qPrintable(error.debugDescription())); });
        QTRY_VERIFY_WITH_TIMEOUT(cleared, 15000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(RCI2pdProcess::defaultPort() != 0, "run through tests/e2e/with-i2pd.sh");
        QVERIFY2(qEnvironmentVariable("HOME").startsWith(QStringLiteral("/tmp")), "run through with-keyring.sh");
        QVERIFY(RCTranslations::install() > 0);
    }

    void cleanup() { clearKeyring(); }

    // i2pd as it is installed runs with I2PControl off: nothing listens where Quillmere asks, and the banner
    // names the file and the line that switch it on.
    void i2pdWithControlOffIsTold()
    {
        QTemporaryDir dir;
        RCI2pdProcess stock(dir.path(), 0);
        // Until the script has become i2pd, a look at the processes would not find it.
        const auto becameI2pd = [&stock] {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(stock.pid()));
            return cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().startsWith("i2pd");
        };
        QTRY_VERIFY_WITH_TIMEOUT(becameI2pd(), 10000);
        QFile config(dir.filePath(QStringLiteral("i2pd.conf")));
        QVERIFY(config.open(QIODevice::ReadOnly));
        QVERIFY(!config.readAll().contains("[i2pcontrol]"));

        RCNotificationCenter center;
        // A port where nothing listens: the control API of a stock i2pd.
        RCRouter router(settingsForPort(1), &m_keyring, nullptr, &center);
        router.start();
        QTRY_VERIFY_WITH_TIMEOUT(router.localRouterScan().has_value(), 10000);
        const auto &found = router.localRouterScan()->router;
        QVERIFY(found.has_value());
        QCOMPARE(found->kind, RCRouterProcessFinder::Router::Kind::I2pd);
        QCOMPARE(found->configPath, dir.filePath(QStringLiteral("i2pd.conf")));
        QVERIFY(!found->controlEnabled);

        RCPreferences preferences(dir.filePath(QStringLiteral("Quillmere.conf")));
        RCMainViewController view(preferences, &center);
        view.setRepresentedObject(&router);
        view.updateGUI();
        const QString banner = view.notificationView()->message().value_or(QString());
        QVERIFY2(banner.contains(dir.filePath(QStringLiteral("i2pd.conf"))), qPrintable(banner));
        QVERIFY2(banner.contains(QStringLiteral("[i2pcontrol] enabled = true")), qPrintable(banner));
        // The banner's button copies the lines for that file.
        QCOMPARE(view.bannerAction(), RCMainHeaderText::BannerAction::CopyControlSwitch);
        view.notificationView()->actionButton()->click();
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(QStringLiteral("# In %1,").arg(dir.filePath(QStringLiteral("i2pd.conf")))),
                 qPrintable(copied));
        QVERIFY2(copied.endsWith(QStringLiteral("\n[i2pcontrol]\nenabled = true\n")), qPrintable(copied));
        router.terminate();
    }

    void emptyKeyringConnectsToAStockRouter()
    {
        RCNotificationCenter center;
        RCRouter router(settingsForPort(RCI2pdProcess::defaultPort()), &m_keyring, nullptr, &center);
        router.start();
        QTRY_VERIFY_WITH_TIMEOUT(router.isActive(), 30000);
        QVERIFY(router.connectionSettings().authToken());
    }

    void changedPasswordComesFromTheKeyring()
    {
        const QString password = QStringLiteral("n0t-the-st0ck-one");
        const quint16 port = RCI2pdProcess::defaultPort() + 2;
        RCI2pdProcess changed(RCI2pdProcess::tempDir() + QStringLiteral("/changed"), port, password);
        QVERIFY(changed.waitUntilListening());
        RCNotificationCenter center;

        // The stock password is refused by this router, and the session keeps trying.
        {
            RCRouter router(settingsForPort(port), &m_keyring, nullptr, &center);
            router.setAuthRetryInterval(std::chrono::milliseconds(200));
            router.start();
            QTRY_VERIFY_WITH_TIMEOUT(router.lastError().has_value(), 30000);
            QVERIFY(!router.isActive());
        }

        storeInKeyring(RCApplicationIdentifier, password);
        RCRouter router(settingsForPort(port), &m_keyring, nullptr, &center);
        router.start();
        QTRY_VERIFY_WITH_TIMEOUT(router.isActive(), 30000);
        changed.stop();
    }

    // The demo's store reads another service: the user's password for their own router stays where it is,
    // the stock router gets the stock password, and its log never sees the user's.
    void demoNeverSendsTheUsersPassword()
    {
        const QString users = QStringLiteral("users-real-router-secret");
        storeInKeyring(RCApplicationIdentifier, users);
        RCRenamedServiceCredentialStore demo(m_keyring, RCApplicationIdentifier,
                                             RCRenamedServiceCredentialStore::demoService);
        RCNotificationCenter center;
        RCRouter router(settingsForPort(RCI2pdProcess::defaultPort()), &demo, nullptr, &center);
        router.start();
        QTRY_VERIFY_WITH_TIMEOUT(router.isActive(), 30000);

        QFile log(RCI2pdProcess::defaultDataDir() + QStringLiteral("/i2pd.log"));
        if (log.open(QIODevice::ReadOnly))
            QVERIFY(!log.readAll().contains(users.toUtf8()));
    }

    // Each status a router in a namespace without a network can have: the stock one (unknown, or testing),
    // one told to reach its peers through a proxy, and one that trusts a single peer, which makes i2pd skip its
    // reachability test and call itself OK. None has peers, so past the grace each is a caution.
    void bannerAgreesWithTheConsole_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("consoleWord");
        QTest::addColumn<QString>("cautionKey");

        QTest::newRow("stock") << QStringList() << QString() << QStringLiteral("kNetStatusNoPeers");
        // Port 9 of a namespace that has only loopback: the proxy is never there.
        QTest::newRow("proxy") << QStringList{QStringLiteral("--ntcp2.proxy=socks://127.0.0.1:9")}
                               << QStringLiteral("Proxy") << QStringLiteral("kNetStatusNoPeersThroughProxy");
        // Trusting named routers restricts the routes, and i2pd reports OK instead of testing its reachability
        // when its SSU2 transport starts; the one router trusted here does not exist.
        QTest::newRow("trusted") << QStringList{QStringLiteral("--trust.enabled=true"),
                                                QStringLiteral(
                                                    "--trust.routers=AQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQE="),
                                                QStringLiteral("--ssu2.enabled=true"),
                                                QStringLiteral("--ssu2.port=%1").arg(RCI2pdProcess::defaultPort() + 7)}
                                 << QStringLiteral("OK") << QStringLiteral("kNetStatusNoPeers");
    }

    void bannerAgreesWithTheConsole()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, consoleWord);
        QFETCH(QString, cautionKey);
        QVERIFY2(RCI2pdProcess::consolePort() != 0, "the namespace's router runs its web console");
        QTemporaryDir dir;
        // The namespace's router, or one of our own configured otherwise, with i2pd's stock control password.
        quint16 port = RCI2pdProcess::defaultPort();
        quint16 consolePort = RCI2pdProcess::consolePort();
        std::unique_ptr<RCI2pdProcess> configured;
        if (!options.isEmpty()) {
            port = RCI2pdProcess::defaultPort() + 4;
            consolePort = RCI2pdProcess::consolePort() + 4;
            configured = std::make_unique<RCI2pdProcess>(dir.filePath(QStringLiteral("router")), port, QString(),
                                                         consolePort, options);
            QVERIFY(configured->waitUntilListening(180000));
        }
        RCPreferences preferences(dir.filePath(QStringLiteral("Quillmere.conf")));
        preferences.setShowNotificationsType(RCBannerFilter::AllMessages); // information too, not only warnings
        RCMemoryCredentialStore credentials;
        RCNotificationCenter center;
        RCRouter router(settingsForPort(port), &credentials, nullptr, &center);
        RCMainViewController view(preferences, &center);
        view.setRepresentedObject(&router);
        view.startUpdating();
        // Each status answer the session takes; the open window has one every 2 seconds.
        QObject observer;
        int answers = 0;
        center.addObserver(&observer, RCRouterDidUpdateRouterInfoNotification, [&answers](QObject *) { ++answers; });
        router.start();
        QTRY_VERIFY_WITH_TIMEOUT(router.isActive() && router.routerInfo(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(router.routerKind(), RCRouterKind::I2pd, 10000);

        // The status can change between two reads; a control answer between two equal console reads counts.
        int compared = 0;
        for (int attempt = 0; attempt < 20 && compared < 3; ++attempt) {
            const QString before = consoleNetworkStatus(consolePort);
            QVERIFY2(!before.isEmpty(), "i2pd's console shows no network status");
            // The router is configured for the status this row is about.
            if (!consoleWord.isEmpty())
                QCOMPARE(before.section(QLatin1Char(' '), 0, 0), consoleWord);
            const QString version = router.routerInfo()->routerVersion().value_or(QString());
            // An answer the router gives after this console read.
            const int answersBefore = answers;
            QTRY_VERIFY_WITH_TIMEOUT(
                answers > answersBefore && router.routerInfo() && router.routerInfo()->routerVersion(), 10000);
            view.updateGUI();
            const std::optional<QString> banner = view.notificationView()->message();
            if (consoleNetworkStatus(consolePort) != before)
                continue;
            ++compared;
            // The status code reads as the console's words; the banner then adds what the peers and the uptime
            // say (a router cut off from its peers is still joining, or not on the network).
            const RCRouterInfo &info = *router.routerInfo();
            const QString statusKey = RCRouterStatusText::messageForStatus(RCRouterKind::I2pd, info.routerVersion(),
                                                                           info.routerNetStatus(), info.routerStatus())
                                          .key;
            QCOMPARE(statusKey, bannerKeyForConsoleWords(before).value_or(QString()));
            const std::optional<RCNetworkHealth> health = router.networkHealth();
            QVERIFY(health);
            QVERIFY2(banner == health->message().text,
                     qPrintable(QStringLiteral("i2pd %1, console \"%2\", banner \"%3\"")
                                    .arg(version, before, banner.value_or(QString()))));
            qInfo().noquote() << "i2pd" << version << "console:" << before << "status:" << statusKey
                              << "banner:" << banner.value_or(QString());
        }
        QVERIFY(compared > 0);

        // Past the grace a start is given, no peers is a caution that shows by default.
        preferences.setShowNotificationsType(RCBannerFilter::CautionsOnly);
        router.setNetworkGracePeriod(std::chrono::seconds(1));
        view.updateGUI();
        QCOMPARE(view.notificationView()->message(),
                 std::optional(RCLocalizedString(cautionKey.toLatin1().constData())));
        QVERIFY(view.isNotificationViewVisible());
        view.stopUpdating();
        router.terminate();
        if (configured)
            configured->stop();
    }
};

QTEST_MAIN(TestStockRouterE2E)
#include "TestStockRouterE2E.moc"
