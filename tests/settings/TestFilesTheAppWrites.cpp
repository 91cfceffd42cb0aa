// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCAtomicFileWriter.h"
#include "settings/RCLoginItemManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCLogCapture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Drives the real settings writers and the atomic file writer on a small file system, where the
// tests can use up the space. The main test writes an old file, fills the disk, tries a larger
// write, compares the folder with its earlier state, then frees the space and repeats the write.
// Two further tests cover targets that are not regular files, and links and permissions. They
// share the root folder read from the environment at the start, and each clears its own subfolder
// first, so leftovers of an earlier run do not matter.
enum class Writer
{
    Preferences,
    KnownRouters,
    AutostartEntry
};

constexpr qint64 pageSize = 4096;

// Gives an empty array when the file cannot be opened, so a caller comparing two results must
// first make sure that one is not empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the blocks open to ordinary users. The -1 of a failed call matches none of the amounts
// the test expects.
qint64 freeBytes(const QString &folder)
{
    struct statvfs info = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

// Takes all the space of the file system at `path`, then gives back `leave` bytes (whole pages on a tmpfs).
bool fill(const QString &path, qint64 leave)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray chunk(pageSize, 'f');
    qint64 size = 0;
    // Writes until the file system takes no more; a short write still counts towards the size.
    for (;;) {
        const ssize_t n = ::write(fd, chunk.constData(), static_cast<size_t>(chunk.size()));
        if (n <= 0)
            break;
        size += n;
    }
    // Rounds down to whole pages before giving space back: with 40,960 bytes written and 4,096 to
    // leave, the file is cut to 36,864. The lower bound of 0 avoids a negative length. The file
    // stays after closing and holds the space until it is removed.
    const bool ok = ::ftruncate(fd, std::max<qint64>(0, size / pageSize * pageSize - leave)) == 0;
    ::close(fd);
    return ok;
}

// Everything in `folder` but `exceptions`: a temporary file left behind shows here.
QStringList entriesBut(const QString &folder, const QStringList &exceptions)
{
    // Hidden brings in names starting with a dot, and System brings in FIFOs, devices and broken
    // links, which a plain listing would miss.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : exceptions)
        names.removeAll(name);
    return names;
}

} // namespace

// Lets the enum be used as a test data column and fetched by QFETCH.
Q_DECLARE_METATYPE(Writer)

// Each file the application writes, on a disk that is full or nearly so: the old file keeps its bytes, no
// temporary file stays, and a warning names the file. Runs through with-small-tmpfs.sh.
class TestFilesTheAppWrites : public QObject
{
    Q_OBJECT

    QString m_root;

private slots:
    void initTestCase()
    {
        // Skipping in initTestCase() skips the whole class, so the other tests can rely on a root
        // that is not empty.
        m_root = qEnvironmentVariable("QUILLMERE_SMALL_TMPFS");
        if (m_root.isEmpty())
            QSKIP("needs the small tmpfs of with-small-tmpfs.sh");
    }

    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<qint64>("leave");
        const std::pair<const char *, Writer> writers[] = {{"preferences", Writer::Preferences},
                                                           {"known routers", Writer::KnownRouters},
                                                           {"autostart entry", Writer::AutostartEntry}};
        for (const auto &[name, writer] : writers) {
            // Three writers with two amounts give six rows. The braces matter: the value must have
            // the column's type, and a plain 0 would be an int.
            QTest::addRow("%s, no space left", name) << writer << qint64{0};
            // Room for the first bytes of the new file (a page on a tmpfs) but not for all of them.
            QTest::addRow("%s, one page left", name) << writer << pageSize;
        }
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(Writer, writer);
        QFETCH(qint64, leave);
        const QString home = m_root + QStringLiteral("/home");
        QVERIFY(QDir(home).removeRecursively());
        // A row that failed midway leaves its filler behind, and the folders and old file below
        // need that space.
        QFile::remove(m_root + QStringLiteral("/filler"));
        for (const auto &[variable, folder] : {std::pair{"HOME", QString()},
                                               {"XDG_CONFIG_HOME", QStringLiteral("/.config")},
                                               {"XDG_DATA_HOME", QStringLiteral("/.local/share")},
                                               {"XDG_STATE_HOME", QStringLiteral("/.local/state")}}) {
            QVERIFY(QDir().mkpath(home + folder));
            // Set before any default path is asked for, so that the paths fall inside the small
            // file system.
            qputenv(variable, QFile::encodeName(home + folder));
        }
        // Longer than the page left, so that the new file never fits.
        const QString longText = QString(3 * pageSize, QLatin1Char('x'));

