#include "platform/RCApplicationIdentifier.h"
#include "platform/RCKeychainCredentialStore.h"
#include "settings/RCPropertyList.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCLogCapture.h"
#include "RCTestHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

// The known-routers store on real files in a temporary home and a real keyring (run by with-keyring.sh).
class TestRCRouterConnectionSettingsDatabase : public QObject
{
    Q_OBJECT

    RCKeychainCredentialStore m_keyring{std::chrono::seconds(10)};

    std::unique_ptr<RCRouterConnectionSettingsDatabase> openDatabase(const QString &path)
    {
        auto database = std::make_unique<RCRouterConnectionSettingsDatabase>(path, &m_keyring);
        database->readSettings();
        if (!QTest::qWaitFor([&] { return database->tokensLoaded(); }, 12000))
            qFatal("tokens did not load");
        return database;
    }

    std::optional<QString> keyringToken(const QString &identifier)
    {
        std::optional<QString> token;
        bool done = false;
        m_keyring.readPassword(
            RCApplicationIdentifier, identifier, this,
            [&](const std::optional<QString> &value) {
                token = value;
                done = true;
            },
            [&](const RCError &) { done = true; });
        if (!QTest::qWaitFor([&] { return done; }, 12000))
            qWarning("keyring read did not answer");
        return token;
    }

    static QVariantMap readFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return RCPropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap();
    }

    static void writeFile(const QString &path, const QByteArray &contents)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    static RCRouterConnectionSettings record(const QString &identifier, std::optional<QString> token)
    {
        RCRouterConnectionSettings settings;
        settings.setIdentifier(identifier);
        settings.setHost(QStringLiteral("127.0.0.1"));
        settings.setPort(7650);
        settings.setAuthToken(std::move(token));
        return settings;
    }

