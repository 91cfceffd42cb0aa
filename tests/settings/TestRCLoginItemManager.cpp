// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RCLoginItemManager.h"

#include "RCTestHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// Must equal the identifier that a default-constructed manager uses: addsAValidEntryOnce compares
// such a manager's entry with it.
const QString identifier = QStringLiteral("org.quillmere.Quillmere");

// Validates a desktop entry with the desktop-file-utils tool, where it is installed.
QString validationErrors(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // Callers demand an empty result, so where the tool is missing they fail with this text as
    // their message.
    if (tool.isEmpty())
        return QStringLiteral("desktop-file-validate is not installed");
    QProcess process;
    process.start(tool, {path});
    process.waitForFinished();
    // The exit code alone decides: what the tool prints about an entry that passes is dropped.
    return process.exitCode() == 0 ? QString() : QString::fromUtf8(process.readAll());
}

// Creates the parent folders and a minimal script, then returns the path so that a caller can make
// a program and name it in one expression. The tests need a file that counts as a program, not one
// that does anything.
QString makeExecutable(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    // The execute bit is added to the permissions the file already has, so reading and writing
    // still work.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

// Tests the autostart entry behind start at login, with real files below an RCTestHome that each
// test builds before it asks for a path or a manager. Three questions about an entry are kept
// apart: whether it is in the list, whether it points at the manager's own program, and whether
// the session would start it. An entry can be listed and yet be invalid or turned off, and
// addOrUpdateLoginItem must bring either case back to one good entry.
class TestRCLoginItemManager : public QObject
{
    Q_OBJECT

private slots:
    // With no entry the questions answer false, and a removal reports badArgumentStatus instead of
    // the 0 that handMadeEntryIsNotOurs gets for a successful one.
    void noEntry()
    {
        RCTestHome home;
        RCLoginItemManager manager;
        QVERIFY(!manager.isInLoginItemList());
        QVERIFY(!manager.isLoginItemValid());
        QVERIFY(!manager.isHiddenOnLaunch());
        QCOMPARE(manager.removeLoginItemWithIdentifier(identifier), RCLoginItemManager::badArgumentStatus);
    }

    void addsAValidEntryOnce()
    {
        RCTestHome home;
        RCLoginItemManager manager;
        manager.addOrUpdateLoginItem(false);
        const auto items = manager.items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).bundleIdentifier, std::optional(identifier));
        QVERIFY(!items.at(0).hideOnLaunch);
        QVERIFY(manager.isLoginItemValid());
        // A default-constructed manager names the running executable, which here is the test
        // program itself.
        QCOMPARE(manager.copyURLOfListItem(items.at(0)), std::optional(QCoreApplication::applicationFilePath()));
        const QString errors = validationErrors(items.at(0).filePath);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));

        // A mark that a rewrite would not keep: adding again must leave the very same file.
        const QByteArray before = [&] {
            QFile file(items.at(0).filePath);
            file.open(QIODevice::Append);
            // A # line is a comment in a desktop entry, so the entry stays valid and the second
            // add has no reason to write.
            file.write("# left by the test\n");
            file.close();
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        manager.addOrUpdateLoginItem(false);
        QCOMPARE(manager.items().size(), 1);
        // The path shows that the entry was not replaced under another name; the bytes compared
        // below show that it was not rewritten in place.
        QCOMPARE(manager.items().at(0).filePath, items.at(0).filePath);
        QFile file(items.at(0).filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // What desktops write when the user turns an autostart entry off in their session settings.
    void entryTurnedOffByTheDesktop_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<bool>("enabled");
        // Terminal=false only serves as an anchor: it is written back unchanged, with the Hidden
        // line after it.
        QTest::newRow("Hidden=true") << QByteArray("Terminal=false\n") << QByteArray("Terminal=false\nHidden=true\n")
                                     << false;
        QTest::newRow("GNOME disabled") << QByteArray("X-GNOME-Autostart-enabled=true")
                                        << QByteArray("X-GNOME-Autostart-enabled=false") << false;
        // The value counts, not the presence of the key: Hidden=false leaves the entry on.
        QTest::newRow("Hidden=false") << QByteArray("Terminal=false\n") << QByteArray("Terminal=false\nHidden=false\n")
                                      << true;
    }

    void entryTurnedOffByTheDesktop()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(bool, enabled);
        RCTestHome home;
        RCLoginItemManager manager;
        manager.addOrUpdateLoginItem(false);
        QVERIFY(manager.isLoginItemEnabled());
        const QString path = manager.items().at(0).filePath;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray contents = file.readAll();
        file.close();
        // Replacing text that is absent changes nothing, so without this check a row could pass or
        // fail on an unedited entry.
        QVERIFY(contents.contains(from));
        contents.replace(from, to);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.close();

        // Turned off is not the same as gone: the entry is still listed while isLoginItemEnabled
        // follows the row.
        QVERIFY(manager.isInLoginItemList());
        QCOMPARE(manager.isLoginItemEnabled(), enabled);
        // Adding writes an entry the session starts again.
        manager.addOrUpdateLoginItem(false);
        QCOMPARE(manager.items().size(), 1);
        QVERIFY(manager.isLoginItemEnabled());
        QVERIFY(manager.isLoginItemValid());
    }

    // An entry that differs only in its hidden flag is not left alone as an identical one would
    // be, and the new one takes its place instead of joining it.
    void hiddenFlagChangeReplacesTheEntry()
    {
        RCTestHome home;
        RCLoginItemManager manager;
        manager.addOrUpdateLoginItem(false);
        manager.addOrUpdateLoginItem(true);
        QCOMPARE(manager.items().size(), 1);
        QVERIFY(manager.isHiddenOnLaunch());
        QVERIFY(manager.isLoginItemValid());
    }

    void movedApplicationIsFoundButInvalid()
    {
        RCTestHome home;
        const QString oldPath = makeExecutable(home.path() + QStringLiteral("/old/quillmere"));
        // Both managers share the directory and the identifier and differ only in the program,
        // which is how an application looks after it has moved.
        RCLoginItemManager before(RCLoginItemManager::defaultAutostartDirectory(), identifier, oldPath);
        before.addOrUpdateLoginItem(false);
        QVERIFY(before.isLoginItemValid());

        RCLoginItemManager after; // the running executable is elsewhere
        QVERIFY(after.isInLoginItemList());
        QVERIFY(!after.isLoginItemValid());
        after.addOrUpdateLoginItem(false);
        QCOMPARE(after.items().size(), 1);
        QVERIFY(after.isLoginItemValid());

        // A program that no longer exists cannot be resolved.
        QFile::remove(oldPath);
        QVERIFY(!before.isLoginItemValid());
    }

    // The file carries the identifier as its name and starts this very program, yet it is not
    // taken for the manager's own. Neither the name nor the Exec line is enough to claim an entry.
    void handMadeEntryIsNotOurs()
    {
        RCTestHome home;
        const QString directory = RCLoginItemManager::defaultAutostartDirectory();
        QDir().mkpath(directory);
        QFile handMade(directory + QStringLiteral("/org.quillmere.Quillmere.desktop"));
        QVERIFY(handMade.open(QIODevice::WriteOnly));
        handMade.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Quillmere\nExec=%1\n")
                           .arg(QCoreApplication::applicationFilePath())
                           .toUtf8());
        handMade.close();
        RCLoginItemManager manager;
        QVERIFY(!manager.isInLoginItemList());
        manager.addOrUpdateLoginItem(false);
        // items() lists the hand-made entry too, so the count of 2 shows that the new entry went
        // into a file of its own.
        QCOMPARE(manager.items().size(), 2);
        QVERIFY(handMade.exists()); // never overwritten
        QVERIFY(manager.isLoginItemValid());
        // Removal by identifier takes only the manager's entry: of the two items, one is left.
        QCOMPARE(manager.removeLoginItemWithIdentifier(identifier), quint32(0));
        QCOMPARE(manager.items().size(), 1);
    }

    // A build folder may vanish; the login item names the AppImage or the installed copy when there is one.
    void choosesTheInstalledProgram_data()
    {
        // Relative paths in these rows are placed below the test home by the test; an absolute one
        // is used as it stands.
        QTest::addColumn<QString>("appImage");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QStringList>("installed"); // executables made in the fake prefixes
        QTest::addColumn<QString>("expected");
        const QString build = QStringLiteral("build/src/quillmere");
        const QString local = QStringLiteral("local/bin/quillmere");
        const QString usr = QStringLiteral("usr/bin/quillmere");
        QTest::newRow("AppImage") << QStringLiteral("/opt/Quillmere.AppImage") << build << QStringList{usr}
                                  << QStringLiteral("/opt/Quillmere.AppImage");
        QTest::newRow("relative AppImage ignored")
            << QStringLiteral("Quillmere.AppImage") << build << QStringList{usr} << usr;
        // A running program that is itself an installed copy is kept, even though local/bin comes
        // before usr/bin in the search.
        QTest::newRow("installed copy runs") << QString() << usr << QStringList{local, usr} << usr;
        QTest::newRow("build, installed in first prefix") << QString() << build << QStringList{local, usr} << local;
        QTest::newRow("build, installed in a later prefix") << QString() << build << QStringList{usr} << usr;
        QTest::newRow("build, nothing installed") << QString() << build << QStringList() << build;
        // The running program has another file name, so the installed quillmere is not put in its
        // place.
        QTest::newRow("another program keeps its path")
            << QString() << QStringLiteral("build/tests/TestSomething") << QStringList{usr}
            << QStringLiteral("build/tests/TestSomething");
    }

    void choosesTheInstalledProgram()
    {
        QFETCH(QString, appImage);
        QFETCH(QString, running);
        QFETCH(QStringList, installed);
        QFETCH(QString, expected);
        RCTestHome home;
        const auto at = [&](const QString &relative) {
            return home.path() + QLatin1Char('/') + relative;
        };
        makeExecutable(at(running));
        for (const QString &path : std::as_const(installed))
            makeExecutable(at(path));
        // A plain file that is not executable is no installed program.
        QDir().mkpath(at(QStringLiteral("other/bin")));
        // Its folder comes first in the search list, so a search that looked only for the name
        // would stop at this file.
        QFile leftover(at(QStringLiteral("other/bin/quillmere")));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        // The order is the search priority: with copies in both local and usr, a build run gets
        // the one in local.
        const QStringList directories{at(QStringLiteral("other/bin")), at(QStringLiteral("local/bin")),
                                      at(QStringLiteral("usr/bin"))};
        const QString chosen = RCLoginItemManager::chooseApplicationPath(appImage, at(running), directories);
        QCOMPARE(chosen, QDir::isAbsolutePath(expected) ? expected : at(expected));
    }

    void buildRunRepairsAnEntryThatPointsIntoTheBuild()
    {
        RCTestHome home;
        const QString build = makeExecutable(home.path() + QStringLiteral("/build/src/quillmere"));
        const QString bin = home.path() + QStringLiteral("/prefix/bin");
        // Nothing exists in the prefix yet, so the choice falls back to the running build.
        RCLoginItemManager fromBuild(RCLoginItemManager::defaultAutostartDirectory(), identifier,
                                     RCLoginItemManager::chooseApplicationPath(QString(), build, {bin}));
        fromBuild.addOrUpdateLoginItem(false);
        QCOMPARE(fromBuild.copyURLOfListItem(fromBuild.copyItemWithIdentifier(identifier)), std::optional(build));

        // Once installed, the same build run finds its entry invalid and points it at the installed copy.
        const QString installed = makeExecutable(bin + QStringLiteral("/quillmere"));
        // The program is chosen before the manager is built, so noticing the installed copy takes
        // a new choice and a new manager.
        RCLoginItemManager afterInstall(RCLoginItemManager::defaultAutostartDirectory(), identifier,
                                        RCLoginItemManager::chooseApplicationPath(QString(), build, {bin}));
        QVERIFY(afterInstall.isInLoginItemList());
        QVERIFY(!afterInstall.isLoginItemValid());
        afterInstall.addOrUpdateLoginItem(false);
        QCOMPARE(afterInstall.items().size(), 1);
        QVERIFY(afterInstall.isLoginItemValid());
        QCOMPARE(afterInstall.copyURLOfListItem(afterInstall.copyItemWithIdentifier(identifier)),
                 std::optional(installed));
    }

    // Folder names holding characters that mean something to a shell or in an Exec line, where %
    // starts a field code and a backslash escapes. None contains a slash, so each row makes a
    // single folder.
    void quotesPathsSoNothingElseRuns_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::newRow("space") << QStringLiteral("my apps");
        QTest::newRow("quotes and dollar") << QStringLiteral("it's \"$HOME\"");
        QTest::newRow("shell") << QStringLiteral("a;rm -rf ~;`id`|x&(y)");
        QTest::newRow("backslash and percent") << QStringLiteral("back\\slash 100%");
    }

    void quotesPathsSoNothingElseRuns()
    {
        QFETCH(QString, directory);
        RCTestHome home;
        const QString program =
            makeExecutable(home.path() + QLatin1Char('/') + directory + QStringLiteral("/quillmere"));
        RCLoginItemManager manager(RCLoginItemManager::defaultAutostartDirectory(), identifier, program);
        manager.addOrUpdateLoginItem(false);
        QVERIFY(manager.isLoginItemValid());
        const auto item = manager.copyItemWithIdentifier(identifier);
        // Parsing the Exec line must give back the exact path. A quote or an escape that is
        // missing or doubled would cut the path short or change it. The line is only parsed here,
        // not run.
        QCOMPARE(RCLoginItemManager::firstExecArgument(item->exec), std::optional(program));
        const QString errors = validationErrors(item->filePath);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    }
};

// The tests need an application object for applicationFilePath, but no display.
QTEST_GUILESS_MAIN(TestRCLoginItemManager)
#include "TestRCLoginItemManager.moc"
