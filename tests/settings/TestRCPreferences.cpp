// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RCLoginItemManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCPreferencesObserver.h"

#include "RCLogCapture.h"
#include "RCTestHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Logs each notice as "name:key". Observers that share one list show in it who was told, about
// which key and in what order.
class Observer : public RCPreferencesObserver
{
public:
    explicit Observer(QStringList *log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    void preferenceChangedForKey(const QString &key) override { *m_log << m_name + QLatin1Char(':') + key; }

private:
    // Not owned: the list must outlive the observer.
    QStringList *m_log;
    QString m_name;
};

} // namespace

// Tests the preferences through their file: values are set on one RCPreferences and read by
// another, built later on the same path, so that only what reached the disk counts. Other tests
// write the file by hand before the first object is built, or use a separate RCLoginItemManager to
// look at the entry that the start at login setting controls. Observers are declared after the
// preferences and so are destroyed first, which is why the tests unregister them before they end.
class TestRCPreferences : public QObject
{
    Q_OBJECT

private slots:
    void firstRunGivesDefaultsAndStoresNothing()
    {
        RCTestHome home;
        {
            RCPreferences preferences;
            QCOMPARE(preferences.routerHost(), QStringLiteral("127.0.0.1"));
            QCOMPARE(preferences.routerPort(), quint64(7650));
            QCOMPARE(preferences.isFirstStart(), true);
            QCOMPARE(preferences.startOnSystemStartup(), false);
            QCOMPARE(preferences.showNotificationsType(), RCBannerFilter::CautionsOnly);
            // These are the defaults, set explicitly: a value equal to the default must not be
            // stored.
            preferences.setRouterPort(7650);
            preferences.setIsFirstStart(true);
            preferences.synchronize();
        }
        QFile file(RCPreferences::defaultFilePath());
        // A missing file and a blank one both count as nothing stored. The file is opened only
        // when it exists.
        QVERIFY(!file.exists() || (file.open(QIODevice::ReadOnly) && file.readAll().trimmed().isEmpty()));
    }