private slots:
    void noFileKnowsNoRouter()
    {
        RCTestHome home;
        auto database = openDatabase(home.path() + QStringLiteral("/none/KnownRouterSettings.plist"));
        QVERIFY(!database->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650));
        QVERIFY(database->knownRouters().isEmpty());
    }

    void remembersRecordsInTheFileAndTokensInTheKeyring()
    {
        RCTestHome home;
        const QString path =
            RCRouterConnectionSettingsDatabase::applicationSupportDir() + QStringLiteral("/KnownRouterSettings.plist");
        QVERIFY(RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(
            RCRouterConnectionSettingsDatabase::applicationSupportDir()));
        {
            auto database = openDatabase(path);
            RCRouterConnectionSettings settings = record(QStringLiteral("ID-1"), QStringLiteral("secret-token"));
            settings.setCertificateFingerprint(QStringLiteral("abcd"));
            database->rememberRouterSettings(settings);
            QVERIFY(database->writeSettings());
        }
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().contains("secret-token"));
        const QVariantMap entry =
            readFile(path).value(QStringLiteral("KnownRouters")).toMap().value(QStringLiteral("ID-1")).toMap();
        QCOMPARE(entry.keys(), (QStringList{QStringLiteral("CertificateSHA256"), QStringLiteral("Host"),
                                            QStringLiteral("Identifier"), QStringLiteral("Port")}));
        QTRY_COMPARE(keyringToken(QStringLiteral("ID-1")), std::optional(QStringLiteral("secret-token")));

        auto nextRun = openDatabase(path);
        const auto found = nextRun->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650);
        QVERIFY(found);
        QCOMPARE(found->identifier(), std::optional(QStringLiteral("ID-1")));
        QCOMPARE(found->authToken(), std::optional(QStringLiteral("secret-token")));
        QCOMPARE(found->certificateFingerprint(), std::optional(QStringLiteral("abcd")));
        QVERIFY(!nextRun->routerSettingsForHost(QStringLiteral("localhost"), 7650));
        QVERIFY(!nextRun->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7651));

        // A forgotten pin is gone from the file too.
        QVERIFY(nextRun->forgetCertificateForRouter(QStringLiteral("ID-1")));
        QVERIFY(
            !openDatabase(path)->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650)->certificateFingerprint());
        QVERIFY(!nextRun->forgetCertificateForRouter(QStringLiteral("unknown")));

        // Without a token, the stored one goes.
        nextRun->rememberRouterSettings(record(QStringLiteral("ID-1"), std::nullopt));
        QTRY_VERIFY(!keyringToken(QStringLiteral("ID-1")));
    }

    void movesOldAuthKeysIntoTheKeyring()
    {
        RCTestHome home;
        const QString path = home.path() + QStringLiteral("/old/KnownRouterSettings.plist");
        writeFile(path, RCPropertyList::toXml(QVariantMap{
                            {QStringLiteral("KnownRouters"),
                             QVariantMap{{QStringLiteral("OLD-1"),
                                          QVariantMap{{QStringLiteral("Identifier"), QStringLiteral("OLD-1")},
                                                      {QStringLiteral("Host"), QStringLiteral("127.0.0.1")},
                                                      {QStringLiteral("Port"), 7650},
                                                      {QStringLiteral("AuthKey"), QStringLiteral("legacy")}}}}}}));
        auto database = openDatabase(path);
        QCOMPARE(database->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650)->authToken(),
                 std::optional(QStringLiteral("legacy")));
        QVERIFY(database->writeSettings());
        QVERIFY(!readFile(path)
                     .value(QStringLiteral("KnownRouters"))
                     .toMap()
                     .value(QStringLiteral("OLD-1"))
                     .toMap()
                     .contains(QStringLiteral("AuthKey")));
        QTRY_COMPARE(keyringToken(QStringLiteral("OLD-1")), std::optional(QStringLiteral("legacy")));
        auto nextRun = openDatabase(path);
        QCOMPARE(nextRun->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650)->authToken(),
                 std::optional(QStringLiteral("legacy")));
    }

    void readsDamagedFilesAndReplacesThem_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("routers");
        QTest::newRow("not a property list") << QByteArray("this is not xml <<<") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("root is a list") << RCPropertyList::toXml(QVariantList{1, 2}) << 0;
        QTest::newRow("routers not a map")
            << RCPropertyList::toXml(QVariantMap{{QStringLiteral("KnownRouters"), QStringLiteral("x")}}) << 0;
        QTest::newRow("entries of wrong types")
            << RCPropertyList::toXml(QVariantMap{
                   {QStringLiteral("KnownRouters"),
                    QVariantMap{{QStringLiteral("A"), 5},
                                {QStringLiteral("B"), QVariantMap{{QStringLiteral("Host"), QVariantList{}},
                                                                  {QStringLiteral("Port"), QStringLiteral("x")}}}}}})
            << 1;
    }

    void readsDamagedFilesAndReplacesThem()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, routers);
        RCTestHome home;
        const QString path = home.path() + QStringLiteral("/damaged/KnownRouterSettings.plist");
        writeFile(path, contents);
        auto database = openDatabase(path);
        QCOMPARE(database->knownRouters().size(), routers);
        QVERIFY(!database->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650));
        database->rememberRouterSettings(record(QStringLiteral("NEW"), std::nullopt));
        QVERIFY(database->writeSettings());
        auto nextRun = openDatabase(path);
        QVERIFY(nextRun->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650));
    }

    void failedWriteKeepsRecordsAndTheOldFile()
    {
        RCTestHome home;
        const QString folder = home.path() + QStringLiteral("/blocked");
        const QString path = folder + QStringLiteral("/KnownRouterSettings.plist");
        auto database = openDatabase(path);
        // The folder is missing: the write fails, and says so.
        database->rememberRouterSettings(record(QStringLiteral("KEEP"), std::nullopt));
        RCLogCapture log;
        QVERIFY(!database->writeSettings());
        QVERIFY(log.contains(QtCriticalMsg, QStringLiteral("Failed to write known router settings")));
        QVERIFY(database->knownRouters().contains(QStringLiteral("KEEP")));
        // Once it can, the next write stores them, and leaves no temporary file behind.
        QVERIFY(RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(folder));
        QVERIFY(database->writeSettings());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("KnownRouterSettings.plist")});
        QVERIFY(openDatabase(path)->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650));
    }

    void createsSupportFolders()
    {
        RCTestHome home;
        RCError error;
        const QString nested = home.path() + QStringLiteral("/a/b/c");
        QVERIFY(RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(nested, &error));
        QVERIFY(QFileInfo(nested).isDir());
        QVERIFY(RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(nested, &error));
        writeFile(home.path() + QStringLiteral("/file"), "x");
        QVERIFY(
            RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(home.path() + QStringLiteral("/file")));
        QVERIFY(!RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(
            home.path() + QStringLiteral("/file/below"), &error));
        QVERIFY(error.description());
        QCOMPARE(RCRouterConnectionSettingsDatabase::applicationSupportDir(),
                 home.dataHome() + QStringLiteral("/org.quillmere.Quillmere"));
    }
};

QTEST_GUILESS_MAIN(TestRCRouterConnectionSettingsDatabase)
#include "TestRCRouterConnectionSettingsDatabase.moc"
