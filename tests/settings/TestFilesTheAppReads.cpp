// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RCLoginItemManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCLogCapture.h"
#include "RCTestHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts a FIFO, an endless device, a directory, an oversized file or an unreadable file at the path
// of a settings file, then runs the real settings class on it. The data method crosses readers
// with kinds, and one test function handles the resulting rows. Order matters within a row: the
// odd thing is planted first, then log capture and watchdog start, and then the reader runs. A row
// passes when nothing of the planted content shows, the watchdog was not needed and a warning
// names the path.
enum class Reader
{
    Preferences,
    KnownRouters,
    AutostartEntry
};

// A plain blocking open of the FIFO waits for a writer, while /dev/zero opens at once but never
// reaches an end.
enum class Kind
{
    Fifo,
    LinkToDevZero,
    Directory,
    FiftyMegabytes,
    Unreadable
};

// Puts the thing of the given kind where the file is expected.
bool plant(Kind kind, const QString &path)
{
    // mkfifo() and link() do not create parent folders. The result is not checked here, since a
    // missing parent makes the planting step below fail.
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Kind::LinkToDevZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Kind::Directory:
        return QDir().mkpath(path);
    case Kind::FiftyMegabytes: {
        QFile file(path);
        // The valid setting comes first, so a reader that parsed just the start would return
        // big.example and fail the row. resize() then extends the file to 52,428,800 bytes.
        return file.open(QIODevice::WriteOnly) && file.write("[General]\nRouterHost=big.example\n") > 0 &&
               file.resize(qint64{50} * 1024 * 1024);
    }
    case Kind::Unreadable: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("[General]\nRouterHost=secret.example\n") > 0 &&
               file.setPermissions(QFileDevice::Permissions());
    }
    }
    return false;
}

// A reader stuck opening a FIFO waits for a writer: after a while this one comes, so that the fault fails the
// test instead of hanging it.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(QString path)
        : m_path(std::move(path))
        , m_thread([this] { watch(); })
    {
    }
    // A failed QVERIFY leaves the test function early, and destroying a thread that is still
    // joinable would end the process.
    ~FifoWatchdog() { stop(); }

    // True when the reader had to be freed.
    bool stop()
    {
        {
            // Setting the flag under the mutex keeps the wake-up from falling between the check in
            // watch() and its sleep.
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        // After an explicit stop() the destructor calls it again; the thread is then no longer
        // joinable, and the join is skipped.
        if (m_thread.joinable())
            m_thread.join();
        return m_freed;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; }))
            return;
        // With O_NONBLOCK, opening a FIFO for writing fails when nobody has it open for reading,
        // so success there means that a reader was waiting.
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            m_freed = true;
            ::close(fd);
        }
    }

    QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_freed = false;
    // Declared last because members are initialised in this order: watch() may run at once and
    // needs the path, mutex and flags ready.
    std::thread m_thread;
};

} // namespace

Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Kind)

// Whatever stands where the application expects one of its files, it starts at once with the defaults, says
// so, and never reads without end.
class TestFilesTheAppReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (::geteuid() == 0)
            qWarning("Running as root: an unreadable file is readable; run through as-unprivileged.sh");
    }

    void somethingElseThanAFileReadsAsAbsent_data()
    {
        // The column names must match the variable names given to QFETCH.
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<Kind>("kind");
        const std::pair<const char *, Reader> readers[] = {{"preferences", Reader::Preferences},
                                                           {"known routers", Reader::KnownRouters},
                                                           {"autostart entry", Reader::AutostartEntry}};
        const std::pair<const char *, Kind> kinds[] = {{"FIFO", Kind::Fifo},
                                                       {"link to /dev/zero", Kind::LinkToDevZero},
                                                       {"directory", Kind::Directory},
                                                       {"50 MB file", Kind::FiftyMegabytes},
                                                       {"unreadable file", Kind::Unreadable}};
        // Three readers times five kinds give 15 rows, with names such as "preferences: FIFO".
        for (const auto &[readerName, reader] : readers) {
            for (const auto &[kindName, kind] : kinds)
                QTest::addRow("%s: %s", readerName, kindName) << reader << kind;
        }
    }

    void somethingElseThanAFileReadsAsAbsent()
    {
        QFETCH(Reader, reader);
        QFETCH(Kind, kind);
        if (kind == Kind::Unreadable && ::geteuid() == 0)
            QSKIP("root reads any file");
        RCTestHome home;
        QString path;
        switch (reader) {
        case Reader::Preferences:
            path = RCPreferences::defaultFilePath();
            break;
        case Reader::KnownRouters:
            path = QDir(RCRouterConnectionSettingsDatabase::applicationSupportDir())
                       .filePath(RCRouterConnectionSettingsDatabase::fileName);
            break;
        case Reader::AutostartEntry:
            // The name differs from that of the entry written below, so the two stand side by side
            // in the directory.
            path = RCLoginItemManager::defaultAutostartDirectory() + QStringLiteral("/b.desktop");
            break;
        }
        QVERIFY(plant(kind, path));

        RCLogCapture log;
        FifoWatchdog watchdog(path);
        switch (reader) {
        case Reader::Preferences: {
            RCPreferences preferences(path);
            QCOMPARE(preferences.routerHost(), QStringLiteral("127.0.0.1"));
            // Tells a default apart from a stored value that happens to equal it.
            QVERIFY(!preferences.hasStoredValue(RCPreferences::routerHostKey));
            break;
        }
        case Reader::KnownRouters: {
            RCRouterConnectionSettingsDatabase database(path, nullptr);
            database.readSettings();
            QVERIFY(database.knownRouters().isEmpty());
            break;
        }
        case Reader::AutostartEntry: {
            // An entry beside it still reads.
            RCLoginItemManager manager(RCLoginItemManager::defaultAutostartDirectory(),
                                       QStringLiteral("org.quillmere.Quillmere"), QStringLiteral("/usr/bin/quillmere"));
            QVERIFY(manager.addLoginItemWithPath(QStringLiteral("/usr/bin/quillmere"),
                                                 QStringLiteral("org.quillmere.Quillmere"), false));
            const auto items = manager.items();
            // A count of one shows both that b.desktop is left out and that it does not hide its
            // neighbour.
            QCOMPARE(items.size(), 1);
            QCOMPARE(items.first().filePath, RCLoginItemManager::defaultAutostartDirectory() +
                                                 QStringLiteral("/org.quillmere.Quillmere.desktop"));
            break;
        }
        }
        QVERIFY2(!watchdog.stop(), "the reader waited for a writer of the FIFO");
        const bool warned = std::any_of(log.lines().cbegin(), log.lines().cend(), [&](const RCLogCapture::Line &line) {
            return line.type == QtWarningMsg && line.message.contains(path);
        });
        QVERIFY2(warned, "no warning names the file");
    }
};

QTEST_GUILESS_MAIN(TestFilesTheAppReads)
#include "TestFilesTheAppReads.moc"