    // An operation is a word and its argument, which writeRules splits at the space: "port 7651"
    // becomes setRouterPort(7651). The second column is the whole log expected from an observer
    // named a.
    void writeRules_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("port at its default tells nobody") << QStringLiteral("port 7650") << QStringList{};
        QTest::newRow("new port tells once")
            << QStringLiteral("port 7651") << QStringList{QStringLiteral("a:RouterPort")};
        QTest::newRow("same host tells nobody") << QStringLiteral("host 127.0.0.1") << QStringList{};
        QTest::newRow("first start false tells")
            << QStringLiteral("firststart 0") << QStringList{QStringLiteral("a:FirstStart")};
        QTest::newRow("first start true (default) tells nobody") << QStringLiteral("firststart 1") << QStringList{};
        QTest::newRow("notification type always tells")
            << QStringLiteral("notify 1") << QStringList{QStringLiteral("a:ShowNotificationType")};
        // Nothing is stored in a fresh home, so the notice comes even though the removal changes
        // no value.
        QTest::newRow("removal always tells")
            << QStringLiteral("remove RouterHost") << QStringList{QStringLiteral("a:RouterHost")};
    }

    void writeRules()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, told);
        RCTestHome home;
        RCPreferences preferences;
        QStringList log;
        Observer observer(&log, QStringLiteral("a"));
        // Watching all four keys brings to light a notice under the wrong key or one too many,
        // since the whole log is compared.
        for (const QString &key : {RCPreferences::routerHostKey, RCPreferences::routerPortKey,
                                   RCPreferences::firstStartKey, RCPreferences::showNotificationTypeKey})
            preferences.addObserver(&observer, key);
        const QStringList parts = operation.split(QLatin1Char(' '));
        if (parts[0] == QLatin1String("port"))
            preferences.setRouterPort(parts[1].toULongLong());
        else if (parts[0] == QLatin1String("host"))
            preferences.setRouterHost(parts[1]);
        else if (parts[0] == QLatin1String("firststart"))
            preferences.setIsFirstStart(parts[1] == QLatin1String("1"));
        else if (parts[0] == QLatin1String("notify"))
            preferences.setInteger(parts[1].toLongLong(), RCPreferences::showNotificationTypeKey);
        else
            preferences.removeObjectForKey(parts[1]);
        QCOMPARE(log, told);
        preferences.removeObserver(&observer);
    }

    void storedValuesSurviveAndCompareByMeaning()
    {
        RCTestHome home;
        {
            // The braces end this object's life, so the next one can know these values only from
            // the file.
            RCPreferences preferences;
            preferences.setRouterPort(7651);
            preferences.setRouterHost(QStringLiteral("router.lan"));
            preferences.setIsFirstStart(false);
        }
        RCPreferences preferences;
        QCOMPARE(preferences.routerPort(), quint64(7651));
        QCOMPARE(preferences.isFirstStart(), false);
        QStringList log;
        Observer observer(&log, QStringLiteral("a"));
        preferences.addObserver(&observer, RCPreferences::routerPortKey);
        preferences.addObserver(&observer, RCPreferences::firstStartKey);
        preferences.setRouterPort(7651); // read back from the file as text, still the same port
        preferences.setIsFirstStart(false);
        QVERIFY(log.isEmpty());

        // Removing the stored router.lan brings the default back; the key does not become empty.
        preferences.removeObjectForKey(RCPreferences::routerHostKey);
        QCOMPARE(preferences.routerHost(), QStringLiteral("127.0.0.1"));
        preferences.removeObserver(&observer);
    }

    void observersInOrderAddedTwiceRemovedEverywhere()
    {
        RCTestHome home;
        RCPreferences preferences;
        QStringList log;
        Observer first(&log, QStringLiteral("first"));
        Observer second(&log, QStringLiteral("second"));
        // The first observer is registered for the port twice, around the second, and once more
        // for the host. Registrations form a list and not a set, so a port change tells first,
        // second, first.
        preferences.addObserver(&first, RCPreferences::routerPortKey);
        preferences.addObserver(&second, RCPreferences::routerPortKey);
        preferences.addObserver(&first, RCPreferences::routerPortKey);
        preferences.addObserver(&first, RCPreferences::routerHostKey);
        preferences.setRouterPort(1);
        QCOMPARE(log, (QStringList{QStringLiteral("first:RouterPort"), QStringLiteral("second:RouterPort"),
                                   QStringLiteral("first:RouterPort")}));
        log.clear();
        // One call drops all three registrations of this observer. It was the only one watching
        // the host, so the host change below leaves no trace in the log.
        preferences.removeObserver(&first);
        preferences.setRouterPort(2);
        preferences.setRouterHost(QStringLiteral("h"));
        QCOMPARE(log, QStringList{QStringLiteral("second:RouterPort")});
        preferences.removeObserver(&second);
    }

    // The list of observers changes while it is being worked through: the remover is told first
    // and unregisters the second. Working from a copy taken at the start would still reach the
    // second, which in real use may already be destroyed.
    void observerRemovedDuringNotificationIsNotTold()
    {
        RCTestHome home;
        RCPreferences preferences;
        QStringList log;
        Observer second(&log, QStringLiteral("second"));
        struct Remover : RCPreferencesObserver
        {
            RCPreferences *preferences;
            RCPreferencesObserver *victim;
            void preferenceChangedForKey(const QString &) override { preferences->removeObserver(victim); }
        } remover;
        remover.preferences = &preferences;
        remover.victim = &second;
        // The order matters: registered after its victim, the remover would act too late and the
        // log would not be empty.
        preferences.addObserver(&remover, RCPreferences::routerPortKey);
        preferences.addObserver(&second, RCPreferences::routerPortKey);
        preferences.setRouterPort(9);
        QVERIFY(log.isEmpty());
        preferences.removeObserver(&remover);
    }

    // A hand-edited file: values that do not convert to their key's type read as the registered default.
    void unconvertibleStoredValuesReadAsTheDefault_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("port of letters") << QByteArray("RouterPort=abc");
        // A conversion that wrapped around would turn -1 into a huge unsigned port.
        QTest::newRow("negative port") << QByteArray("RouterPort=-1");
        // Rounding would give 7651, which the test can tell from the default 7650.
        QTest::newRow("fractional port") << QByteArray("RouterPort=7650.7");
        QTest::newRow("empty port") << QByteArray("RouterPort=");
        QTest::newRow("notification type of letters") << QByteArray("ShowNotificationType=garbage");
        QTest::newRow("negative notification type") << QByteArray("ShowNotificationType=-1");
        // An unquoted comma makes the value a list, and a list is not accepted as a host.
        QTest::newRow("host as a list") << QByteArray("RouterHost=a, b");
    }

    void unconvertibleStoredValuesReadAsTheDefault()
    {
        QFETCH(QByteArray, line);
        RCTestHome home;
        // QFile does not create missing folders, and no RCPreferences has run yet that could have
        // made this one.
        QDir().mkpath(QFileInfo(RCPreferences::defaultFilePath()).path());
        QFile file(RCPreferences::defaultFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Keys without a group live in the [General] section.
        file.write("[General]\n" + line + "\n");
        file.close();

        RCPreferences preferences;
        // The line spoils one key and the others are absent, so all three defaults hold for every
        // row.
        QCOMPARE(preferences.routerPort(), quint64(7650));
        QCOMPARE(preferences.showNotificationsType(), RCBannerFilter::CautionsOnly);
        QCOMPARE(preferences.routerHost(), QStringLiteral("127.0.0.1"));
    }

    // The counterpart to the test above: strict reading must not reject good values. A space after
    // the equals sign is ignored, 0 is a real notification type and not a missing one, and the
    // colons of ::1 stay part of the host.
    void wellFormedStoredValuesStillRead()
    {
        RCTestHome home;
        QDir().mkpath(QFileInfo(RCPreferences::defaultFilePath()).path());
        QFile file(RCPreferences::defaultFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nRouterPort= 7651\nShowNotificationType=0\nRouterHost=::1\n");
        file.close();
        RCPreferences preferences;
        QCOMPARE(preferences.routerPort(), quint64(7651));
        QCOMPARE(preferences.showNotificationsType(), RCBannerFilter::AllMessages);
        QCOMPARE(preferences.routerHost(), QStringLiteral("::1"));
    }

    void unwritableFileWarnsOnce()
    {
        RCTestHome home;
        // A folder where the file should be: nothing can be written there.
        const QString path = home.path() + QStringLiteral("/blocked.conf");
        QVERIFY(QDir().mkpath(path));
        // Installed before the preferences are built, so warnings from the constructor are counted
        // too.
        RCLogCapture log;
        RCPreferences preferences(path);
        preferences.setRouterPort(7651);
        preferences.setRouterHost(QStringLiteral("router.lan"));
        preferences.setShowNotificationsType(RCBannerFilter::AllMessages);
        const auto warnings = std::count_if(log.lines().cbegin(), log.lines().cend(), [&](const auto &line) {
            return line.type == QtWarningMsg &&
                   line.message.contains(QStringLiteral("Cannot write the preferences file")) &&
                   line.message.contains(path);
        });
        // Three settings changed and none could be saved, but the user is warned once and not at
        // each change.
        QCOMPARE(warnings, 1);
        // The values still hold for this run.
        QCOMPARE(preferences.routerPort(), quint64(7651));
    }

    // A file that does not parse cleanly would lose what did not parse at the next write: a copy is kept
    // beside it first, and what parsed is used.
    void damagedFileIsCopiedAsideBeforeAnyWrite_data()
    {
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<bool>("damaged");
        // Comments and blank lines are no damage, so this row expects no corrupt copy.
        QTest::newRow("clean, with comments and blank lines")
            << QByteArray("; note\n# note\n\nFirstStart=false\n") << false;
        QTest::newRow("a line without =") << QByteArray("this line has no equals sign\n") << true;
        QTest::newRow("a line with no key") << QByteArray("=value\n") << true;
        // The length is given because the literal would otherwise end at its first NUL: 16
        // characters of FirstStart=false, two NULs and the line end make 19.
        QTest::newRow("NUL bytes") << QByteArray("FirstStart=false\0\0\n", 19) << true;
        QTest::newRow("invalid UTF-8") << QByteArray("Comment=\xff\xfe\xc3\n") << true;
        QByteArray binary(512, '\0');
        // Garbage that is the same in every run: the bytes start 0, 138, 25 and stay within 0 to
        // 250.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = static_cast<char>((i * 7919) % 251);
        QTest::newRow("binary garbage") << binary << true;
    }

    void damagedFileIsCopiedAsideBeforeAnyWrite()
    {
        QFETCH(QByteArray, damage);
        QFETCH(bool, damaged);
        RCTestHome home;
        const QString path = RCPreferences::defaultFilePath();
        QDir().mkpath(QFileInfo(path).path());
        // The damage sits between two good lines, and the extra line end keeps RouterPort on a
        // line of its own whatever the damage ends with.
        const QByteArray contents = "[General]\nRouterHost=router.lan\n" + damage + "\nRouterPort=7651\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();

        RCLogCapture log;
        RCPreferences preferences;
        QCOMPARE(preferences.routerHost(), QStringLiteral("router.lan"));
        preferences.setRouterPort(7652);
        preferences.synchronize();

        // The pattern matches only copies made for damage, so one made because of comments does
        // not count in the clean row.
        const QStringList aside = QFileInfo(path).dir().entryList({QStringLiteral("Quillmere.conf.corrupt-*")});
        QCOMPARE(aside.size(), damaged ? 1 : 0);
        if (!damaged)
            return;
        QVERIFY2(QRegularExpression(QStringLiteral("^Quillmere\\.conf\\.corrupt-\\d{8}T\\d{6}Z$"))
                     .match(aside.first())
                     .hasMatch(),
                 qPrintable(aside.first()));
        const QString asidePath = QFileInfo(path).dir().filePath(aside.first());
        QFile kept(asidePath);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The copy holds the original bytes, including those that could not be parsed.
        QCOMPARE(kept.readAll(), contents);
        // The warning must name the copy, or the user would not know where the old contents went.
        QVERIFY(std::any_of(log.lines().cbegin(), log.lines().cend(), [&](const RCLogCapture::Line &line) {
            return line.type == QtWarningMsg && line.message.contains(asidePath);
        }));
        // A fresh object reads the new port, so the damaged file was replaced by a usable one.
        QCOMPARE(RCPreferences().routerPort(), quint64(7652));
    }

    // Comment lines are not written back: the file as the user wrote it is copied aside once, before the
    // first write, and the values are kept.
    void commentLinesAreCopiedAsideBeforeTheFirstWrite()
    {
        RCTestHome home;
        const QString path = RCPreferences::defaultFilePath();
        QDir().mkpath(QFileInfo(path).path());
        // Both comment signs appear, one of them ahead of the section header. Other is a key
        // unknown to the program, which must survive the rewrite.
        const QByteArray contents = "; my router\n[General]\n# the one upstairs\nRouterHost=router.lan\nOther=kept\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();

        RCLogCapture log;
        RCPreferences preferences;
        // Loading alone makes no copy; only a write would lose the comments.
        QVERIFY(QFileInfo(path).dir().entryList({QStringLiteral("Quillmere.conf.*")}).isEmpty()); // not before
        preferences.setRouterPort(7652);
        preferences.setRouterPort(7653);
        // The wider pattern would also show a corrupt copy. Its last dot keeps the preferences
        // file itself out of the count.
        const QStringList aside = QFileInfo(path).dir().entryList({QStringLiteral("Quillmere.conf.*")});
        QCOMPARE(aside.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^Quillmere\\.conf\\.with-comments-\\d{8}T\\d{6}Z$"))
                     .match(aside.first())
                     .hasMatch(),
                 qPrintable(aside.first()));
        QFile kept(QFileInfo(path).dir().filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), contents);
        // The mask 0x0077 covers the group and other bits, so only the owner may open the copy.
        QCOMPARE(kept.permissions() & 0x0077, QFileDevice::Permissions());
        QVERIFY(log.lines().cend() != std::find_if(log.lines().cbegin(), log.lines().cend(), [&](const auto &line) {
                    return line.message.contains(kept.fileName());
                }));

        RCPreferences nextRun;
        QCOMPARE(nextRun.routerHost(), QStringLiteral("router.lan"));
        QCOMPARE(nextRun.routerPort(), quint64(7653));
        QCOMPARE(nextRun.stringForKey(QStringLiteral("Other")), QStringLiteral("kept"));
        nextRun.setRouterPort(7654); // no comments left: no second copy
        QCOMPARE(QFileInfo(path).dir().entryList({QStringLiteral("Quillmere.conf.*")}).size(), 1);
    }

    // The user turned our entry off in the desktop's session settings: the setting reads off and the
    // entry stays as the desktop left it, until start at login is turned on here again.
    void entryTurnedOffByTheDesktopTurnsTheSettingOff()
    {
        RCTestHome home;
        // A second view of the autostart folder, which shows what the preferences really left on
        // disk.
        RCLoginItemManager items;
        {
            RCPreferences preferences;
            preferences.setStartOnSystemStartup(true);
        }
        const QString entry = items.copyItemWithIdentifier(QStringLiteral("org.quillmere.Quillmere"))->filePath;
        QFile file(entry);
        QVERIFY(file.open(QIODevice::Append));
        file.write("Hidden=true\n");
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Kept to show later that syncing does not touch a single byte of the entry.
        const QByteArray disabled = file.readAll();
        file.close();

        RCPreferences preferences; // the next start
        // The stored setting still says on: the desktop changed only the entry, and the two meet
        // in syncLoginItemPrefs.
        QCOMPARE(preferences.startOnSystemStartup(), true);
        preferences.syncLoginItemPrefs();
        QCOMPARE(preferences.startOnSystemStartup(), false);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), disabled);
        file.close();
        // The setting is now off while the entry still exists, and a second sync must not take
        // that as a reason to delete it.
        preferences.syncLoginItemPrefs(); // and at the start after
        QCOMPARE(items.items().size(), 1);
        QVERIFY(!items.isLoginItemEnabled());

        // Turning the setting on here is a fresh decision by the user, so it overrides the
        // desktop's and replaces the disabled entry.
        preferences.setStartOnSystemStartup(true);
        QCOMPARE(items.items().size(), 1);
        QVERIFY(items.isLoginItemEnabled());
        QVERIFY(items.isLoginItemValid());
        QCOMPARE(preferences.startOnSystemStartup(), true);
    }

    void startAtLoginKeepsLoginItemsInStep()
    {
        RCTestHome home;
        RCPreferences preferences;
        RCLoginItemManager items;
        preferences.setStartOnSystemStartup(true);
        QVERIFY(items.isInLoginItemList());
        QVERIFY(items.isLoginItemValid());
        const QString entry = items.copyItemWithIdentifier(QStringLiteral("org.quillmere.Quillmere"))->filePath;
        // The time of the last change stands in for the contents: had the entry been rewritten, it
        // would normally differ.
        const QDateTime written = QFileInfo(entry).lastModified();

        // A valid entry is left as it is.
        preferences.setStartOnSystemStartup(true);
        QCOMPARE(QFileInfo(entry).lastModified(), written);
        QCOMPARE(items.items().size(), 1);

        // An entry pointing elsewhere is repaired, with a warning.
        RCLoginItemManager elsewhere(RCLoginItemManager::defaultAutostartDirectory(),
                                     QStringLiteral("org.quillmere.Quillmere"), QStringLiteral("/bin/true"));
        // The good entry goes first, so that the one for /bin/true is the only entry with this
        // identifier and the list counts as invalid.
        QFile::remove(entry);
        elsewhere.addLoginItemWithPath(QStringLiteral("/bin/true"), QStringLiteral("org.quillmere.Quillmere"), false);
        QVERIFY(!items.isLoginItemValid());
        RCLogCapture log;
        // The setting is still on, so syncing repairs the entry; compare
        // entryTurnedOffByTheDesktopTurnsTheSettingOff, where a disabled entry turns the setting
        // off instead.
        preferences.syncLoginItemPrefs();
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("Will repair invalid login item...")));
        QVERIFY(items.isLoginItemValid());
        QCOMPARE(items.items().size(), 1);

        // Switching off through the preferences removes the entry altogether, unlike a switch made
        // by the desktop, which leaves it in place.
        preferences.setStartOnSystemStartup(false);
        QVERIFY(!items.isInLoginItemList());
    }
};

QTEST_GUILESS_MAIN(TestRCPreferences)
#include "TestRCPreferences.moc"
