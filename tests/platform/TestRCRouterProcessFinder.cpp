// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCRouterProcessFinder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Router = RCRouterProcessFinder::Router;
// Lets Router::Kind serve as a column type of a Qt Test table, whose cells are stored and fetched
// by their meta-type.
Q_DECLARE_METATYPE(Router::Kind)

namespace {

// A process folder as /proc shows one: its command line, NUL-separated.
void addProcess(const QString &proc, int pid, const QByteArray &cmdline)
{
    const QString folder = proc + QLatin1Char('/') + QString::number(pid);
    // A failed QVERIFY here marks the test as failed but returns from this helper only, so find()
    // carries on with its next line.
    QVERIFY(QDir().mkpath(folder));
    // Closed, and so flushed, when the helper returns: the finder reads the whole command line
    // afterwards.
    QFile file(folder + QStringLiteral("/cmdline"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(cmdline);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Makes the parent folders first, as QFile creates none: the file under home needs both "home"
    // and ".i2pd". A folder already there counts as success.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The only live "enabled = true" is under [http], and the one under [i2pcontrol] is commented out.
// A reader that ignored sections would take this for switched on.
const QByteArray stockConfig = "# i2pd as packaged\n[http]\nenabled = true\n[i2pcontrol]\n# enabled = false\n"
                               "# address = 127.0.0.1\n# port = 7650\n";
const QByteArray enabledConfig = "[i2pcontrol]\nenabled = true\nport = 7650\n";

} // namespace

// Which router runs on this computer, and whether its configuration has I2PControl on, read off /proc.
class TestRCRouterProcessFinder : public QObject
{
    Q_OBJECT

private slots:
    void find_data()
    {
        QTest::addColumn<QList<QByteArray>>("processes"); // "@" stands for the test's folder
        QTest::addColumn<bool>("found");
        // Rows that expect no router fill this cell and the next two with placeholders: find()
        // returns before comparing them.
        QTest::addColumn<Router::Kind>("kind");
        QTest::addColumn<QString>("configPath"); // "@" for the test's folder, "~" for its home
        QTest::addColumn<bool>("controlEnabled");

        // The length is passed because a QByteArray made from a plain literal would stop at the
        // first NUL and lose the arguments.
        const QByteArray shell("/bin/bash\0-l\0", 12);
        QTest::newRow("no router") << QList<QByteArray>{shell} << false << Router::Kind::I2pd << QString() << false;
        QTest::newRow("i2pd of this user, stock configuration")
            << QList<QByteArray>{shell, QByteArray("i2pd\0", 5)} << true << Router::Kind::I2pd
            << QStringLiteral("~/.i2pd/i2pd.conf") << false;
        // The length counts each NUL: 13 for the program, 1, 16 for "--conf=@/on.conf" and 1 make
        // 31. It is counted before "@" is replaced, so it doesn't depend on the folder's path.
        QTest::newRow("i2pd with a configuration of its own")
            << QList<QByteArray>{QByteArray("/usr/bin/i2pd\0--conf=@/on.conf\0", 31)} << true << Router::Kind::I2pd
            << QStringLiteral("@/on.conf") << true;
        QTest::newRow("i2pd with its configuration as a separate argument")
            << QList<QByteArray>{QByteArray("i2pd\0--conf\0@/off.conf\0", 23)} << true << Router::Kind::I2pd
            << QStringLiteral("@/off.conf") << false;
        // Only the folder is named, so the finder has to add the file name i2pd.conf itself.
        QTest::newRow("i2pd with a data folder")
            << QList<QByteArray>{QByteArray("i2pd\0--datadir=@/data\0", 22)} << true << Router::Kind::I2pd
            << QStringLiteral("@/data/i2pd.conf") << false;
        // Without a path in the arguments, --service leads to the system's file instead of the one
        // in the home folder.
        QTest::newRow("the system's service")
            << QList<QByteArray>{QByteArray("/usr/sbin/i2pd\0--service\0", 25)} << true << Router::Kind::I2pd
            << QStringLiteral("/etc/i2pd/i2pd.conf") << false;
        // The file leaves I2PControl off, so the expected true can come from the argument alone.
        QTest::newRow("switched on on the command line")
            << QList<QByteArray>{QByteArray("i2pd\0--conf=@/off.conf\0--i2pcontrol.enabled=true\0", 49)} << true
            << Router::Kind::I2pd << QStringLiteral("@/off.conf") << true;
        // The program is just "java": the class name among its arguments is what tells the router.
        // No configuration path is expected for it.
        QTest::newRow("the Java router") << QList<QByteArray>{QByteArray(
                                                "/usr/bin/java\0-Xmx128m\0net.i2p.router.RouterLaunch\0", 51)}
                                         << true << Router::Kind::JavaI2P << QString() << false;
        // The one with it on gets process number 100 and the other 101, so taking the lowest
        // number would fail here.
        QTest::newRow("two routers: the one with I2PControl off")
            << QList<QByteArray>{QByteArray("i2pd\0--conf=@/on.conf\0", 22),
                                 QByteArray("i2pd\0--conf=@/off.conf\0", 23)}
            << true << Router::Kind::I2pd << QStringLiteral("@/off.conf") << false;
        // The command line may be another user's: a path that would add lines to what the user pastes is no path.
        QTest::newRow("a configuration path with a line break")
            << QList<QByteArray>{QByteArray("i2pd\0--conf=@/x.conf\n[i2pcontrol]\nport=1\0", 41)} << true
            << Router::Kind::I2pd << QStringLiteral("~/.i2pd/i2pd.conf") << false;
        // Only the last part of the program's path may count: here that is "watch", though a
        // folder above it is called i2pd.
        QTest::newRow("a program named like a router's folder")
            << QList<QByteArray>{QByteArray("/opt/i2pd/bin/watch\0", 20)} << false << Router::Kind::I2pd << QString()
            << false;
    }

    void find()
    {
        QFETCH(QList<QByteArray>, processes);
        QFETCH(bool, found);
        QFETCH(Router::Kind, kind);
        QFETCH(QString, configPath);
        QFETCH(bool, controlEnabled);
        QTemporaryDir dir;
        const QString proc = dir.filePath(QStringLiteral("proc"));
        const QString home = dir.filePath(QStringLiteral("home"));
        writeFile(dir.filePath(QStringLiteral("on.conf")), enabledConfig);
        writeFile(dir.filePath(QStringLiteral("off.conf")), stockConfig);
        writeFile(dir.filePath(QStringLiteral("data/i2pd.conf")), stockConfig);
        writeFile(home + QStringLiteral("/.i2pd/i2pd.conf"), stockConfig);
        int pid = 100;
        // Each command line is a copy, since replace() changes it in place. The numbers run up
        // from 100 in the order of the row's list.
        for (QByteArray cmdline : processes)
            addProcess(proc, pid++, cmdline.replace('@', dir.path().toLocal8Bit()));
        QDir().mkpath(proc + QStringLiteral("/self")); // not a process number

        // The folders made above belong to the user running the test, whose id is passed here; a
        // bare "i2pd" is thus expected to use the file under home.
        const RCRouterProcessFinder finder(proc, home, RCRouterProcessFinder::currentUserId());
        const std::optional<Router> router = finder.find();
        QCOMPARE(router.has_value(), found);
        // Both sides agree that there is none; going on would dereference an empty optional.
        if (!router)
            return;
        QCOMPARE(router->kind, kind);
        QString expected = configPath;
        expected.replace(QLatin1Char('@'), dir.path()).replace(QLatin1Char('~'), home);
        QCOMPARE(router->configPath, expected);
        // The system's file is whatever this machine has; the rest are the test's own.
        if (!configPath.startsWith(QLatin1String("/etc/")))
            QCOMPARE(router->controlEnabled, controlEnabled);
    }

    void configEnablesControl_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("as packaged") << stockConfig << false;
        QTest::newRow("switched on") << enabledConfig << true;
        // The switch counts only inside its own section: the [http] one comes later and must not
        // carry over.
        QTest::newRow("another section's switch")
            << QByteArray("[i2pcontrol]\nport = 7650\n[http]\nenabled = true\n") << false;
        // Section, key and value are matched without regard to case, and the spaces around them
        // are dropped.
        QTest::newRow("spaces and case") << QByteArray("[I2PControl]\n  Enabled=TRUE  \n") << true;
        // When a key is repeated, its last value wins.
        QTest::newRow("switched off again") << QByteArray("[i2pcontrol]\nenabled = true\nenabled = false\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void configEnablesControl()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, enabled);
        QCOMPARE(RCRouterProcessFinder::configEnablesControl(config), enabled);
    }
};

QTEST_GUILESS_MAIN(TestRCRouterProcessFinder)
#include "TestRCRouterProcessFinder.moc"
