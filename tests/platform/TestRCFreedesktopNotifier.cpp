// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCFreedesktopNotifier.h"
#include "platform/RCTranslations.h"
#include "session/RCRouter.h"
#include "session/RCRouterEventNotifier.h"
#include "settings/RCPreferences.h"

#include "RCManualOneShotTimer.h"
#include "RCRouterTestFixture.h"
#include "RCTestHome.h"

#include <QDBusConnectionInterface>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Script = RCScriptedTransport::Script;
using Notification = RCDesktopNotifier::Notification;

namespace {

// Runs dunstctl to its end and returns its standard output. A failed start, a non-zero exit code
// or a run of over 10 s only warns; the caller then gets whatever was printed, possibly nothing.
QByteArray dunstctl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("dunstctl"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        qWarning() << "dunstctl" << arguments << "failed:" << process.readAllStandardError();
    return process.readAllStandardOutput();
}

// Text that is no number, such as the empty output of a failed dunstctl, reads as 0. A result of 1
// is therefore evidence, while a 0 can also mean that dunstctl failed.
int displayedCount()
{
    return dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}).trimmed().toInt();
}

// What dunst kept of the notifications closed since the last call, newest first, as plain values per field.
// dunst keeps its history for the whole run, so earlier tests' entries are skipped.
QList<QVariantMap> closeAllAndReadHistory()
{
    // What is still on screen is not in the history yet, so close first and wait for the count to
    // drop before reading.
    dunstctl({QStringLiteral("close-all")});
    if (!QTest::qWaitFor([] { return displayedCount() == 0; }, 5000))
        qWarning() << "dunst still shows notifications";
    const QJsonObject answer = QJsonDocument::fromJson(dunstctl({QStringLiteral("history")})).object();
    // Size of the whole history at the last call. New entries stand at the front, so with 5
    // entries now and 3 seen before, mid(0, 2) takes the two new ones. This holds as long as the
    // history only grows between calls.
    static qsizetype seen = 0;
    // The notifications sit in an array inside the "data" array. If the answer is empty, each step
    // yields an empty value and the result is an empty list.
    const QJsonArray all = answer.value(QLatin1String("data")).toArray().at(0).toArray();
    const QJsonArray fresh = QJsonArray::fromVariantList(all.toVariantList().mid(0, all.size() - seen));
    seen = all.size();
    QList<QVariantMap> entries;
    for (const QJsonValue &entry : fresh) {
        QVariantMap fields;
        const QJsonObject object = entry.toObject();
        // Each field is an object wrapping its value: {"summary": {"data": "Back"}} becomes
        // summary = "Back".
        for (auto it = object.begin(); it != object.end(); ++it)
            fields.insert(it.key(), it.value().toObject().value(QLatin1String("data")).toVariant());
        entries << fields;
    }
    return entries;
}

// Returns the id carried by the oldest unread notificationSent signal, or 0 after 10 s without
// one. The spy is checked before waiting because wait() only notices signals that arrive after it
// starts. Taking the entry out makes successive calls follow successive notifications.
quint32 waitForSent(QSignalSpy &sent)
{
    if (sent.isEmpty() && !sent.wait(10000))
        return 0;
    return sent.takeFirst().at(0).value<quint32>();
}

} // namespace

// Drives RCFreedesktopNotifier against a dunst daemon on the session bus and checks the result
// from both ends: the ids that the notifier signals, and what dunstctl says was shown. The
// daemon's screen and history outlive a single test, so a test that shows something ends with
// closeAllAndReadHistory(), which leaves the screen empty for the next. The last test needs no
// daemon, as it gives the notifier a connection that cannot open.
class TestRCFreedesktopNotifier : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Lies in m_dir, which is deleted with the test object, so the icon exists for as long as the
    // tests run.
    QString m_iconPath;

