// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCMainViewController.h"

#include "platform/RCApplicationIdentifier.h"
#include "platform/RCCredentialStore.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCTranslations.h"
#include "session/RCRouterInfo.h"
#include "session/RCRouterPoller.h"
#include "session/RCRouterStatusText.h"
#include "settings/RCPreferences.h"
#include "views/RCContentView.h"
#include "views/RCControlViewController.h"
#include "views/RCLinkTextField.h"
#include "views/RCMainHeaderText.h"
#include "views/RCMainViewControllerDelegate.h"
#include "views/RCNotificationView.h"
#include "views/RCOpenFailureAlert.h"
#include "views/RCPeersViewController.h"
#include "views/RCTabsControl.h"
#include "views/RCViewController.h"

#include "RCFakeProcesses.h"
#include "RCRouterTestFixture.h"
#include "RCSteppedAnimationDriver.h"
#include "RCViewsTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

using Script = RCScriptedTransport::Script;

namespace {

// Records who asked for the window to be dismissed and does nothing else, so a test can tell a
// window that stays (empty list) from one dismissed exactly once.
class RecordingDelegate : public RCMainViewControllerDelegate
{
public:
    void mainViewControllerShouldDismissWindow(RCMainViewController *controller) override { dismissals << controller; }
    QList<RCMainViewController *> dismissals;
};

// Builds a RouterInfo answer. The uptime is in milliseconds: 7200000 is the two hours that the
// header shows as 7200 s. Without a status the key is left out altogether, which is another case
// than an empty text; bannerMessage_data() has a row for each.
QJsonObject routerInfoAnswer(qint64 netStatus, const std::optional<QString> &status)
{
    QJsonObject answer{{QStringLiteral("i2p.router.net.status"), netStatus},
                       {QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
                       {QStringLiteral("i2p.router.uptime"), 7200000}};
    if (status)
        answer.insert(QStringLiteral("i2p.router.status"), *status);
    return answer;
}

// The status requests the router sees while the clock moves on by a little more than one watched cadence: one
// while someone watches, none otherwise (the bandwidth requests ask for the rates alone).
int statusPollsOverOneCadence(RCRouterTestFixture &f)
{
    // Earlier sign-ins and polls would be counted too, so the record starts afresh before the
    // clock moves.
    f.network.clearRequests();
    f.advance(RCRouterPoller::watchedRouterInfoInterval + std::chrono::milliseconds(500));
    const auto &requests = f.network.requests();
    // The method name alone would count too many, since the bandwidth requests are RouterInfo
    // calls as well. A request that also asks for the version is a status poll.
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const auto &request) {
        return request.rpcMethod() == QLatin1String("RouterInfo") &&
               request.params().contains(QLatin1String("i2p.router.version"));
    }));
}

} // namespace

// Qt Test calls init() and cleanup() around every data row, so a scripted handler, a moved clock
// or a changed preference does not reach the next row. Routers and views are locals of the test
// functions and are gone before cleanup() resets the fixture they point into.
class TestRCMainViewController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void uptimeText_data();
    void uptimeText();
    void uptimeFieldShowsOnlyPositiveUptimes();
    void headerWithoutSession();
    void bannerMessage_data();
    void bannerMessage();
    void stockPasswordFromAfarIsCautioned_data();
    void stockPasswordFromAfarIsCautioned();
    void foreignPlainEndpointIsCautioned_data();
    void foreignPlainEndpointIsCautioned();
    void refusedPasswordSaysWhenTheKeyringWasLocked_data();
    void refusedPasswordSaysWhenTheKeyringWasLocked();
    void bannerMovesTheHeaderOncePerChange();
    void animatedBannerSettlesOnTheLayoutValue();
    void refreshTimerRunsOnlyWhileShown();
    void windowOpenedBeforeActiveStillPolls();
    void staleWhileNotActive_data();
    void staleWhileNotActive();
    void gracefulShutdownShowsItsProgress();
    void failingPollsDimTheHeaderAndNameTheError();
    void tabSwitching();
    void theStripLiesUnderTheSelectedTab_data();
    void theStripLiesUnderTheSelectedTab();
    void headerLinkOpensTheConsole_data();
    void aConsoleThatCannotOpenIsToldNotHidden();
    void headerLinkOpensTheConsole();
    void i2pdBannerMessage_data();
    void i2pdBannerMessage();
    void consolePortFollowsTheRouterKind_data();
    void consolePortFollowsTheRouterKind();
    void everyBannerTextFitsTheBanner();
    void copyPutsTheControlSwitchOnTheClipboard_data();
    void copyPutsTheControlSwitchOnTheClipboard();
    void tryAgainShowsOnlyWhileARefusalWaits();
    void readsOnItsDarkBackgroundUnderALightTheme_data();
    void readsOnItsDarkBackgroundUnderALightTheme();

private:
    std::unique_ptr<RCMainViewController> makeView();

    // One directory serves the whole run; what separates the rows is that cleanup() deletes the
    // preferences file in it.
    QTemporaryDir m_dir;
    std::unique_ptr<RCPreferences> m_preferences;
    // Routers and views are handed pointers to the network, credentials and center that live in
    // here, so it has to outlive them.
    std::unique_ptr<RCRouterTestFixture> m_fixture;
};

void TestRCMainViewController::initTestCase()
{
    // Many expectations are written as finished English texts, which need the translations. A
    // failure here keeps the test functions from running at all.
    QVERIFY(RCTranslations::install() > 0);
}

void TestRCMainViewController::init()
{
    m_preferences = std::make_unique<RCPreferences>(m_dir.filePath(QStringLiteral("Quillmere.conf")));
    m_fixture = std::make_unique<RCRouterTestFixture>();
}

void TestRCMainViewController::cleanup()
{
    // The preferences object goes before its file is deleted; the other way round, something it
    // still wrote could bring the file back for the next row.
    m_fixture.reset();
    m_preferences.reset();
    QFile::remove(m_dir.filePath(QStringLiteral("Quillmere.conf")));
}

// Views made here abort the run when they try to open an address, so a forgotten link cannot start
// a browser during the tests. A test that expects an address to be opened has to set its own
// opener afterwards.
std::unique_ptr<RCMainViewController> TestRCMainViewController::makeView()
{
    auto view = std::make_unique<RCMainViewController>(*m_preferences, &m_fixture->center);
    view->setUrlOpener([](const QUrl &) {
        qFatal("a test must not open a browser");
        return false;
    });
    return view;
}

void TestRCMainViewController::uptimeText_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("unitKey");
    // The rows sit on both sides of the unit changes. The largest unit that fits is used alone and
    // its count is cut off, not rounded: 59.9 s gives 59, and one second short of a day gives 23
    // hours.
    QTest::newRow("59.9 s") << 59.9 << 59 << QStringLiteral("kSecondsShortAbbr");
    QTest::newRow("60 s") << 60.0 << 1 << QStringLiteral("kMinutesShortAbbr");
    QTest::newRow("3599 s") << 3599.0 << 59 << QStringLiteral("kMinutesShortAbbr");
    QTest::newRow("3600 s") << 3600.0 << 1 << QStringLiteral("kHoursShortAbbr");
    QTest::newRow("7199 s") << 7199.0 << 1 << QStringLiteral("kHoursShortAbbr");
    QTest::newRow("23:59:59") << 86399.0 << 23 << QStringLiteral("kHoursShortAbbr");
    QTest::newRow("86400 s") << 86400.0 << 1 << QStringLiteral("kDaysShortAbbr");
    QTest::newRow("90000 s") << 90000.0 << 1 << QStringLiteral("kDaysShortAbbr");
    // 10 days and 23 hours are 946800 s, and divided by 86400 that is about 10.96. The hours are
    // dropped, so the text says 10 days.
    QTest::newRow("10 d 23 h") << 10 * 86400.0 + 23 * 3600 << 10 << QStringLiteral("kDaysShortAbbr");
    // 1e20 s are more than 1e15 days, far above what 32 bits hold. The count is expected to stop
    // at the largest qint32, as converting such a double to int directly is undefined in C++.
    QTest::newRow("beyond 32 bits") << 1e20 << std::numeric_limits<qint32>::max() << QStringLiteral("kDaysShortAbbr");
}

void TestRCMainViewController::uptimeText()
{
    QFETCH(double, interval);
    QFETCH(int, count);
    QFETCH(QString, unitKey);
    auto view = makeView();
    const QString unit = RCLocalizedString(unitKey.toLatin1().constData());
    // A key without a text is taken to come back unchanged. The view would then show the same key,
    // and the comparison below would pass on an untranslated unit.
    QVERIFY2(unit != unitKey, "the unit has a text in the string table");
    QCOMPARE(view->uptimeStringForInterval(interval), QStringLiteral("%1 %2").arg(count).arg(unit));
}