        QString path;
        // Returns true when the writer behaved as expected on the full disk, not when the file was
        // written. The lambdas capture by reference, so the objects they use are declared outside
        // the switch and live on for the second write.
        std::function<bool()> write;
        std::unique_ptr<RCPreferences> preferences;
        std::unique_ptr<RCRouterConnectionSettingsDatabase> database;
        std::unique_ptr<RCLoginItemManager> items;
        switch (writer) {
        case Writer::Preferences: {
            path = RCPreferences::defaultFilePath();
            preferences = std::make_unique<RCPreferences>();
            preferences->setRouterHost(QStringLiteral("old.example"));
            write = [&] {
                preferences->setRouterHost(longText);
                preferences->synchronize();
                return preferences->routerHost() == longText; // the value holds for this run
            };
            break;
        }
        case Writer::KnownRouters: {
            path = QDir(RCRouterConnectionSettingsDatabase::applicationSupportDir())
                       .filePath(RCRouterConnectionSettingsDatabase::fileName);
            QVERIFY(RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(QFileInfo(path).path()));
            database = std::make_unique<RCRouterConnectionSettingsDatabase>(path, nullptr);
            database->readSettings();
            RCRouterConnectionSettings settings;
            settings.setIdentifier(QStringLiteral("OLD"));
            settings.setHost(QStringLiteral("127.0.0.1"));
            settings.setPort(7650);
            database->rememberRouterSettings(settings);
            // The old entry has to reach the disk while there is still room, since its bytes are
            // the reference for the comparison.
            QVERIFY(database->writeSettings());
            write = [&] {
                RCRouterConnectionSettings newer;
                newer.setIdentifier(QStringLiteral("NEW"));
                newer.setHost(longText);
                newer.setPort(7651);
                database->rememberRouterSettings(newer);
                // Failure is the expected result here, hence the negation. The new entry stays in
                // the database object, and the later retry does not add it again.
                return !database->writeSettings();
            };
            break;
        }
        case Writer::AutostartEntry: {
            const QString directory = RCLoginItemManager::defaultAutostartDirectory();
            const QString identifier = QStringLiteral("org.quillmere.Quillmere");
            // This temporary manager writes the entry with the old program path. The next one has
            // the same directory and identifier, so it works on the same file.
            RCLoginItemManager(directory, identifier, QStringLiteral("/opt/old/quillmere")).addOrUpdateLoginItem(false);
            path = directory + QStringLiteral("/org.quillmere.Quillmere.desktop");
            // The program moved: the entry is rewritten, in place.
            items = std::make_unique<RCLoginItemManager>(directory, identifier, QStringLiteral("/opt/") + longText);
            write = [&] {
                items->addOrUpdateLoginItem(false);
                // Says nothing about the outcome; this writer is judged by the file's bytes, the
                // folder listing and the log.
                return true;
            };
            break;
        }
        }
        const QByteArray old = readAll(path);
        // Without this check, two failed reads would compare as equal and the test would pass with
        // no file at all.
        QVERIFY(!old.isEmpty());
        const QString folder = QFileInfo(path).path();
        const QStringList before = entriesBut(folder, {});

        QVERIFY(fill(m_root + QStringLiteral("/filler"), leave));
        // Confirms the starting condition exactly, 0 or 4,096 free bytes, before the write is
        // tried.
        QCOMPARE(freeBytes(m_root), leave);
        // Capture starts after the setup, so warnings from preparing the old file cannot satisfy
        // the check below.
        RCLogCapture log;
        QVERIFY(write());

        QCOMPARE(readAll(path), old);
        QCOMPARE(entriesBut(folder, {}), before);
        // One and the same warning must hold both the path and the system's text for a full disk.
        const bool warned = std::any_of(log.lines().cbegin(), log.lines().cend(), [&](const RCLogCapture::Line &line) {
            return line.type == QtWarningMsg && line.message.contains(path) &&
                   line.message.contains(QStringLiteral("No space left on device"));
        });
        QVERIFY2(warned, "no warning names the file and the reason");

