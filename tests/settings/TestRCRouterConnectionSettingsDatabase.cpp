// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCKeychainCredentialStore.h"
#include "settings/RCPropertyList.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCLogCapture.h"
#include "RCTestHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// The known-routers store on real files in a temporary home and a real keyring (run by with-keyring.sh).
class TestRCRouterConnectionSettingsDatabase : public QObject
{
    Q_OBJECT

    RCKeychainCredentialStore m_keyring{std::chrono::seconds(10)};

    // Builds a database on the path, reads the file and runs the event loop until the tokens have
    // arrived, so callers can look at authToken at once. Each call makes a new object that knows
    // only what the file and the keyring hold, which is how the tests play the next start of the
    // program.
    std::unique_ptr<RCRouterConnectionSettingsDatabase> openDatabase(const QString &path)
    {
        auto database = std::make_unique<RCRouterConnectionSettingsDatabase>(path, &m_keyring);
        database->readSettings();
        // The limit is longer than the ten seconds m_keyring is built with. QVERIFY cannot be used
        // here because it returns without a value, so a timeout ends the whole run.
        if (!QTest::qWaitFor([&] { return database->tokensLoaded(); }, 12000))
            qFatal("tokens did not load");
        return database;
    }

    // Makes the keyring's callback-style read look like a plain call by running the event loop
    // until one of the callbacks fires. A missing token and a failed read both come back as an
    // empty optional.
    std::optional<QString> keyringToken(const QString &identifier)
    {
        std::optional<QString> token;
        bool done = false;
        m_keyring.readPassword(
            RCApplicationIdentifier, identifier, this,
            [&](const std::optional<QString> &value) {
                token = value;
                // Both callbacks set this flag, so a read that fails ends the wait at once instead
                // of using up the full 12 seconds.
                done = true;
            },
            [&](const RCError &) { done = true; });
        if (!QTest::qWaitFor([&] { return done; }, 12000))
            qWarning("keyring read did not answer");
        return token;
    }