void TestRCMainViewController::uptimeFieldShowsOnlyPositiveUptimes()
{
    auto view = makeView();
    auto router = m_fixture->makeActiveRouter();
    QVERIFY(m_fixture->answerRouterInfo(*router, routerInfoAnswer(0, QStringLiteral("Accepting tunnels"))));
    view->setRepresentedObject(router.get());
    // The answer says 7200000 and the expected text is made from 7200, so this also fixes the step
    // from the router's milliseconds to the header's seconds.
    QCOMPARE(view->uptimeTextField()->text(), view->uptimeStringForInterval(7200));
    QCOMPARE(view->versionTextField()->text(), QStringLiteral("2.45.1"));
    QCOMPARE(view->hostTextField()->text(), QStringLiteral("127.0.0.1"));

    // A negative uptime is no time a router has run: the placeholder and why, not a blank that looks like
    // a router that reports none. The version beside it still shows.
    for (const QJsonValue &uptime : {QJsonValue(-60000), QJsonValue(-0.5), QJsonValue(QStringLiteral("-1"))}) {
        // The text "-1" gets the same treatment as the negative numbers, so a number sent as a
        // string is read as a value. -0.5 shows that anything below zero counts, even a fraction
        // of a millisecond.
        QVERIFY(m_fixture->answerRouterInfo(
            *router, QJsonObject{{QStringLiteral("i2p.router.uptime"), uptime},
                                 {QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")}}));
        QCOMPARE(view->uptimeTextField()->text(), QStringLiteral("\u2013"));
        QCOMPARE(view->uptimeTextField()->toolTip(), QStringLiteral("The router reported an impossible value."));
        QCOMPARE(view->versionTextField()->text(), QStringLiteral("2.45.1"));
    }
    // A version that would show reversed keeps its characters and drops the marks.
    QVERIFY(m_fixture->answerRouterInfo(
        *router, QJsonObject{{QStringLiteral("i2p.router.version"), QStringLiteral("2.\u202e1.54\u202c")}}));
    // With the mark U+202E left in, the "1.54" after it would be drawn from right to left and read
    // as 45.1, a version the router did not send. U+202C ends that stretch and goes as well.
    QCOMPARE(view->versionTextField()->text(), QStringLiteral("2.1.54"));

    // Beyond 100 years no router has run: the placeholder, and why.
    for (const QJsonValue &uptime : {QJsonValue(1e308), QJsonValue(1e13)}) {
        // 100 years are roughly 3.2e12 ms. 1e13 is about 317 years and just fails the limit, while
        // 1e308 would also be too large for any integer type.
        QVERIFY(m_fixture->answerRouterInfo(*router, QJsonObject{{QStringLiteral("i2p.router.uptime"), uptime}}));
        QCOMPARE(view->uptimeTextField()->text(), QStringLiteral("\u2013"));
        QCOMPARE(view->uptimeTextField()->toolTip(), QStringLiteral("The router reported an impossible value."));
    }
    // A value of the wrong type is no uptime at all.
    QVERIFY(m_fixture->answerRouterInfo(*router, QJsonObject{{QStringLiteral("i2p.router.uptime"), QJsonObject()}}));
    QVERIFY(view->uptimeTextField()->text().isEmpty());
    // The loop before left a tooltip about an impossible value. It has to go with the text, or the
    // blank field would still explain a value that is no longer there.
    QVERIFY(view->uptimeTextField()->toolTip().isEmpty());

    // None at all once the router is lost and its answer dropped.
    QVERIFY(m_fixture->answerRouterInfo(*router, routerInfoAnswer(0, QStringLiteral("Accepting tunnels"))));
    // The field is filled first, so that its being empty after the loss is a real change and not
    // what the answer before had left.
    QVERIFY(!view->uptimeTextField()->text().isEmpty());
    // loseRouter() goes on until the stored answer is dropped, which empties the version too.
    // interruptRouter(), used in later tests, stops earlier: the answer is still kept and the
    // version still shows.
    QVERIFY(m_fixture->loseRouter(*router));
    QVERIFY(view->uptimeTextField()->text().isEmpty());
    QVERIFY(view->versionTextField()->text().isEmpty());
    router->terminate();
}

void TestRCMainViewController::headerWithoutSession()
{
    auto view = makeView();
    // Called with no session set, so the update has to cope with a missing router: blank fields,
    // no banner, and a header at its base height.
    view->updateGUI();
    QVERIFY(view->hostTextField()->text().isEmpty());
    QVERIFY(view->versionTextField()->text().isEmpty());
    QVERIFY(view->uptimeTextField()->text().isEmpty());
    QVERIFY(!view->isNotificationViewVisible());
    QCOMPARE(view->headerViewHeightConstant(), RCMainViewController::headerBaseHeight);
}

// Message, style and visibility are separate columns because the notification view stores a
// message even when the filter keeps the banner closed. With CautionsOnly, a piece of information
// is expected in message() while the banner is not visible.
void TestRCMainViewController::bannerMessage_data()
{
    QTest::addColumn<bool>("hasInfo");
    QTest::addColumn<qint64>("netStatus");
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<int>("networkError"); // a QNetworkReply::NetworkError for "Authenticate", 0 for none
    QTest::addColumn<RCBannerFilter>("showType");
    QTest::addColumn<QString>("messageKey");  // the string-table key of the message, if it has one
    QTest::addColumn<QString>("messageText"); // otherwise the message itself; "error" for its description
    QTest::addColumn<RCBannerStyle>("style");
    QTest::addColumn<bool>("visible");

    const std::optional<QString> accepting = QStringLiteral("Accepting tunnels");
    const std::optional<QString> rejecting = QStringLiteral("Rejecting tunnels: Starting up");
    const std::optional<QString> none;
    QTest::newRow("0, accepting tunnels: no message")
        << true << qint64(0) << accepting << 0 << RCBannerFilter::CautionsOnly << QString() << QString()
        << RCBannerStyle::Information << false;
    QTest::newRow("0, other text: information hidden by default")
        << true << qint64(0) << rejecting << 0 << RCBannerFilter::CautionsOnly << QString() << *rejecting
        << RCBannerStyle::Information << false;
    // Same answer as in the row before and the same stored message and style; the filter alone
    // decides whether the banner opens.
    QTest::newRow("0, other text: information shown with type 2")
        << true << qint64(0) << rejecting << 0 << RCBannerFilter::AllMessages << QString() << *rejecting
        << RCBannerStyle::Information << true;
    QTest::newRow("0, no status text") << true << qint64(0) << none << 0 << RCBannerFilter::AllMessages << QString()
                                       << QString() << RCBannerStyle::Information << false;
    // A status that is present but empty has nothing to show, so even the filter that lets
    // everything through must not open a blank banner.
    QTest::newRow("0, empty status text: stored, closed")
        << true << qint64(0) << std::optional<QString>(QString()) << 0 << RCBannerFilter::AllMessages << QString()
        << QString() << RCBannerStyle::Information << false;
    QTest::newRow("2: firewalled warning")
        << true << qint64(2) << accepting << 0 << RCBannerFilter::CautionsOnly << QStringLiteral("kNetStatusFirewalled")
        << QString() << RCBannerStyle::Warning << true;
    QTest::newRow("2 with type 2") << true << qint64(2) << accepting << 0 << RCBannerFilter::AllMessages
                                   << QStringLiteral("kNetStatusFirewalled") << QString() << RCBannerStyle::Warning
                                   << true;
    QTest::newRow("14: last key") << true << qint64(14) << accepting << 0 << RCBannerFilter::CautionsOnly
                                  << QStringLiteral("kNetStatusErrorUDPDisabledAndTCPUnset") << QString()
                                  << RCBannerStyle::Warning << true;
    // 42 is a code without a text of its own, so the router's own words take over. "Accepting
    // tunnels" says that all is well and gives no message; any other text is shown as a warning.
    QTest::newRow("42, accepting tunnels: no message")
        << true << qint64(42) << accepting << 0 << RCBannerFilter::CautionsOnly << QString() << QString()
        << RCBannerStyle::Warning << false;
    QTest::newRow("42, other text: warning") << true << qint64(42) << rejecting << 0 << RCBannerFilter::CautionsOnly
                                             << QString() << *rejecting << RCBannerStyle::Warning << true;
    // A negative code goes the way of an unknown one and not that of 0: the same text that is mere
    // information under 0 is a warning here.
    QTest::newRow("-1, other text: warning") << true << qint64(-1) << rejecting << 0 << RCBannerFilter::CautionsOnly
                                             << QString() << *rejecting << RCBannerStyle::Warning << true;
    QTest::newRow("no info, cannot connect")
        << false << qint64(0) << none << int(QNetworkReply::ConnectionRefusedError) << RCBannerFilter::CautionsOnly
        << QStringLiteral("RCErrorCantConnectToRouter") << QString() << RCBannerStyle::Warning << true;
    QTest::newRow("no info, timed out") << false << qint64(0) << none << int(QNetworkReply::TimeoutError)
                                        << RCBannerFilter::CautionsOnly << QStringLiteral("RCErrorConnectionTimeout")
                                        << QString() << RCBannerStyle::Warning << true;
    QTest::newRow("no info, other error: its own description")
        << false << qint64(0) << none << int(QNetworkReply::HostNotFoundError) << RCBannerFilter::CautionsOnly
        << QString() << QStringLiteral("error") << RCBannerStyle::Warning << true;
    // By itself the kept answer would give no message at all. The later error has to show instead,
    // because the session is no longer active.
    QTest::newRow("not active: the error wins over old info")
        << true << qint64(0) << accepting << int(QNetworkReply::ConnectionRefusedError) << RCBannerFilter::CautionsOnly
        << QStringLiteral("RCErrorCantConnectToRouter") << QString() << RCBannerStyle::Warning << true;
    QTest::newRow("no info, no error") << false << qint64(0) << none << 0 << RCBannerFilter::AllMessages << QString()
                                       << QString() << RCBannerStyle::Information << false;
}

// Anyone who reaches a router that takes its stock password from other computers can stop it: said by
// default, over the router's own news.
void TestRCMainViewController::stockPasswordFromAfarIsCautioned_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("storedPassword");
    QTest::addColumn<bool>("cautioned");
    // The host is from the range reserved for documentation. No connection to it is made, since
    // the requests go to the fixture's network; what counts is that it is not this computer.
    QTest::newRow("another computer, stock password") << QStringLiteral("192.0.2.10") << false << true;
    QTest::newRow("another computer, stored password") << QStringLiteral("192.0.2.10") << true << false;
    QTest::newRow("this computer, stock password") << QStringLiteral("127.0.0.1") << false << false;
    // The loopback address has to be recognised in its IPv6 form as well, or a router on this very
    // computer would be cautioned about.
    QTest::newRow("this computer over IPv6, stock password") << QStringLiteral("::1") << false << false;
}

void TestRCMainViewController::stockPasswordFromAfarIsCautioned()
{
    QFETCH(QString, host);
    QFETCH(bool, storedPassword);
    QFETCH(bool, cautioned);
    // Set to the narrower of the two filters, so that the banner being visible proves the message
    // to be a caution and not information.
    m_preferences->setShowNotificationsType(RCBannerFilter::CautionsOnly);
    // Stored under the application identifier and the account that the session looks up. With
    // nothing stored there, the session signs in with the stock password, which is the case the
    // caution is about.
    if (storedPassword)
        m_fixture->credentials.setPassword(RCApplicationIdentifier, RCRouter::passwordAccount,
                                           QStringLiteral("its own"));
    auto router = m_fixture->makeRouter(std::nullopt, host);
    router->start();
    QTRY_VERIFY(router->isActive());
    auto view = makeView();
    view->setRepresentedObject(router.get());
    view->updateGUI();
    QCOMPARE(view->isNotificationViewVisible(), cautioned);
    // The text is asked for once more without the view, so that its wording and style are checked
    // apart from whether the banner is open. Idle says that no command is under way.
    const RCRouterStatusText::Message message = RCMainHeaderText::bannerMessage(router.get(), RCLifecycleStatus::Idle);
    QCOMPARE(message.text.value_or(QString()).contains(QStringLiteral("anyone can stop the router")), cautioned);
    if (cautioned)
        QCOMPARE(message.style, RCBannerStyle::Warning);
}

// A plain-HTTP endpoint on this computer whose port another user holds (as the socket table says) reads
// the password sent to it: said over the router's own news.
void TestRCMainViewController::foreignPlainEndpointIsCautioned_data()
{
    QTest::addColumn<uint>("holder");
    QTest::addColumn<bool>("cautioned");
    QTest::newRow("another user") << 4321u << true;
    // The user id is read at run time, because the tests may run under any account.
    QTest::newRow("this user") << static_cast<uint>(::getuid()) << false;
}

void TestRCMainViewController::foreignPlainEndpointIsCautioned()
{
    QFETCH(uint, holder);
    QFETCH(bool, cautioned);
    // 127.0.0.1:7657 (0x1DE9) listening (0A), owned by `holder`.
    QTemporaryDir proc;
    // The router is shown a proc directory of its own with nothing but net/tcp in it, so the
    // result does not depend on what listens on the machine that runs the test.
    QVERIFY(QDir(proc.path()).mkpath(QStringLiteral("net")));
    QFile table(proc.path() + QStringLiteral("/net/tcp"));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write("  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
                "   0: 0100007F:1DE9 00000000:0000 0A 00000000:00000000 00:00000000 00000000 " +
                QByteArray::number(holder) + " 0 31337 1 0000000000000000 100 0 0 10 0\n");
    // Closing writes out what QFile still buffers; the router reads the table under its path and
    // could otherwise find it empty.
    table.close();
    const QByteArray procDir = qgetenv("QUILLMERE_PROC_DIR");
    // A failing check returns from the function early, so the variable is put back by a guard.
    // Left as it is, it would point later tests at a directory that no longer exists.
    const auto restore = qScopeGuard([procDir] { qputenv("QUILLMERE_PROC_DIR", procDir); });
    qputenv("QUILLMERE_PROC_DIR", QFile::encodeName(proc.path()));

    RCRouterConnectionSettings settings;
    settings.setIdentifier(QStringLiteral("7E57AB1E-0000-4000-8000-000000000002"));
    settings.setHost(QStringLiteral("127.0.0.1"));
    // Has to be the port written as 1DE9 in the table above, or the session would find no holder
    // for its endpoint.
    settings.setPort(7657);
    settings.setEndpointForm(RCRouterEndpointForm::HttpJsonRpc);
    // Created last, so it is destroyed first: the session is gone before the variable is put back
    // and the proc directory is removed.
    RCRouter router(settings, &m_fixture->credentials, &m_fixture->network, &m_fixture->center);
    router.setProcessFinder(RCRouterProcessFinder(QString()));
    router.start();
    QTRY_VERIFY(router.isActive());
    // The finding itself is checked before the banner, so a failure tells whether the table was
    // read wrongly or the message was chosen wrongly.
    QCOMPARE(router.endpointHeldByAnotherUser(), cautioned);
    const RCRouterStatusText::Message message = RCMainHeaderText::bannerMessage(&router, RCLifecycleStatus::Idle);
    QCOMPARE(message.text.value_or(QString()).contains(RCLocalizedString("RCErrorEndpointOfAnotherUser")), cautioned);
    if (cautioned)
        QCOMPARE(message.style, RCBannerStyle::Warning);
    router.terminate();
}

void TestRCMainViewController::bannerMessage()
{
    QFETCH(bool, hasInfo);
    QFETCH(qint64, netStatus);
    QFETCH(std::optional<QString>, status);
    QFETCH(int, networkError);
    QFETCH(RCBannerFilter, showType);
    QFETCH(QString, messageKey);
    QFETCH(QString, messageText);
    QFETCH(RCBannerStyle, style);
    QFETCH(bool, visible);

    m_preferences->setShowNotificationsType(showType);
    // A session that has the router's answer is an active one; with an error as well, it lost the router
    // afterwards and keeps the answer for a while.
    auto router = hasInfo ? m_fixture->makeActiveRouter() : m_fixture->makeRouter();
    // The answer goes in while the default handler is still in place. The failing one below is set
    // afterwards, which gives the case of a session that has both an answer and an error.
    if (hasInfo)
        QVERIFY(m_fixture->answerRouterInfo(*router, routerInfoAnswer(netStatus, status)));
    if (networkError) {
        // From here on every request fails alike, the sign-in as well as the polls.
        m_fixture->network.setHandler([networkError](const RCScriptedTransport::Request &) {
            return Script::fail(QNetworkReply::NetworkError(networkError));
        });
        if (hasInfo) {
            // No second sign-in fails before the test looks: the answer is still there.
            router->setAuthRetryInterval(std::chrono::seconds(10));
            m_fixture->advance(std::chrono::seconds(15)); // the next poll finds the router gone
        } else
            router->start();
        // The error alone is not enough to go on: it wins over a kept answer when the session is
        // no longer active, so both are awaited.
        QTRY_VERIFY(router->lastError() && !router->isActive());
    }
    // Ends the retries, so that nothing changes while the view is examined. The answer and the
    // last error have to survive it, as the next line and the expected text below depend on them.
    router->terminate();
    QCOMPARE(router->routerInfo() != nullptr, hasInfo);

    auto view = makeView();
    view->setRepresentedObject(router.get());
    // Once more: a second update with the same outcome changes nothing further.
    view->updateGUI();

    // The expected text comes from one of three places: the string table, the session's own error,
    // or the row itself. An empty one stands for no message, because value_or() below makes an
    // absent and an empty message equal.
    QString expected = messageText;
    if (!messageKey.isEmpty()) {
        expected = RCLocalizedString(messageKey.toLatin1().constData());
        QVERIFY2(expected != messageKey, "the key has a text in the string table");
    } else if (messageText == QStringLiteral("error")) {
        expected = router->lastError()->localizedDescription();
        QVERIFY(!expected.isEmpty());
    }
    QCOMPARE(view->notificationView()->message().value_or(QString()), expected);
    QCOMPARE(view->notificationView()->notificationStyle(), style);
    QCOMPARE(view->isNotificationViewVisible(), visible);
    // Compares the height the layout is heading for, not the one on screen, so no movement has to
    // be waited for. An open banner adds its height once, despite the second update.
    QCOMPARE(view->headerViewHeightConstant(),
             RCMainViewController::headerBaseHeight + (visible ? RCMainViewController::notificationViewHeight : 0));
}

void TestRCMainViewController::refusedPasswordSaysWhenTheKeyringWasLocked_data()
{
    QTest::addColumn<int>("keyringFailure"); // an RCCredentialStoreErrorDomain code, 0 for none
    QTest::addColumn<bool>("mentioned");
    QTest::newRow("password read") << 0 << false;
    // The hint belongs to failures after which a password may exist that could not be read: a
    // locked keyring and one that gave no answer. With no keyring there is nothing the user could
    // unlock.
    QTest::newRow("keyring locked") << RCCredentialStore::keyringLockedCode << true;
    QTest::newRow("keyring did not answer") << RCCredentialStore::timedOutCode << true;
    QTest::newRow("no keyring") << 5 << false;
}

void TestRCMainViewController::refusedPasswordSaysWhenTheKeyringWasLocked()
{
    QFETCH(int, keyringFailure);
    QFETCH(bool, mentioned);
    if (keyringFailure)
        m_fixture->credentials.setFailure(RCError(RCCredentialStoreErrorDomain, keyringFailure, QStringLiteral("x")));
    // Every request gets the refusal, whatever it asks, so the session cannot become active and
    // its last error is the refused password.
    m_fixture->network.setHandler([](const RCScriptedTransport::Request &) {
        return Script::rpcError(-32001, QStringLiteral("Invalid password provided."));
    });
    auto router = m_fixture->makeRouter();
    router->start();
    QTRY_VERIFY(router->lastError());
    // Ended before the view sees it, so no later attempt can replace the error that the message is
    // made from.
    router->terminate();
    auto view = makeView();
    view->setRepresentedObject(router.get());
    const QString message = view->notificationView()->message().value_or(QString());
    // Nothing could be read, so the stock password was the one refused.
    QVERIFY2(message.startsWith(RCLocalizedString("RCErrorStockPasswordRefused").arg(RCRouter::defaultPassword)),
             qPrintable(message));
    // The hint is an addition: the refusal of the stock password is said in all four rows, and a
    // keyring failure extends it without taking its place.
    QCOMPARE(message.contains(RCLocalizedString("KeyringWasLocked")), mentioned);
    // Were the text missing from the table, the check above would be looking for the bare key.
    QVERIFY(RCLocalizedString("KeyringWasLocked") != QStringLiteral("KeyringWasLocked"));
}

void TestRCMainViewController::bannerMovesTheHeaderOncePerChange()
{
    m_preferences->setShowNotificationsType(RCBannerFilter::AllMessages); // information shows too
    auto view = makeView();
    // The view is not shown in this test, and a change of the banner takes effect at once, without
    // a movement. That is why the heights can be compared right after each call.
    const int base = view->headerViewHeight();
    const int viewHeight = view->height();
    const int banner = view->notificationView()->height();
    QCOMPARE(banner, RCMainViewController::notificationViewHeight);

    view->setNotificationMessage(QStringLiteral("Firewalled"), RCBannerStyle::Warning);
    QCOMPARE(view->headerViewHeight(), base + banner);
    // The whole view grows by the banner's height along with its header, so the content below
    // keeps its size and is pushed down, not squeezed.
    QCOMPARE(view->height(), viewHeight + banner);
    // Same visibility again: new text and icon, no move.
    view->setNotificationMessage(QStringLiteral("Clock skew"), RCBannerStyle::Information);
    QCOMPARE(view->headerViewHeight(), base + banner);
    QCOMPARE(view->notificationView()->message(), std::optional<QString>(QStringLiteral("Clock skew")));
    // An empty and an absent text both mean no banner. The second call finds it closed already and
    // must not take the height off again.
    view->setNotificationMessage(QString(), RCBannerStyle::Warning);
    QCOMPARE(view->headerViewHeight(), base);
    view->setNotificationMessage(std::nullopt, RCBannerStyle::Information);
    QCOMPARE(view->headerViewHeight(), base);
    QCOMPARE(view->height(), viewHeight);
}

void TestRCMainViewController::animatedBannerSettlesOnTheLayoutValue()
{
    auto view = makeView();
    // Connected before the view is shown, so the count already contains whatever showing it sends;
    // that is why the test compares with a count taken just before the step.
    QSignalSpy sizes(view.get(), &RCMainViewController::preferredSizeChanged);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    const int base = view->headerViewHeight();
    const int open = base + RCMainViewController::notificationViewHeight;
    // The movement stepped by hand, so that its middle is seen however busy the machine is.
    RCSteppedAnimationDriver clock;
    const std::chrono::milliseconds duration(RCMainViewController::animationDurationMs);

    view->setNotificationMessage(QStringLiteral("Firewalled"), RCBannerStyle::Warning);
    // There are two heights: the constant jumps to the goal at once, while headerViewHeight()
    // follows it as the animation runs.
    QCOMPARE(view->headerViewHeightConstant(), open);
    QVERIFY(view->headerViewHeight() < open); // still moving
    const qsizetype sizesBefore = sizes.count();
    // A quarter of the duration leaves the header between its two ends. The full duration added
    // afterwards goes past the end on purpose, and the header has to stop at the open height.
    clock.advanceBy(duration / 4);
    // On its way the window follows the header, not only once it is there.
    QVERIFY2(view->headerViewHeight() > base && view->headerViewHeight() < open,
             qPrintable(QString::number(view->headerViewHeight())));
    QVERIFY(sizes.count() > sizesBefore);
    clock.advanceBy(duration);
    QCOMPARE(view->headerViewHeight(), open);
    // The last announced size must be the final one, or a window that follows this signal would
    // keep a size from the middle of the movement.
    QCOMPARE(sizes.last().first().toSize(), view->size());

    // Closed while opening: the header ends at its layout height, not off by a partial move.
    view->setNotificationMessage(std::nullopt, RCBannerStyle::Warning);
    clock.advanceBy(duration / 4);
    QVERIFY(view->headerViewHeight() > base && view->headerViewHeight() < open);
    // Opened and closed again with no time between, while the first closing is still half done. A
    // movement that added a fixed amount to the current height, instead of heading for the
    // layout's value, would now end off the base height.
    view->setNotificationMessage(QStringLiteral("Firewalled"), RCBannerStyle::Warning);
    view->setNotificationMessage(std::nullopt, RCBannerStyle::Warning);
    QCOMPARE(view->headerViewHeightConstant(), base);
    clock.advanceBy(duration);
    QCOMPARE(view->headerViewHeight(), base);
    // Another full duration after the end: a movement left over from the interrupted changes would
    // still shift the header here.
    clock.advanceBy(duration);
    QCOMPARE(view->headerViewHeight(), base);
}

void TestRCMainViewController::refreshTimerRunsOnlyWhileShown()
{
    auto view = makeView();
    // Counts the running timers among all children of the view, so a second one started beside the
    // first is found even though uiUpdateTimer() hands out just one.
    const auto runningTimers = [&view] {
        const auto timers = view->findChildren<QTimer *>();
        return std::count_if(timers.begin(), timers.end(), [](const QTimer *timer) { return timer->isActive(); });
    };
    QVERIFY(!view->uiUpdateTimer());
    QCOMPARE(runningTimers(), 0);

    // Started twice on purpose; the second call has to find the timer running and leave the count
    // at one.
    view->startUpdating();
    view->startUpdating();
    QVERIFY(view->uiUpdateTimer());
    QCOMPARE(view->uiUpdateTimer()->interval(), 1000);
    QCOMPARE(runningTimers(), 1);

    view->stopUpdating();
    // After stopping there is no timer to ask for, just as before the first start, so a null
    // result is how callers see that nothing is updating.
    QVERIFY(!view->uiUpdateTimer());
    QCOMPARE(runningTimers(), 0);
}

void TestRCMainViewController::windowOpenedBeforeActiveStillPolls()
{
    auto view = makeView();
    auto router = m_fixture->makeRouter();
    // The session takes its time from the fixture's clock, so moving that clock by a cadence makes
    // a poll due without waiting for it.
    router->setTaskPoolTiming(std::chrono::milliseconds(10), [this] { return m_fixture->clock; });
    view->setRepresentedObject(router.get());
    view->startUpdating(); // the session has no pool yet
    // The wish to watch is kept by the session from before it starts. Without that it would be
    // lost here, since nothing calls startUpdating() again once the session is active.
    QVERIFY(router->isWatched());
    router->start();
    QTRY_VERIFY(router->isActive());
    QCOMPARE(statusPollsOverOneCadence(*m_fixture), 1);

    // Shown twice without closing: still one recurring poll.
    view->startUpdating();
    QCOMPARE(statusPollsOverOneCadence(*m_fixture), 1);
    view->stopUpdating();
    // One stop undoes two starts: being watched is a state that is on or off, not a count of
    // calls.
    QVERIFY(!router->isWatched());
    QCOMPARE(statusPollsOverOneCadence(*m_fixture), 0);

    // Lost and found again while the window is closed: no poll for the closed window.
    QVERIFY(m_fixture->interruptRouter(*router));
    QTRY_VERIFY(router->isActive());
    QCOMPARE(statusPollsOverOneCadence(*m_fixture), 0);

    // Lost and found while the window is open: polled again once active.
    view->startUpdating();
    QVERIFY(m_fixture->interruptRouter(*router));
    QTRY_VERIFY(router->isActive());
    // startUpdating() came before the interruption and is not repeated, so the watching must have
    // lasted through the loss, and the new connection must have set up one poll and not two.
    QCOMPARE(statusPollsOverOneCadence(*m_fixture), 1);
    router->terminate();
}

void TestRCMainViewController::staleWhileNotActive_data()
{
    QTest::addColumn<QString>("command"); // asked of the session before it loses the router
    QTest::addColumn<QString>("messageKey");
    // With nothing asked beforehand the loss is an error. In the other rows the router goes away
    // because it was told to, so the text names the command, and the graceful and the immediate
    // form share it.
    QTest::newRow("lost") << QString() << QStringLiteral("RCErrorCantConnectToRouter");
    QTest::newRow("graceful shutdown asked")
        << QStringLiteral("shutdown") << QStringLiteral("RouterShutDownFromQuillmere");
    QTest::newRow("immediate shutdown asked")
        << QStringLiteral("shutdown now") << QStringLiteral("RouterShutDownFromQuillmere");
    QTest::newRow("graceful restart asked")
        << QStringLiteral("restart") << QStringLiteral("RouterRestartingFromQuillmere");
    QTest::newRow("immediate restart asked")
        << QStringLiteral("restart now") << QStringLiteral("RouterRestartingFromQuillmere");
}

void TestRCMainViewController::staleWhileNotActive()
{
    QFETCH(QString, command);
    QFETCH(QString, messageKey);
    auto view = makeView();
    auto router = m_fixture->makeActiveRouter();
    QVERIFY(m_fixture->answerRouterInfo(*router, routerInfoAnswer(0, QStringLiteral("Accepting tunnels"))));
    view->setRepresentedObject(router.get());
    // The starting point: an active session with nothing to report. The dimming, the blank uptime
    // and the banner checked later must all be caused by the loss.
    QVERIFY(!view->isShowingStaleHeader());
    QVERIFY(!view->uptimeTextField()->text().isEmpty());
    QVERIFY(!view->isNotificationViewVisible());

    if (command == QStringLiteral("shutdown"))
        router->shutdownRouterGracefully(true);
    else if (command == QStringLiteral("shutdown now"))
        router->shutdownRouterGracefully(false);
    else if (command == QStringLiteral("restart"))
        router->restartRouterGracefully(true);
    else if (command == QStringLiteral("restart now"))
        router->restartRouterGracefully(false);
    // Asked but not yet carried out: the router still answers, and nothing is news yet.
    QVERIFY(!view->isShowingStaleHeader());

    // The router goes away: at once, before any retry gives up, the header dims, the uptime goes, and the
    // banner tells why.
    QVERIFY(m_fixture->interruptRouter(*router));
    // The answer is still there at this point, so the header dims because the session is inactive
    // and not because data is missing. This is also why the version can go on showing.
    QVERIFY(router->routerInfo());
    QVERIFY(view->isShowingStaleHeader());
    QCOMPARE(view->versionTextField()->text(), QStringLiteral("2.45.1"));
    // The version stays, the uptime goes: a router that is away has no running time, and the
    // stored figure would claim one.
    QVERIFY(view->uptimeTextField()->text().isEmpty());
    const QString expected = RCLocalizedString(messageKey.toLatin1().constData());
    QVERIFY2(expected != messageKey, "the key has a text in the string table");
    QCOMPARE(view->notificationView()->message().value_or(QString()), expected);
    QVERIFY(view->isNotificationViewVisible());

    // Back again: current values, and what was asked is forgotten.
    QTRY_VERIFY(router->isActive());
    QVERIFY(!view->isShowingStaleHeader());
    QVERIFY(!view->isNotificationViewVisible());
    QVERIFY(m_fixture->interruptRouter(*router));
    // The second loss comes without a command. It has to give the plain connection error in all
    // rows; a remembered command would show its own text here.
    QCOMPARE(view->notificationView()->message().value_or(QString()), RCLocalizedString("RCErrorCantConnectToRouter"));
    router->terminate();
}

// While a graceful shutdown waits for the router's transit tunnels, the banner counts them down with the time
// since it was asked, whatever the banner filter; the router's end then tells the usual story.
void TestRCMainViewController::gracefulShutdownShowsItsProgress()
{
    m_preferences->setShowNotificationsType(RCBannerFilter::CautionsOnly);
    auto view = makeView();
    auto router = m_fixture->makeActiveRouter();
    QJsonObject answer = RCRouterTestFixture::routerInfoOfKind(RCRouterKind::I2pd);
    answer.insert(QStringLiteral("i2p.router.net.tunnels.participating"), 12);
    QVERIFY(m_fixture->answerRouterInfo(*router, answer));
    view->setRepresentedObject(router.get());
    // Twelve transit tunnels are no news by themselves; the count gets into the banner once a
    // shutdown has been asked for.
    QVERIFY(!view->isNotificationViewVisible());

    router->shutdownRouterGracefully(true);
    view->updateGUI();
    // The pattern accepts 0:00 to 0:09, so a slow machine may take some seconds between the
    // command and the check. The count is captured, to be compared apart from the time.
    static const QRegularExpression progress(
        QStringLiteral("^Shutting down: (\\d+) transit tunnels left, 0:0\\d elapsed\\.$"));
    QRegularExpressionMatch match = progress.match(view->notificationView()->message().value_or(QString()));
    QVERIFY2(match.hasMatch(), qPrintable(view->notificationView()->message().value_or(QString())));
    QCOMPARE(match.captured(1), QStringLiteral("12"));
    QVERIFY(view->isNotificationViewVisible());

    answer.insert(QStringLiteral("i2p.router.net.tunnels.participating"), 3);
    QVERIFY(m_fixture->answerRouterInfo(*router, answer));
    // The test never starts the refresh timer, so it asks for each update of the elapsed time and
    // the count itself.
    view->updateGUI();
    match = progress.match(view->notificationView()->message().value_or(QString()));
    QVERIFY(match.hasMatch());
    QCOMPARE(match.captured(1), QStringLiteral("3"));

    // "Shut down now" after it keeps the clock of the first command and ends the countdown.
    const QDateTime asked = *router->commandAskedAt();
    router->shutdownRouterGracefully(false);
    // The time is compared and not merely tested for being there: restarting the clock with the
    // second command would make the elapsed time jump back.
    QCOMPARE(router->commandAskedAt(), std::optional(asked));
    view->updateGUI();
    // The immediate command does not wait for tunnels, so a number of tunnels left would mean
    // nothing any more.
    QVERIFY(!progress.match(view->notificationView()->message().value_or(QString())).hasMatch());

    QVERIFY(m_fixture->interruptRouter(*router));
    QCOMPARE(view->notificationView()->message(), std::optional(RCLocalizedString("RouterShutDownFromQuillmere")));
    router->terminate();
}

// A router that answers its polls with errors is still linked, but what the header shows is its word from
// before: dimmed, and the banner says why.
void TestRCMainViewController::failingPollsDimTheHeaderAndNameTheError()
{
    auto view = makeView();
    auto router = m_fixture->makeActiveRouter();
    QVERIFY(m_fixture->answerRouterInfo(*router, RCRouterTestFixture::routerInfoOfKind(RCRouterKind::I2pd)));
    view->setRepresentedObject(router.get());
    QVERIFY(!view->isShowingStaleHeader());
    // Status requests alone are answered with an error; everything else goes to the usual handler.
    // The session therefore stays signed in, which sets this case apart from a lost router.
    m_fixture->network.setHandler([this](const RCScriptedTransport::Request &request) {
        if (request.rpcMethod() != QLatin1String("RouterInfo"))
            return m_fixture->defaultHandler(request);
        return Script::rpcError(-32002, QStringLiteral("Non-existent key"));
    });
    // One failed poll is not enough to call the header stale. The clock is moved once for each
    // failure needed, far enough for the next poll to fall due.
    for (int poll = 0; poll < RCRouterPoller::failedPollsUntilStale; ++poll)
        m_fixture->advance(std::chrono::seconds(15));
    QTRY_VERIFY(router->pollError());
    view->updateGUI();
    // This is the point of the test: the link is up, so the dimmed header can come only from the
    // failed polls.
    QVERIFY(router->isActive());
    QVERIFY(view->isShowingStaleHeader());
    QVERIFY2(view->notificationView()->message().value_or(QString()).contains(QStringLiteral("Non-existent key")),
             qPrintable(view->notificationView()->message().value_or(QString())));
    QVERIFY(view->isNotificationViewVisible());

    // With the usual answers back, one step of the clock is enough: a single good poll has to
    // clear the error, and the header returns to normal without a new sign-in.
    m_fixture->network.setHandler(m_fixture->defaultHandler);
    m_fixture->advance(std::chrono::seconds(15));
    QTRY_VERIFY(!router->pollError());
    view->updateGUI();
    QVERIFY(!view->isShowingStaleHeader());
    router->terminate();
}

void TestRCMainViewController::tabSwitching()
{
    auto view = makeView();
    auto router = m_fixture->makeRouter();
    view->setRepresentedObject(router.get());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    RCViewController *network = view->currentController();
    QVERIFY(network);
    QCOMPARE(network->representedObject(), router.get());
    // The container takes the preferred size of the tab in it, which is what makes the window
    // change its size with the tab.
    QCOMPARE(view->contentContainerSize(), network->sizeHint());
    // The part of the height that belongs to the header and the tabs. It does not depend on the
    // tab shown, so the height after the switch can be worked out from it below.
    const int chrome = view->height() - view->contentContainerSize().height();
    QSignalSpy sizes(view.get(), &RCMainViewController::preferredSizeChanged);

    // The tab already shown: nothing moves.
    const QRect networkSegment = view->tabsControl()->segmentRect(0);
    sendMouse(view->tabsControl(), QEvent::MouseButtonPress, networkSegment.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(view->tabsControl(), QEvent::MouseButtonRelease, networkSegment.center(), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(view->currentController(), network);
    // Gives a size change that was merely queued the time to arrive; counting at once could miss
    // it.
    QTest::qWait(50);
    QCOMPARE(sizes.count(), 0);

    const QRect peersSegment = view->tabsControl()->segmentRect(1);
    sendMouse(view->tabsControl(), QEvent::MouseButtonPress, peersSegment.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(view->tabsControl(), QEvent::MouseButtonRelease, peersSegment.center(), Qt::LeftButton, Qt::NoButton);
    RCViewController *peers = view->currentController();
    QVERIFY(peers != network);
    QCOMPARE(peers, static_cast<RCViewController *>(view->peersViewController()));
    // The session was set before this tab was ever shown, so it has to have been passed on to the
    // tab when it came up or earlier.
    QCOMPARE(peers->representedObject(), router.get());
    QVERIFY(!network->isVisible());
    QVERIFY(peers->isVisible());
    // The wanted size is in place at once and can be compared directly, while the size on screen
    // may take some time to get there and is therefore polled on the next line.
    QCOMPARE(view->contentContainerSizeConstant(), peers->sizeHint());
    QTRY_COMPARE(view->contentContainerSize(), peers->sizeHint());
    QCOMPARE(view->height(), chrome + peers->sizeHint().height());
    QCOMPARE(sizes.last().first().toSize(), view->size());
    // The tab sits at the container's bottom-left corner.
    QCOMPARE(peers->geometry(), QRect(QPoint(0, 0), peers->sizeHint()));

    // Here the segment is set by code and the action called directly, so the switch is tested
    // without going through mouse events.
    view->tabsControl()->setSelectedSegment(2);
    view->tabsControlAction(view->tabsControl());
    QCOMPARE(view->currentController(), static_cast<RCViewController *>(view->controlViewController()));
    // The same controller is kept for the view's life.
    view->tabsControl()->setSelectedSegment(1);
    view->tabsControlAction(view->tabsControl());
    // Comparing pointers shows that the tab was kept, not built anew; what the user had set in it
    // would be lost otherwise.
    QCOMPARE(view->currentController(), peers);
    // The tabs are 0 to 2, so there is no controller for 7. The action has to leave the shown tab
    // alone instead of reaching past the end.
    view->tabsControl()->setSelectedSegment(7);
    view->tabsControlAction(view->tabsControl());
    QCOMPARE(view->currentController(), peers);
}

void TestRCMainViewController::theStripLiesUnderTheSelectedTab_data()
{
    QTest::addColumn<qint64>("segment");
    QTest::newRow("Network") << qint64(0);
    QTest::newRow("Peers") << qint64(1);
    QTest::newRow("Control") << qint64(2);
}

void TestRCMainViewController::theStripLiesUnderTheSelectedTab()
{
    QFETCH(qint64, segment);
    auto view = makeView();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    const QRect tab = view->tabsControl()->segmentRect(segment);
    sendMouse(view->tabsControl(), QEvent::MouseButtonPress, tab.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(view->tabsControl(), QEvent::MouseButtonRelease, tab.center(), Qt::LeftButton, Qt::NoButton);
    auto *content = view->currentController()->findChild<RCContentView *>();
    QVERIFY(content);
    // The tab may still be on its way to its place and size, and a grab of an empty widget would
    // have no top row to read.
    QTRY_VERIFY(content->isVisible() && content->width() > 0);

    // The coloured pixels of the content's top row, in the window's points.
    const QImage image = content->grab().toImage();
    // The grab counts device pixels while the widgets count points. On a display with ratio 2,
    // pixel 200 is point 100, so the positions found are divided by this before they are compared.
    const qreal ratio = image.devicePixelRatio();
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        // Greys have a saturation of 0 in HSV, so this limit picks out the coloured strip from a
        // dark or light ground whatever its brightness.
        if (image.pixelColor(x, 0).hsvSaturation() > 120) {
            // The first hit is kept and the last one overwritten, so the pair spans the strip;
            // first stays at -1 if no coloured pixel was found.
            first = first < 0 ? x : first;
            last = x;
        }
    }
    QVERIFY2(first >= 0, "no strip");
    // The tab lies in the tabs control and the strip in the content, two widgets with origins of
    // their own. Both are mapped to the view, so that their positions can be compared.
    const int left = content->mapTo(view.get(), QPoint(0, 0)).x();
    const QRect tabInView(view->tabsControl()->mapTo(view.get(), tab.topLeft()), tab.size());
    // One point of play is allowed, because an edge can fall between two points when the device
    // pixel ratio is not a whole number.
    QVERIFY2(
        qAbs(left + qRound(first / ratio) - tabInView.left()) <= 1,
        qPrintable(QStringLiteral("strip starts at %1, tab at %2").arg(left + first / ratio).arg(tabInView.left())));
    // Both ends are inclusive and need the extra 1: last is the last coloured pixel, and
    // QRect::right() is left + width - 1. A tab from 100 with width 80 has right() 179 and ends at
    // 180.
    QVERIFY2(
        qAbs(left + qRound((last + 1) / ratio) - (tabInView.right() + 1)) <= 1,
        qPrintable(
            QStringLiteral("strip ends at %1, tab at %2").arg(left + (last + 1) / ratio).arg(tabInView.right() + 1)));
}

void TestRCMainViewController::headerLinkOpensTheConsole_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url"); // empty: nothing is opened and the window stays
    QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << QStringLiteral("http://127.0.0.1:7657");
    QTest::newRow("host name") << QStringLiteral("router.lan") << QStringLiteral("http://router.lan:7657");
    // The brackets are needed in an address, as the colons of the literal could not be told from
    // the one before the port.
    QTest::newRow("IPv6 literal") << QStringLiteral("::1") << QStringLiteral("http://[::1]:7657");
    // Put into the address as it stands, this would turn the text after the slash into a path and
    // a query, and the port would end up inside the query.
    QTest::newRow("a path is no host") << QStringLiteral("evil.example/x?y") << QString();
    // In an address the part before the @ is a user name, so the page opened would be on a
    // different host than the whole text suggests.
    QTest::newRow("a user part is no host") << QStringLiteral("user@evil.example") << QString();
    QTest::newRow("spaces") << QStringLiteral("bad host") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestRCMainViewController::headerLinkOpensTheConsole()
{
    QFETCH(QString, host);
    QFETCH(QString, url);
    auto view = makeView();
    QList<QUrl> opened;
    // The opener reports success, which is what allows the window to be dismissed;
    // aConsoleThatCannotOpenIsToldNotHidden() covers the other answer.
    view->setUrlOpener([&opened](const QUrl &address) {
        opened << address;
        return true;
    });
    RecordingDelegate delegate;
    view->setDelegate(&delegate);
    auto router = m_fixture->makeRouter(std::nullopt, host);
    view->setRepresentedObject(router.get());

    // The press alone sets off the link; no release is sent.
    sendMouse(view->headerTitleTextField(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // A refused host must have no effect at all: the window would otherwise close although no page
    // had come up.
    if (url.isEmpty()) {
        QVERIFY(opened.isEmpty());
        QVERIFY(delegate.dismissals.isEmpty());
        return;
    }
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().toString(), url);
    // Dismissed once, and the view passes itself, so a delegate can tell which controller asked.
    QCOMPARE(delegate.dismissals, QList<RCMainViewController *>{view.get()});
}

// No browser (or the desktop's opener failed): the user is told, with the address to copy, and the window is
// not closed as if the console had opened.
void TestRCMainViewController::aConsoleThatCannotOpenIsToldNotHidden()
{
    auto view = makeView();
    view->setUrlOpener([](const QUrl &) { return false; });
    RecordingDelegate delegate;
    view->setDelegate(&delegate);
    auto router = m_fixture->makeRouter(std::nullopt, QStringLiteral("127.0.0.1"));
    view->setRepresentedObject(router.get());

    sendMouse(view->headerTitleTextField(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(delegate.dismissals.isEmpty());
    RCOpenFailureAlert *alert = nullptr;
    // The view does not hand out its alert, so the test looks through the application's windows.
    // An alert that is not visible is skipped, as it would not have told the user anything.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *candidate = qobject_cast<RCOpenFailureAlert *>(window); candidate && candidate->isVisible())
            alert = candidate;
    }
    QVERIFY(alert);
    QCOMPARE(alert->text(), RCLocalizedString("OpenFailedTitle"));
    QVERIFY2(alert->informativeText().contains(QStringLiteral("http://127.0.0.1:7657")),
             qPrintable(alert->informativeText()));
    // Not modal: the rest of the application goes on.
    QCOMPARE(alert->windowModality(), Qt::NonModal);
    // The QPointer turns null when the alert is deleted, so the wait at the end shows that closing
    // it also frees it. The raw pointer must not be used after close().
    const QPointer<RCOpenFailureAlert> closed = alert;
    alert->close();
    QTRY_VERIFY(!closed);
}

void TestRCMainViewController::i2pdBannerMessage_data()
{
    QTest::addColumn<RCRouterKind>("kind");
    QTest::addColumn<qint64>("netStatus");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("messageKey"); // empty: no banner
    QTest::addColumn<RCBannerStyle>("style");

    const RCBannerStyle warning = RCBannerStyle::Warning;
    const RCBannerStyle information = RCBannerStyle::Information;
    const auto i2pd = RCRouterKind::I2pd;
    // i2pd's status text is a bare number: never a banner. The answers come from 2.45.1, whose numbering
    // has a state for testing. The router has run for two hours: testing or not knowing by now is a caution.
    QTest::newRow("i2pd 0 OK") << i2pd << qint64(0) << QStringLiteral("0") << QString() << information;
    // Differs from the row before in the status text alone: no number in it may change the
    // outcome.
    QTest::newRow("i2pd 0 OK, status 1") << i2pd << qint64(0) << QStringLiteral("1") << QString() << information;
    QTest::newRow("i2pd 1 Testing") << i2pd << qint64(1) << QStringLiteral("0")
                                    << QStringLiteral("kI2pdNetStatusTesting") << warning;
    QTest::newRow("i2pd 2 Firewalled") << i2pd << qint64(2) << QStringLiteral("0")
                                       << QStringLiteral("kI2pdNetStatusFirewalled") << warning;
    QTest::newRow("i2pd 3 Unknown") << i2pd << qint64(3) << QStringLiteral("0")
                                    << QStringLiteral("kI2pdNetStatusUnknown") << warning;
    // A code beyond the known ones is reported as unknown. The router's own text, used for such
    // codes from the Java router, would be the bare "1" here.
    QTest::newRow("i2pd code of a newer version")
        << i2pd << qint64(9) << QStringLiteral("1") << QStringLiteral("kI2pdNetStatusUnknown") << warning;
    // The same codes from the Java router (or one not yet told) keep the views' own table.
    QTest::newRow("Java 1 Testing") << RCRouterKind::JavaI2P << qint64(1) << QStringLiteral("Accepting tunnels")
                                    << QStringLiteral("kNetStatusTesting") << warning;
    // A status without text says neither kind.
    QTest::newRow("unknown 2 Firewalled")
        << RCRouterKind::Unknown << qint64(2) << QString() << QStringLiteral("kNetStatusFirewalled") << warning;
}

void TestRCMainViewController::i2pdBannerMessage()
{
    QFETCH(RCRouterKind, kind);
    QFETCH(qint64, netStatus);
    QFETCH(QString, status);
    QFETCH(QString, messageKey);
    QFETCH(RCBannerStyle, style);

    // With this filter a status number wrongly taken for information would open the banner, so the
    // rows without a message really test that it is dropped.
    m_preferences->setShowNotificationsType(RCBannerFilter::AllMessages);
    auto router = m_fixture->makeActiveRouter();
    auto view = makeView();
    view->setRepresentedObject(router.get());
    // The answer tells the kind by itself: i2pd's status is a number, the Java router's a sentence.
    QVERIFY(m_fixture->answerRouterInfo(*router, routerInfoAnswer(netStatus, status)));
    // The expected text depends on the kind, which the session works out from the answer. Checking
    // it first keeps a wrong kind from looking like a wrong message.
    QCOMPARE(router->routerKind(), kind);
    view->updateGUI();

    const QString expected = messageKey.isEmpty() ? QString() : RCLocalizedString(messageKey.toLatin1().constData());
    // An empty key stands for no banner and has no text to look up; for the others the text must
    // differ from the key, or both sides would show the untranslated key.
    QVERIFY(messageKey.isEmpty() || expected != messageKey);
    QCOMPARE(view->notificationView()->message().value_or(QString()), expected);
    QCOMPARE(view->notificationView()->notificationStyle(), style);
    QCOMPARE(view->isNotificationViewVisible(), !expected.isEmpty());
}

void TestRCMainViewController::consolePortFollowsTheRouterKind_data()
{
    QTest::addColumn<RCRouterKind>("kind");
    QTest::addColumn<QString>("url");
    // As long as the kind is open, the Java router's console port is used; the i2pd port is taken
    // once an answer has shown that it is i2pd.
    QTest::newRow("not yet told") << RCRouterKind::Unknown << QStringLiteral("http://127.0.0.1:7657");
    QTest::newRow("Java router") << RCRouterKind::JavaI2P << QStringLiteral("http://127.0.0.1:7657");
    QTest::newRow("i2pd") << RCRouterKind::I2pd << QStringLiteral("http://127.0.0.1:7070");
}

void TestRCMainViewController::consolePortFollowsTheRouterKind()
{
    QFETCH(RCRouterKind, kind);
    QFETCH(QString, url);
    auto router = m_fixture->makeActiveRouter();
    auto view = makeView();
    view->setRepresentedObject(router.get());
    // The view has the session already when the kind is told, so the address has to be worked out
    // when it is asked for, or be brought up to date by the answer.
    QVERIFY(m_fixture->tellRouterKind(*router, kind));
    QCOMPARE(view->routerConsoleURL().toString(), url);
    router->terminate();
}

void TestRCMainViewController::everyBannerTextFitsTheBanner()
{
    auto view = makeView();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QStringList texts;
    // Starts at 1 because 0 has no message of its own. value() throws when there is none, so a gap
    // in the table would end the test too.
    for (qint64 status = 1; status <= 14; ++status)
        texts << RCRouterStatusText::messageForStatus(RCRouterKind::JavaI2P, std::nullopt, status, std::nullopt)
                     .text.value();
    // The meaning of i2pd's codes depends on its version, so the same six are run for two of them
    // and the texts of both numberings get measured.
    for (const QString &version : {QStringLiteral("2.45.1"), QStringLiteral("2.50.0")}) {
        for (qint64 status = 1; status <= 6; ++status)
            texts << RCRouterStatusText::i2pdNetworkStatus(version, status).text.value();
    }
    for (const qint64 code : {qint64(NSURLErrorCannotConnectToHost), qint64(NSURLErrorTimedOut),
                              qint64(NSURLErrorServerCertificateUntrusted)})
        texts << RCRouterStatusText::messageForError(RCError(NSURLErrorDomain, code)).text.value();
    // Measured as shown: a banner out of sight is hidden, and not laid out.
    view->showNotification(true, false);
    // Lets the layout give the label its final width and height, both of which are used in the
    // measurement below.
    QApplication::processEvents();
    QLabel *field = view->notificationView()->multiLineTextField();
    // Clipped texts are collected and reported together, so one run names all that are too long.
    QStringList clipped;
    for (const QString &text : texts) {
        // Wrapped at the banner's width, no line of the text is cut off at its bottom edge.
        const QRect wrapped =
            field->fontMetrics().boundingRect(QRect(0, 0, field->width(), 10000), Qt::TextWordWrap, text);
        // The rectangle measured in is 10000 high, so the wrapped height is limited by the text
        // alone and can exceed that of the label.
        if (wrapped.height() > field->height())
            clipped << text;
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String(" | "))));
}

// While the banner tells of a router on this computer that runs with I2PControl off, its button copies what
// switches it on: the lines for i2pd's file under a comment naming the file, the Java router's WebApps page.
void TestRCMainViewController::copyPutsTheControlSwitchOnTheClipboard_data()
{
    QTest::addColumn<QByteArray>("process");
    QTest::addColumn<QString>("copied"); // empty: no button
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("system i2pd") << RCFakeProcesses::systemI2pd(false)
                                 << QStringLiteral("# In /etc/i2pd/i2pd.conf, then restart i2pd.\n"
                                                   "# sudo systemctl restart i2pd\n[i2pcontrol]\nenabled = true\n")
                                 << QStringLiteral("Copy the lines that switch I2PControl on");
    QTest::newRow("Java router") << RCFakeProcesses::javaRouter()
                                 << QStringLiteral("http://127.0.0.1:7657/configwebapps")
                                 << QStringLiteral("Copy the address of the WebApps page");
    // Its control API listens elsewhere: nothing to switch on.
    QTest::newRow("i2pd with I2PControl on") << RCFakeProcesses::systemI2pd(true) << QString() << QString();
}

void TestRCMainViewController::copyPutsTheControlSwitchOnTheClipboard()
{
    QFETCH(QByteArray, process);
    QFETCH(QString, copied);
    QFETCH(QString, buttonName);
    RCFakeProcesses processes;
    processes.setProcesses({process});
    // The requests must fail for the session to look for a router process on this computer. What
    // it finds there decides whether the banner has a button.
    m_fixture->network.setHandler([](const auto &) { return Script::fail(QNetworkReply::ConnectionRefusedError); });
    auto router = m_fixture->makeRouter();
    // Has to be in place before start(), or the search would look at the real processes of the
    // machine running the test.
    router->setProcessFinder(processes.finder());
    router->start();
    // Awaited before the view gets the session, so that its first update already knows the outcome
    // of the search.
    QTRY_VERIFY(router->localRouterScan().has_value());
    auto view = makeView();
    view->setRepresentedObject(router.get());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QToolButton *button = view->notificationView()->actionButton();
    // A known text is put there first, so a click that copies nothing cannot pass on what an
    // earlier row left on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    if (copied.isEmpty()) {
        // isHidden() asks about the button itself. isVisible() would also be false merely because
        // the banner around it is closed, and so would prove nothing.
        QVERIFY(button->isHidden());
        QCOMPARE(view->bannerAction(), RCMainHeaderText::BannerAction::None);
        router->terminate();
        return;
    }
    QVERIFY(view->isNotificationViewVisible());
    QVERIFY(button->isVisible());
    QCOMPARE(button->accessibleName(), buttonName);
    // The policy is a set of flags, and Qt::TabFocus is contained in Qt::StrongFocus, so the test
    // is for the bit and accepts either.
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    // In the icon's place: the message keeps its whole width, which the file's path needs.
    QVERIFY(view->notificationView()->imageView()->isHidden());
    QVERIFY(button->geometry().right() < view->notificationView()->multiLineTextField()->x());
    // The icon that marks a warning is replaced by the button, so the button has to carry that
    // word for a screen reader.
    QCOMPARE(button->accessibleDescription(), RCLocalizedString("NotificationStyleWarning"));
    button->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    router->terminate();
}

// The button signs in at once while the session waits after a refused password, and only then: a router out of
// reach is tried every 2 s anyway, and an active session needs nothing.
void TestRCMainViewController::tryAgainShowsOnlyWhileARefusalWaits()
{
    // The handler reads these two by reference, so the test changes the router's behaviour by
    // setting them. gone is looked at first: while it is set, a refusal cannot come about.
    bool refuses = false;
    bool gone = true;
    m_fixture->network.setHandler([&](const RCScriptedTransport::Request &request) {
        if (gone)
            return Script::fail(QNetworkReply::ConnectionRefusedError);
        if (refuses && request.rpcMethod() == QLatin1String("Authenticate"))
            return Script::result(QJsonObject()); // i2pd's refusal
        return m_fixture->defaultHandler(request);
    });
    auto router = m_fixture->makeRouter();
    // The test needs the waits that RCRouter itself uses, as it tells a pressed button from an
    // automatic retry by the time that passes.
    router->setAuthRetryInterval(RCRouter::authRetryInterval);
    router->start();
    auto view = makeView();
    view->setRepresentedObject(router.get());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QToolButton *button = view->notificationView()->actionButton();
    const auto waiting = [&] {
        return router->state() == RCRouter::State::WaitingAuthRetry;
    };
    const auto signIns = [&] {
        return m_fixture->network.count(QStringLiteral("Authenticate"));
    };

    // The session is in the same waiting state when the router is out of reach as after a refusal.
    // The state alone therefore cannot decide about the button, and here it has to stay hidden.
    QTRY_VERIFY(waiting());
    view->updateGUI();
    QVERIFY(button->isHidden());

    gone = false;
    refuses = true;
    router->retryNow();
    // Both must hold again: the session is waiting once more, and an error is there for the banner
    // to name.
    QTRY_VERIFY(waiting() && router->lastError());
    view->updateGUI();
    QCOMPARE(view->bannerAction(), RCMainHeaderText::BannerAction::TryAgain);
    QTRY_VERIFY(button->isVisible()); // once the banner has opened
    QCOMPARE(button->accessibleName(), QStringLiteral("Try again now"));

    // From the keyboard: the sign-in goes out at once, not when the 2 s wait ends.
    int before = signIns();
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Space);
    // The limit of 1 s lies below the 2 s of the wait, so a retry that came by itself could not
    // satisfy it.
    QTRY_COMPARE_WITH_TIMEOUT(signIns(), before + 1, 1000);
    QTRY_VERIFY(waiting());
    view->updateGUI();
    QVERIFY(button->isVisible());
    // Now 4 s away, and no sooner than that without the button.
    before = signIns();
    // Half a second without a sign-in shows that the click before led to one attempt and not to a
    // run of them.
    QTest::qWait(500);
    QCOMPARE(signIns(), before);
    refuses = false;
    button->click();
    // The next retry is 4 s away, so becoming active within 1 s can only be the button's doing.
    QTRY_VERIFY_WITH_TIMEOUT(router->isActive(), 1000);
    view->updateGUI();
    QVERIFY(button->isHidden());
    // Button and icon share one place, so the icon has to come back when the button goes.
    QVERIFY(!view->notificationView()->imageView()->isHidden());
    QCOMPARE(view->bannerAction(), RCMainHeaderText::BannerAction::None);
    router->terminate();
}

void TestRCMainViewController::readsOnItsDarkBackgroundUnderALightTheme_data()
{
    QTest::addColumn<qint64>("netStatus");
    QTest::newRow("banner closed") << qint64(0);
    // Code 2 is the firewalled warning, which opens the banner even when the filter lets cautions
    // alone through; 0 with accepted tunnels leaves it closed.
    QTest::newRow("banner open") << qint64(2);
}

void TestRCMainViewController::readsOnItsDarkBackgroundUnderALightTheme()
{
    QFETCH(qint64, netStatus);
    // The palette belongs to the whole application. It is put back by the guard below even when a
    // check fails, since the later tests would otherwise run under the light one.
    const QPalette saved = QApplication::palette();
    QPalette light = saved;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Text, Qt::black);
    QApplication::setPalette(light);
    const auto restore = qScopeGuard([&saved] { QApplication::setPalette(saved); });

    auto view = makeView();
    auto router = m_fixture->makeActiveRouter();
    QVERIFY(m_fixture->answerRouterInfo(*router, routerInfoAnswer(netStatus, QStringLiteral("Accepting tunnels"))));
    view->setRepresentedObject(router.get());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // Waits until the banner has finished opening; in the middle of the movement it would be cut
    // off in the grab.
    QTRY_COMPARE(view->headerViewHeight(), view->headerViewHeightConstant());

    const QImage image = view->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Pictures are saved only when a folder is named in the environment, and no check depends on
    // them. The row and the ratio are part of the name, for example main-view-banner-2x.png, so
    // the rows do not overwrite each other.
    if (const QString folder = qEnvironmentVariable("QUILLMERE_SCREENSHOT_DIR"); !folder.isEmpty()) {
        image.save(QStringLiteral("%1/main-view-%2-%3x.png")
                       .arg(folder, netStatus ? QStringLiteral("banner") : QStringLiteral("plain"))
                       .arg(ratio));
    }
    // The brightest and darkest pixels of an area of the grab, as lightness.
    const auto lightness = [&image, ratio](QWidget *area) {
        // The grab covers the whole window in device pixels, so the widget's place is first mapped
        // to the window and then scaled by the ratio together with its size.
        const QRect rect(area->mapTo(area->window(), QPoint(0, 0)) * ratio, area->size() * ratio);
        // The two start at the wrong ends of the scale, so the first pixel looked at replaces
        // both.
        int lightest = 0;
        int darkest = 255;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const int value = image.pixelColor(x, y).lightness();
                lightest = std::max(lightest, value);
                darkest = std::min(darkest, value);
            }
        }
        return std::make_pair(darkest, lightest);
    };
    // Light text on a dark ground, whatever the desktop's palette says.
    for (QWidget *field :
         {static_cast<QWidget *>(view->hostTextField()), static_cast<QWidget *>(view->versionTextField()),
          static_cast<QWidget *>(view->headerTitleTextField())}) {
        const auto [darkest, lightest] = lightness(field);
        // Both limits are needed: text that vanishes in its ground leaves the area all dark or all
        // light, and fails one of them. The object's name in the message tells which field it was.
        QVERIFY2(darkest < 70 && lightest > 200, qPrintable(field->objectName()));
    }
    if (netStatus) {
        RCNotificationView *banner = view->notificationView();
        // The banner has one label for single lines and one for several. The one out of use is
        // hidden and has no text in the grab, so the visible one is picked.
        QWidget *text =
            banner->singleLineTextField()->isVisible() ? banner->singleLineTextField() : banner->multiLineTextField();
        const auto [darkest, lightest] = lightness(text);
        QVERIFY2(darkest < 70 && lightest > 200, "banner text");
    }
}

QTEST_MAIN(TestRCMainViewController)
#include "TestRCMainViewController.moc"