private slots:
    void initTestCase()
    {
        // A failure in this slot skips the test slots, so a bus without a notification daemon is
        // reported once, here.
        QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(RCFreedesktopNotifier::serviceName));
        m_iconPath = m_dir.filePath(QStringLiteral("icon.png"));
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        QVERIFY(icon.save(m_iconPath));
        // The router test compares whole sentences, so the translations have to be in place before
        // it runs.
        QVERIFY(RCTranslations::install() > 0);
    }

    void showsTextAndIconAndReplacesInPlace()
    {
        RCFreedesktopNotifier notifier(m_iconPath);
        // Connected before the first notification, so that no id is missed.
        QSignalSpy sent(&notifier, &RCFreedesktopNotifier::notificationSent);
        notifier.showNotification({QStringLiteral("RouterLost"), QStringLiteral("First title"),
                                   QStringLiteral("First body"), QStringLiteral("network.disconnected"), false});
        // The second comes before the daemon has answered the first: it must still replace it.
        notifier.showNotification({QStringLiteral("RouterBack"), QStringLiteral("Second title"),
                                   QStringLiteral("Host <b>a&b</b> is back"), QStringLiteral("network.connected"),
                                   false});
        const quint32 first = waitForSent(sent);
        const quint32 second = waitForSent(sent);
        // Checked before the comparison: two timeouts would give 0 and 0, which are equal.
        QVERIFY(first != 0);
        QCOMPARE(second, first);
        QCOMPARE(displayedCount(), 1);

        const QList<QVariantMap> history = closeAllAndReadHistory();
        QCOMPARE(history.size(), 1);
        const QVariantMap &shown = history.first();
        QCOMPARE(shown.value(QStringLiteral("id")).toUInt(), first);
        QCOMPARE(shown.value(QStringLiteral("appname")).toString(), QStringLiteral("Quillmere"));
        QCOMPARE(shown.value(QStringLiteral("summary")).toString(), QStringLiteral("Second title"));
        QCOMPARE(shown.value(QStringLiteral("icon_path")).toString(), m_iconPath);
        QCOMPARE(shown.value(QStringLiteral("category")).toString(), QStringLiteral("network.connected"));
        // Our text is escaped, so the daemon's markup shows it as it was written, tags and all.
        const QString body = shown.value(QStringLiteral("body")).toString();
        // The history may hold the body decoded or still escaped. A body whose tags were taken as
        // markup and dropped matches neither form.
        QVERIFY2(body == QStringLiteral("Host <b>a&b</b> is back") ||
                     body == QStringLiteral("Host &lt;b&gt;a&amp;b&lt;/b&gt; is back"),
                 qPrintable(body));
        QTRY_COMPARE(notifier.notificationId(), quint32(0)); // closed: the next one starts afresh
    }

    void actionOpensThePreferencesOnlyWhereOffered()
    {
        RCFreedesktopNotifier notifier(m_iconPath);
        QSignalSpy sent(&notifier, &RCFreedesktopNotifier::notificationSent);
        QSignalSpy preferences(&notifier, &RCDesktopNotifier::preferencesRequested);

        notifier.showNotification(
            {QStringLiteral("RouterBack"), QStringLiteral("No offer"), QStringLiteral("Body"), QString(), false});
        QVERIFY(waitForSent(sent));
        // Asks dunst for the action of the topmost notification. This one was shown with `false`
        // as its last field, so no request for the preferences may follow.
        dunstctl({QStringLiteral("action"), QStringLiteral("0")});
        QVERIFY(!preferences.wait(500));

        notifier.showNotification({QStringLiteral("AuthenticationRefused"), QStringLiteral("Refused"),
                                   QStringLiteral("Body"), QStringLiteral("network.error"), true});
        QVERIFY(waitForSent(sent));
        dunstctl({QStringLiteral("action"), QStringLiteral("0")});
        QVERIFY(preferences.wait(5000));
        QCOMPARE(preferences.size(), 1);
        // The entries are not needed, but the call clears the screen and moves the history mark,
        // so the next test counts only its own.
        closeAllAndReadHistory();
    }

    // The whole chain on a scripted router: one "lost" and one "back" reach the daemon, in one bubble, with
    // the application's own texts and nothing secret in them.
    void routerLostAndBackReachTheDaemonAsOneNotification()
    {
        RCRouterTestFixture f;
        const QString password = QStringLiteral("s3cret-password");
        f.credentials.setPassword(QStringLiteral("org.quillmere.Quillmere"), RCRouter::passwordAccount, password);
        bool routerGone = false;
        // The flag is captured by reference: flipping it changes the answer to the next request
        // without installing another handler.
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            return routerGone ? Script::fail(QNetworkReply::ConnectionRefusedError) : f.defaultHandler(request);
        });
        RCTestHome home;
        RCPreferences preferences(home.configHome() + QStringLiteral("/Quillmere/Quillmere.conf"));
        RCFreedesktopNotifier notifier(m_iconPath);
        QSignalSpy sent(&notifier, &RCFreedesktopNotifier::notificationSent);
        auto timer = std::make_unique<RCManualOneShotTimer>();
        // Ownership moves to `events` below, so this pointer is good only while `events` lives.
        RCManualOneShotTimer *grace = timer.get();
        RCRouterEventNotifier events(nullptr, preferences, notifier, &f.center, std::move(timer));
        auto router = f.makeRouter();
        // Polls on the fixture's clock, so the test says when the next poll finds the router gone.
        router->setTaskPoolTiming(std::chrono::milliseconds(10), [&f] { return f.clock; });
        events.setRouter(router.get());
        router->start();
        QTRY_VERIFY(router->isActive());
        const QString token = router->connectionSettings().authToken().value_or(QString());
        QVERIFY(!token.isEmpty());

        routerGone = true;
        // The pool reads the time from the fixture's clock, so this jump lets a poll fall due
        // without 15 s of real waiting.
        f.advance(std::chrono::seconds(15));
        QTRY_VERIFY(!router->isActive());
        QTRY_VERIFY(f.network.count(QStringLiteral("Authenticate")) >= 3);
        // The timer moves only by hand, so the grace period before the "lost" notification passes
        // at once.
        grace->advance(10s);
        const quint32 lost = waitForSent(sent);
        QVERIFY(lost != 0);
        QCOMPARE(displayedCount(), 1);

        routerGone = false;
        QTRY_VERIFY(router->isActive());
        // The same id as before: the "back" text takes over the bubble of the "lost" one. The wait
        // after it shows that no third notification follows.
        QCOMPARE(waitForSent(sent), lost);
        QVERIFY(!sent.wait(300));

        const QList<QVariantMap> history = closeAllAndReadHistory();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().value(QStringLiteral("summary")).toString(), QStringLiteral("I2P router is back"));
        const QString body = history.first().value(QStringLiteral("body")).toString();
        QCOMPARE(body, QStringLiteral("The router at 127.0.0.1:7650 answers again."));
        // The stored password, the token of the session and the default password must each be
        // absent from the text.
        for (const QString &secret : {password, token, QString(RCRouter::defaultPassword)})
            QVERIFY(!body.contains(secret));
        router->terminate();
    }

    void fallsBackWithoutASessionBus()
    {
        // No bus at all: straight to the fallback.
        QList<Notification> fallbacks;
        RCFreedesktopNotifier unconnected(
            m_iconPath, [&](const Notification &notification) { fallbacks << notification; },
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/quillmere-bus"),
                                          QStringLiteral("quillmere-no-bus")));
        unconnected.showNotification(
            {QStringLiteral("RouterBack"), QStringLiteral("Back"), QStringLiteral("Body"), QString(), false});
        // Checked without running the event loop, so the fallback has to be called within
        // showNotification() itself.
        QCOMPARE(fallbacks.size(), 1);
        QCOMPARE(fallbacks.first().title, QStringLiteral("Back"));
        QCOMPARE(unconnected.notificationId(), quint32(0));
        // Qt keeps a named connection until it is released by name; dropping the notifier does not
        // do it.
        QDBusConnection::disconnectFromBus(QStringLiteral("quillmere-no-bus"));
    }
};

QTEST_GUILESS_MAIN(TestRCFreedesktopNotifier)
#include "TestRCFreedesktopNotifier.moc"