    // Reads the file without going through the database, so a test sees what is really stored. A
    // file that cannot be opened or parsed, or whose root is not a map, gives an empty map.
    static QVariantMap readFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return RCPropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap();
    }

    static void writeFile(const QString &path, const QByteArray &contents)
    {
        // Tests name subfolders that do not exist yet, and QFile does not create folders.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile closes when the helper returns, so the contents are on disk before a database
        // opens the path.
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
        // The folder "none" is never created, so this covers a first start: reading succeeds and
        // yields no routers.
        auto database = openDatabase(home.path() + QStringLiteral("/none/KnownRouterSettings.plist"));
        QVERIFY(!database->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650));
        QVERIFY(database->knownRouters().isEmpty());
    }

    void remembersRecordsInTheFileAndTokensInTheKeyring()
    {
        RCTestHome home;
        // The support folder lies under the temporary home's data folder, so the home has to exist
        // before this call.
        const QString path =
            RCRouterConnectionSettingsDatabase::applicationSupportDir() + QStringLiteral("/KnownRouterSettings.plist");
        // The folder is made first because writeSettings does not create it, as
        // failedWriteKeepsRecordsAndTheOldFile shows.
        QVERIFY(RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(
            RCRouterConnectionSettingsDatabase::applicationSupportDir()));
        {
            // The inner block destroys this database before the file is inspected and opened
            // again, so nothing below can come from its memory.
            auto database = openDatabase(path);
            RCRouterConnectionSettings settings = record(QStringLiteral("ID-1"), QStringLiteral("secret-token"));
            settings.setCertificateFingerprint(QStringLiteral("abcd"));
            database->rememberRouterSettings(settings);
            QVERIFY(database->writeSettings());
        }
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // Searches the raw bytes, so the token would be found under any key and not just under
        // AuthKey.
        QVERIFY(!raw.readAll().contains("secret-token"));
        // Records are stored in the KnownRouters map under their identifier, and repeat it inside
        // the entry.
        const QVariantMap entry =
            readFile(path).value(QStringLiteral("KnownRouters")).toMap().value(QStringLiteral("ID-1")).toMap();
        QCOMPARE(entry.keys(), (QStringList{QStringLiteral("CertificateSHA256"), QStringLiteral("Host"),
                                            QStringLiteral("Identifier"), QStringLiteral("Port")}));
        // Storing in the keyring may finish after writeSettings has returned, so the read is
        // repeated until the token shows up.
        QTRY_COMPARE(keyringToken(QStringLiteral("ID-1")), std::optional(QStringLiteral("secret-token")));

        auto nextRun = openDatabase(path);
        const auto found = nextRun->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650);
        QVERIFY(found);
        QCOMPARE(found->identifier(), std::optional(QStringLiteral("ID-1")));
        // The file was just shown not to hold the token, so the next run can only have it from the
        // keyring.
        QCOMPARE(found->authToken(), std::optional(QStringLiteral("secret-token")));
        QCOMPARE(found->certificateFingerprint(), std::optional(QStringLiteral("abcd")));
        // Hosts are compared as names, without resolving them: "localhost" does not find a record
        // stored as 127.0.0.1. The port has to match as well.
        QVERIFY(!nextRun->routerSettingsForHost(QStringLiteral("localhost"), 7650));
        QVERIFY(!nextRun->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7651));

        // A forgotten pin is gone from the file too.
        QVERIFY(nextRun->forgetCertificateForRouter(QStringLiteral("ID-1")));
        // There is no writeSettings call in between, so forgetting the pin must have written the
        // file by itself. A fresh database proves it by reading from disk.
        QVERIFY(
            !openDatabase(path)->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650)->certificateFingerprint());
        // An identifier without a record reports false.
        QVERIFY(!nextRun->forgetCertificateForRouter(QStringLiteral("unknown")));

        // Without a token, the stored one goes.
        nextRun->rememberRouterSettings(record(QStringLiteral("ID-1"), std::nullopt));
        // Nothing calls writeSettings here either: remembering a record without a token is enough
        // to start the removal, which may take a moment to finish.
        QTRY_VERIFY(!keyringToken(QStringLiteral("ID-1")));
    }

    void endpointFormRoundTripsThroughTheFile()
    {
        RCTestHome home;
        const QString path = home.path() + QStringLiteral("/KnownRouterSettings.plist");
        // As an older version wrote it: no form.
        writeFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        "<key>KnownRouters</key><dict><key>OLD</key><dict>"
                        "<key>Identifier</key><string>OLD</string><key>Host</key><string>127.0.0.1</string>"
                        "<key>Port</key><integer>7650</integer></dict></dict></dict></plist>\n");
        {
            auto database = openDatabase(path);
            const auto old = database->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650);
            QVERIFY(old);
            QCOMPARE(old->endpointForm(), RCRouterEndpointForm::Https);
            RCRouterConnectionSettings builtIn = record(QStringLiteral("NEW"), std::nullopt);
            // Moves the new record off port 7650, which OLD already uses, so each lookup below has
            // one possible match.
            builtIn.setPort(7657);
            builtIn.setEndpointForm(RCRouterEndpointForm::HttpJsonRpc);
            database->rememberRouterSettings(builtIn);
            // Remembers the old record just as it was read, to show that saving it again does not
            // add a form to its entry.
            database->rememberRouterSettings(*old);
            QVERIFY(database->writeSettings());
        }
        const QVariantMap routers = readFile(path).value(QStringLiteral("KnownRouters")).toMap();
        // With no EndpointForm among the keys, the entry still has the three keys the older
        // version gave it.
        QCOMPARE(routers.value(QStringLiteral("OLD")).toMap().keys(),
                 (QStringList{QStringLiteral("Host"), QStringLiteral("Identifier"), QStringLiteral("Port")}));
        QCOMPARE(routers.value(QStringLiteral("NEW")).toMap().value(QStringLiteral("EndpointForm")),
                 QVariant(QStringLiteral("HTTPJsonRPC")));

        auto nextRun = openDatabase(path);
        // After a restart the two routers differ by port alone: 7657 finds the one with the form,
        // 7650 the one without.
        QCOMPARE(nextRun->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7657)->endpointForm(),
                 RCRouterEndpointForm::HttpJsonRpc);
        QCOMPARE(nextRun->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650)->endpointForm(),
                 RCRouterEndpointForm::Https);
    }

    void movesOldAuthKeysIntoTheKeyring()
    {
        RCTestHome home;
        const QString path = home.path() + QStringLiteral("/old/KnownRouterSettings.plist");
        // The entry is built by hand because dictionaryRepresentation never writes AuthKey, so
        // record() could not produce this old layout.
        writeFile(path, RCPropertyList::toXml(QVariantMap{
                            {QStringLiteral("KnownRouters"),
                             QVariantMap{{QStringLiteral("OLD-1"),
                                          QVariantMap{{QStringLiteral("Identifier"), QStringLiteral("OLD-1")},
                                                      {QStringLiteral("Host"), QStringLiteral("127.0.0.1")},
                                                      {QStringLiteral("Port"), 7650},
                                                      {QStringLiteral("AuthKey"), QStringLiteral("legacy")}}}}}}));
        auto database = openDatabase(path);
        // The token is usable in the very run that finds it in the file, before anything is
        // written back.
        QCOMPARE(database->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650)->authToken(),
                 std::optional(QStringLiteral("legacy")));
        QVERIFY(database->writeSettings());
        // The rewrite has to drop the key, or the token would stay readable in the file after its
        // move.
        QVERIFY(!readFile(path)
                     .value(QStringLiteral("KnownRouters"))
                     .toMap()
                     .value(QStringLiteral("OLD-1"))
                     .toMap()
                     .contains(QStringLiteral("AuthKey")));
        QTRY_COMPARE(keyringToken(QStringLiteral("OLD-1")), std::optional(QStringLiteral("legacy")));
        auto nextRun = openDatabase(path);
        // By now the file has no AuthKey, so this value must come from the keyring.
        QCOMPARE(nextRun->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650)->authToken(),
                 std::optional(QStringLiteral("legacy")));
    }

    void readsDamagedFilesAndReplacesThem_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // The number of entries knownRouters should return after the damaged contents were read.
        QTest::addColumn<int>("routers");
        QTest::newRow("not a property list") << QByteArray("this is not xml <<<") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("root is a list") << RCPropertyList::toXml(QVariantList{1, 2}) << 0;
        QTest::newRow("routers not a map")
            << RCPropertyList::toXml(QVariantMap{{QStringLiteral("KnownRouters"), QStringLiteral("x")}}) << 0;
        // Entry A is a number and is dropped. Entry B is a map, so it counts as a router even
        // though its host is a list and its port is text, which leaves 1.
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
        // Entry B reads with no host and port 0, so even the row that keeps a router finds nothing
        // at this address.
        QVERIFY(!database->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650));
        database->rememberRouterSettings(record(QStringLiteral("NEW"), std::nullopt));
        // Damaged contents must not block later saving. The fresh database below then confirms
        // that the new file reads.
        QVERIFY(database->writeSettings());
        auto nextRun = openDatabase(path);
        QVERIFY(nextRun->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650));
    }

    void failedWriteKeepsRecordsAndTheOldFile()
    {
        RCTestHome home;
        const QString folder = home.path() + QStringLiteral("/blocked");
        const QString path = folder + QStringLiteral("/KnownRouterSettings.plist");
        // Opening works without the folder and does not create it, which is what makes the first
        // write fail.
        auto database = openDatabase(path);
        // The folder is missing: the write fails, and says so.
        database->rememberRouterSettings(record(QStringLiteral("KEEP"), std::nullopt));
        // The capture starts right before the write, so the critical message found below comes
        // from that failure.
        RCLogCapture log;
        QVERIFY(!database->writeSettings());
        QVERIFY(log.contains(QtCriticalMsg, QStringLiteral("Failed to write known router settings")));
        // The failed write leaves the record in memory, so the later write can store it without
        // its being remembered again.
        QVERIFY(database->knownRouters().contains(QStringLiteral("KEEP")));
        // Once it can, the next write stores them, and leaves no temporary file behind.
        QVERIFY(RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(folder));
        QVERIFY(database->writeSettings());
        // Hidden files are listed too, so a temporary file whose name starts with a dot would also
        // be noticed.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("KnownRouterSettings.plist")});
        QVERIFY(openDatabase(path)->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650));
    }

    // Hand-written or newer entries this version does not understand are written back as they were.
    void entriesNotUnderstoodSurviveARewrite()
    {
        RCTestHome home;
        const QString path = home.path() + QStringLiteral("/kept/KnownRouterSettings.plist");
        // Starts from the class's own output and adds a single key, so Nickname is the only part
        // of the entry that it does not know.
        QVariantMap routerA = record(QStringLiteral("A"), std::nullopt).dictionaryRepresentation();
        routerA.insert(QStringLiteral("Nickname"), QStringLiteral("home"));
        // These values go directly into KnownRouters, where router maps are expected. None of them
        // is a map, so none can be taken for a router.
        const QVariantMap foreign{{QStringLiteral("Note"), QStringLiteral("written by hand")},
                                  {QStringLiteral("List"), QVariantList{1, QStringLiteral("two")}},
                                  {QStringLiteral("Flag"), true}};
        QVariantMap routers = foreign;
        routers.insert(QStringLiteral("A"), routerA);
        // Together with Comment at the root, unknown data now sits at three levels: the root, the
        // router map and a single router's entry.
        writeFile(path, RCPropertyList::toXml(QVariantMap{{QStringLiteral("KnownRouters"), routers},
                                                          {QStringLiteral("Comment"), QStringLiteral("mine")}}));

        auto database = openDatabase(path);
        // Built from scratch and without the Nickname, as a caller would do it. The key can
        // survive only if the write merges the record into the stored entry instead of replacing
        // it.
        RCRouterConnectionSettings changedA = record(QStringLiteral("A"), std::nullopt);
        changedA.setPort(7651);
        database->rememberRouterSettings(changedA);
        database->rememberRouterSettings(record(QStringLiteral("B"), std::nullopt));
        QVERIFY(database->writeSettings());

        const QVariantMap root = readFile(path);
        QCOMPARE(root.value(QStringLiteral("Comment")), QVariant(QStringLiteral("mine")));
        const QVariantMap written = root.value(QStringLiteral("KnownRouters")).toMap();
        // Compared as text because a number or flag may come back as another variant type. A list
        // has no text form, so its size is checked separately below.
        for (auto it = foreign.cbegin(); it != foreign.cend(); ++it)
            QCOMPARE(written.value(it.key()).toString(), it.value().toString());
        QCOMPARE(written.value(QStringLiteral("List")).toList().size(), 2);
        const QVariantMap writtenA = written.value(QStringLiteral("A")).toMap();
        QCOMPARE(writtenA.value(QStringLiteral("Nickname")), QVariant(QStringLiteral("home")));
        // The known key takes the new value, 7651 instead of 7650, in the same entry that kept its
        // Nickname.
        QCOMPARE(writtenA.value(QStringLiteral("Port")).toULongLong(), quint64(7651));
        QVERIFY(written.contains(QStringLiteral("B")));
    }

    // A file that exists but does not read is kept beside the new one, never overwritten.
    void unreadableFileIsMovedAsideWithAWarning_data()
    {
        // The truncated, bad-tag and oversized rows are cut from this readable file, so each fails
        // for its own damage and not for some other mistake in the text.
        const QByteArray valid = RCPropertyList::toXml(
            QVariantMap{{QStringLiteral("KnownRouters"),
                         QVariantMap{{QStringLiteral("OLD"),
                                      record(QStringLiteral("OLD"), std::nullopt).dictionaryRepresentation()}}}});
        QByteArray oneBadTag = valid;
        // Changes the opening tags only. The closing tags keep their name, so they no longer match
        // and the XML is not well formed.
        oneBadTag.replace("<string>", "<strin>");
        QByteArray binary(4096, '\0');
        // A fixed formula gives the same bytes on every run, starting 0, 138, 25. They include
        // zero bytes and values that are not plain text.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = static_cast<char>((i * 7919) % 251);
        QByteArray tooLarge = valid;
        // Spaces ahead of the root dict are legal XML, so the size is the only thing wrong with
        // this file. It ends up longer than the cap by the length of the valid text.
        tooLarge.insert(tooLarge.indexOf("<dict>"),
                        QByteArray(RCRouterConnectionSettingsDatabase::maximumFileSize, ' '));

        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("truncated") << valid.left(valid.size() / 2);
        QTest::newRow("one bad tag") << oneBadTag;
        QTest::newRow("binary") << binary;
        QTest::newRow("root is a list") << RCPropertyList::toXml(QVariantList{1, 2});
        QTest::newRow("routers not a map")
            << RCPropertyList::toXml(QVariantMap{{QStringLiteral("KnownRouters"), QStringLiteral("x")}});
        QTest::newRow("over the size cap") << tooLarge;
        // A reader that calls itself for each level could run out of stack here. The file has to
        // be turned down like other damage, without bringing the program down.
        QTest::newRow("nested 50000 arrays deep") << "<plist version=\"1.0\">" + QByteArray("<array>").repeated(50000) +
                                                         QByteArray("</array>").repeated(50000) + "</plist>";
        // Repeats the expected key at each level, so the nesting also runs through dicts and
        // through the entry the database looks for.
        QTest::newRow("nested 50000 dicts deep") << "<plist version=\"1.0\">" +
                                                        QByteArray("<dict><key>KnownRouters</key>").repeated(50000) +
                                                        QByteArray("</dict>").repeated(50000) + "</plist>";
    }

    void unreadableFileIsMovedAsideWithAWarning()
    {
        QFETCH(QByteArray, contents);
        RCTestHome home;
        const QString folder = home.path() + QStringLiteral("/damaged");
        const QString path = folder + QStringLiteral("/KnownRouterSettings.plist");
        writeFile(path, contents);

        // Has to exist before the database is opened, because the warning is given while the file
        // is read.
        RCLogCapture log;
        auto database = openDatabase(path);
        QVERIFY(database->knownRouters().isEmpty());
        // The file was moved and not copied, so its old name is free for the next write.
        QVERIFY(!QFileInfo::exists(path));
        const QStringList aside = QDir(folder).entryList({QStringLiteral("KnownRouterSettings.plist.corrupt-*")});
        QCOMPARE(aside.size(), 1);
        // The suffix is a time stamp of eight digits, a T, six digits and a Z, such as
        // 20260101T000000Z. The anchors also make sure that the first file set aside gets no
        // further ending.
        QVERIFY2(QRegularExpression(QStringLiteral("^KnownRouterSettings\\.plist\\.corrupt-\\d{8}T\\d{6}Z$"))
                     .match(aside.first())
                     .hasMatch(),
                 qPrintable(aside.first()));
        const QString asidePath = QDir(folder).filePath(aside.first());
        QFile kept(asidePath);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The contents are kept byte for byte, so whatever is still readable in them can be
        // recovered by hand.
        QCOMPARE(kept.readAll(), contents);
        // The warning has to hold the full new path, since that is how a user learns where the old
        // settings went.
        const bool warned = std::any_of(log.lines().cbegin(), log.lines().cend(), [&](const RCLogCapture::Line &line) {
            return line.type == QtWarningMsg && line.message.contains(asidePath);
        });
        QVERIFY2(warned, "no warning names the file that was moved aside");

        // The next write makes a new file and leaves the old one where it was put.
        database->rememberRouterSettings(record(QStringLiteral("NEW"), std::nullopt));
        QVERIFY(database->writeSettings());
        // Checked after the write, to show that saving new settings does not clean up the file
        // that was set aside.
        QVERIFY(QFileInfo::exists(asidePath));
        QVERIFY(openDatabase(path)->knownRouters().contains(QStringLiteral("NEW")));

        // A second damaged file in the same second gets a name of its own.
        writeFile(path, contents);
        // The result is not needed: reading alone moves the file aside. Two names must exist
        // afterwards, so the second file did not replace the first one even if both got the same
        // time stamp.
        openDatabase(path);
        QCOMPARE(QDir(folder).entryList({QStringLiteral("KnownRouterSettings.plist.corrupt-*")}).size(), 2);
    }

    // libplist's copying string getter aborts on a NUL byte; the record around it still reads.
    void stringWithANulByteReads()
    {
        RCTestHome home;
        const QString path = home.path() + QStringLiteral("/nul/KnownRouterSettings.plist");
        QByteArray contents = RCPropertyList::toXml(QVariantMap{
            {QStringLiteral("KnownRouters"),
             QVariantMap{{QStringLiteral("A"), record(QStringLiteral("A"), std::nullopt).dictionaryRepresentation()},
                         {QStringLiteral("B"), QVariantMap{{QStringLiteral("Identifier"), QStringLiteral("B")},
                                                           {QStringLiteral("Host"), QStringLiteral("hostXname")},
                                                           {QStringLiteral("Port"), quint64(7651)}}}}}});
        // The X is a placeholder, swapped for the NUL once the XML exists. The length of 9 is
        // given because a plain C string would end at the NUL and leave only "host".
        contents.replace("hostXname", QByteArray("host\0name", 9));
        writeFile(path, contents);
        auto database = openDatabase(path);
        // Both records count, so the odd host costs neither its own record nor its neighbour.
        QCOMPARE(database->knownRouters().size(), 2);
        QVERIFY(database->routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650));
        // Goes through the entry map instead of a lookup by host, because the exact text after the
        // NUL is not something the test can name.
        const auto host =
            RCRouterConnectionSettings(database->knownRouters().value(QStringLiteral("B")).toMap()).host();
        // libplist keeps the length but not the bytes after the NUL; what matters is that it reads.
        QVERIFY(host && host->startsWith(QStringLiteral("host")) && host->contains(QChar(0)));
    }

    void portsOutsideTheTcpRangeReadAsNoPort()
    {
        RCTestHome home;
        const QString path = home.path() + QStringLiteral("/ports/KnownRouterSettings.plist");
        // The port 111111 is only a marker for the replacement below, as a quint64 cannot hold the
        // -1 that the file should contain.
        QByteArray contents = RCPropertyList::toXml(
            QVariantMap{{QStringLiteral("KnownRouters"),
                         QVariantMap{{QStringLiteral("NEG"), QVariantMap{{QStringLiteral("Host"), QStringLiteral("a")},
                                                                         {QStringLiteral("Port"), quint64(111111)}}},
                                     {QStringLiteral("BIG"), QVariantMap{{QStringLiteral("Host"), QStringLiteral("b")},
                                                                         {QStringLiteral("Port"), quint64(65536)}}}}}});
        // The tags are part of the search text, so nothing but that one element changes.
        contents.replace("<integer>111111</integer>", "<integer>-1</integer>");
        writeFile(path, contents);
        auto database = openDatabase(path);
        const QVariantMap routers = database->knownRouters();
        QCOMPARE(RCRouterConnectionSettings(routers.value(QStringLiteral("NEG")).toMap()).port(), quint64(0));
        // The number 65536 is one above the highest port. It reads as 0, the same as the negative
        // one, while the record itself stays in the list.
        QCOMPARE(RCRouterConnectionSettings(routers.value(QStringLiteral("BIG")).toMap()).port(), quint64(0));
    }

    // An interrupted write leaves "<file>.XXXXXX" behind; the next start clears those, and only those.
    void leftoverTemporaryFilesAreRemovedAtStart()
    {
        RCTestHome home;
        const QString folder = home.path() + QStringLiteral("/leftover");
        const QString path = folder + QStringLiteral("/KnownRouterSettings.plist");
        writeFile(path, RCPropertyList::toXml(QVariantMap{{QStringLiteral("KnownRouters"), QVariantMap()}}));
        // Temporary names are the settings file's name, a dot and six letters or digits.
        const QStringList leftovers{QStringLiteral("KnownRouterSettings.plist.aB3xY9"),
                                    QStringLiteral("KnownRouterSettings.plist.Q1w2E3")};
        // Both "backup" and "ab-123" are six characters long, just like a real leftover, so the
        // length of the ending alone must not decide what gets deleted.
        const QStringList kept{QStringLiteral("KnownRouterSettings.plist"),
                               QStringLiteral("KnownRouterSettings.plist.corrupt-20260101T000000Z"),
                               QStringLiteral("KnownRouterSettings.plist.backup"),
                               QStringLiteral("KnownRouterSettings.plist.ab-123"), QStringLiteral("other.txt")};
        // Skips the first kept name, which is the settings file written above. Overwritten with
        // "x" it would count as damaged and be moved aside, which would change the listing.
        for (const QString &name : leftovers + kept.mid(1))
            writeFile(QDir(folder).filePath(name), "x");
        // Opening is all it takes: the clean-up belongs to reading and does not wait for a write.
        openDatabase(path);
        // The listing below is sorted by name, so the expected names are sorted as well. Comparing
        // the full lists catches both a leftover that stayed and a file that was wrongly removed.
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    void createsSupportFolders()
    {
        RCTestHome home;
        RCError error;
        const QString nested = home.path() + QStringLiteral("/a/b/c");
        // None of the three levels exists yet, so the call has to create the parents as well.
        QVERIFY(RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(nested, &error));
        QVERIFY(QFileInfo(nested).isDir());
        // The same call on the finished folder succeeds again, so callers need not check for it
        // first.
        QVERIFY(RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(nested, &error));
        writeFile(home.path() + QStringLiteral("/file"), "x");
        // The path exists as a regular file and the call still reports success. A true result
        // therefore means that something is there, not that it is a folder.
        QVERIFY(
            RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(home.path() + QStringLiteral("/file")));
        // A folder cannot be made below a regular file, whatever rights the user running the test
        // has, so this failure is dependable.
        QVERIFY(!RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(
            home.path() + QStringLiteral("/file/below"), &error));
        // The failure has to fill in the error passed by the caller, so that there is a text to
        // show or log.
        QVERIFY(error.description());
        // Ties the support folder to the temporary home, which is what keeps these tests away from
        // the user's real settings.
        QCOMPARE(RCRouterConnectionSettingsDatabase::applicationSupportDir(),
                 home.dataHome() + QStringLiteral("/org.quillmere.Quillmere"));
    }
};

QTEST_GUILESS_MAIN(TestRCRouterConnectionSettingsDatabase)
#include "TestRCRouterConnectionSettingsDatabase.moc"