        // Once there is room again, the same write goes through.
        QVERIFY(QFile::remove(m_root + QStringLiteral("/filler")));
        if (writer == Writer::Preferences) {
            // The value is not set again: the one kept from the failed attempt must now reach the
            // disk, and a fresh object then reads it back.
            preferences->synchronize();
            QCOMPARE(RCPreferences().routerHost(), longText);
        } else if (writer == Writer::KnownRouters) {
            QVERIFY(database->writeSettings());
            // A second object is needed, because the first holds the new entry in memory whether
            // or not it was written.
            RCRouterConnectionSettingsDatabase reread(path, nullptr);
            reread.readSettings();
            QVERIFY(reread.knownRouters().contains(QStringLiteral("NEW")));
        } else {
            items->addOrUpdateLoginItem(false);
            QVERIFY(readAll(path).contains(longText.toUtf8()));
            // Still one entry, so the old one was rewritten rather than joined by another.
            QCOMPARE(items->items().size(), 1);
        }
        QCOMPARE(entriesBut(folder, {}), before);
    }

    // A FIFO or device at the known-routers path (or a link to one) is never opened for writing nor
    // replaced: it stays as it is, and the write fails with a warning.
    void somethingElseThanAFileIsNotWritten_data()
    {
        // These strings are compared by hand in the test, where the last branch takes whatever is
        // left, here "folder".
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("link to a FIFO") << QStringLiteral("link to fifo");
        QTest::newRow("link to /dev/null") << QStringLiteral("link to /dev/null");
        QTest::newRow("device") << QStringLiteral("device");
        QTest::newRow("folder") << QStringLiteral("folder");
    }

    void somethingElseThanAFileIsNotWritten()
    {
        QFETCH(QString, kind);
        const QString folder = m_root + QStringLiteral("/odd");
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/KnownRouterSettings.plist");
        const QByteArray fifo = QFile::encodeName(folder + QStringLiteral("/fifo"));
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("link to fifo")) {
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
            // A relative target is resolved from the folder holding the link, so this points to
            // the FIFO made beside it.
            QVERIFY(QFile::link(QStringLiteral("fifo"), path));
        } else if (kind == QLatin1String("link to /dev/null")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        } else if (kind == QLatin1String("device")) {
            // Making a device node usually needs privileges, so the row is skipped where that is
            // refused.
            if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("cannot make a device node here");
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        struct stat planted = {};
        // lstat() describes the link itself and not what it points to, so a replaced link would be
        // noticed too.
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &planted), 0);

        RCRouterConnectionSettingsDatabase database(path, nullptr);
        database.readSettings();
        RCRouterConnectionSettings settings;
        settings.setIdentifier(QStringLiteral("A"));
        settings.setHost(QStringLiteral("127.0.0.1"));
        settings.setPort(7650);
        database.rememberRouterSettings(settings);
        // Starts after readSettings(), which also meets the planted thing; a warning from reading
        // must not count as the one from writing.
        RCLogCapture log;
        QVERIFY(!database.writeSettings());

        struct stat after = {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &after), 0);
        // Putting a new file in place by renaming would normally change the inode number, and a
        // different type would change the mode.
        QCOMPARE(after.st_ino, planted.st_ino);
        QCOMPARE(after.st_mode, planted.st_mode);
        // The FIFO's name is listed for all rows; leaving out a name that is not there has no
        // effect.
        QCOMPARE(entriesBut(folder, {QStringLiteral("KnownRouterSettings.plist"), QStringLiteral("fifo")}),
                 QStringList());
        QVERIFY(std::any_of(log.lines().cbegin(), log.lines().cend(), [&](const RCLogCapture::Line &line) {
            return line.type == QtWarningMsg && line.message.contains(path) &&
                   line.message.contains(QStringLiteral("not a regular file"));
        }));
    }

    // A link to the file is kept and its target written, and the file keeps its permissions.
    void writesThroughLinksAndKeepsPermissions()
    {
        const QString folder = m_root + QStringLiteral("/links");
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/real")));
        const QString target = folder + QStringLiteral("/real/file");
        const QString link = folder + QStringLiteral("/link");
        QVERIFY(RCAtomicFileWriter::write(target, "old"));
        // Sets a known starting point, so the later check does not depend on the permissions the
        // first write gave.
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(QFile::link(QStringLiteral("real/file"), link));
        QVERIFY(RCAtomicFileWriter::write(link, "new"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new"));
        // The mask keeps the owner, group and other digits and drops the 0x0700 digit, which Qt
        // fills in for the current user. A file of mode 0600 owned by that user reads as 0x6600
        // and leaves 0x6000, the two owner flags.
        QCOMPARE(QFile::permissions(target) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(QDir(folder + QStringLiteral("/real")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("file")});

        const QString aside = folder + QStringLiteral("/aside");
        // No file exists under this name yet, so there are no permissions to keep and the
        // requested access decides.
        QVERIFY(RCAtomicFileWriter::write(aside, "copy", nullptr, RCAtomicFileWriter::NewFileAccess::OwnerOnly));
        QCOMPARE(QFile::permissions(aside) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

QTEST_GUILESS_MAIN(TestFilesTheAppWrites)
#include "TestFilesTheAppWrites.moc"
