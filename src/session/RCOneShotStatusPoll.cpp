// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCOneShotStatusPoll.h"

#include "platform/RCError.h"
#include "platform/RCNotificationCenter.h"
#include "platform/RCRouterProcessFinder.h"
#include "session/RCRouter.h"
#include "session/RCRouterPoller.h"
#include "session/RCStatusReport.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr std::chrono::milliseconds checkInterval{50};

} // namespace

RCOneShotStatusPoll::RCOneShotStatusPoll(const RCPreferences &preferences, QString knownRoutersFile,
                                         RCCredentialStore *credentialStore, RCHttpTransport *transport)
    : m_preferences(preferences)
    , m_knownRoutersFile(std::move(knownRoutersFile))
    , m_credentialStore(credentialStore)
    , m_transport(transport)
{
}

void RCOneShotStatusPoll::routerDidUpdateConnectionSettings(RCRouter *router)
{
    // A new token stays with this one poll; the running instance keeps its own.
    (void)router;
}

RCOneShotStatusPoll::Result RCOneShotStatusPoll::run(std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    // Reading may set an unreadable file aside or clear leftovers: only ever on a copy.
    QTemporaryDir copyFolder;
    // Without a folder of its own the copy would land, and be tidied, in the current folder.
    if (!copyFolder.isValid())
        return {std::nullopt, QStringLiteral("no private temporary folder could be made (%1). Nothing was sent to "
                                             "the router.")
                                  .arg(copyFolder.errorString())};
    const QString copy = copyFolder.filePath(RCRouterConnectionSettingsDatabase::fileName);
    if (QFile::exists(m_knownRoutersFile))
        QFile::copy(m_knownRoutersFile, copy);
    RCRouterConnectionSettingsDatabase database(copy, m_credentialStore);
    database.readSettings();
    QEventLoop loop;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (deadline.hasExpired())
            loop.quit();
    });
    ticker.start(checkInterval);
    if (!database.tokensLoaded()) {
        database.whenTokensLoaded(&loop, [&loop] { loop.quit(); });
        loop.exec();
    }

    const QString host = m_preferences.routerHost();
    const quint64 port = m_preferences.routerPort();
    const RCRouterEndpointForm form = m_preferences.routerEndpointForm();
    const std::optional<RCRouterConnectionSettings> known = database.routerSettingsForHost(host, port);
    if (form == RCRouterEndpointForm::Https && (!known || !known->certificateFingerprint())) {
        return {std::nullopt,
                QStringLiteral("Quillmere has not connected to the router at %1:%2 yet, so its certificate is not "
                               "pinned; start Quillmere once to pin it. Nothing was sent to the router.")
                    .arg(host)
                    .arg(port)};
    }
    RCRouterConnectionSettings settings;
    if (known) {
        settings = *known;
    } else {
        settings.setHost(host);
        settings.setPort(port);
    }
    settings.setEndpointForm(form);

    RCNotificationCenter center;
    RCRouter router(settings, m_credentialStore, m_transport, &center);
    router.setParentManager(this);
    // Neither another endpoint adopted nor the machine's processes searched: one question at the set address.
    router.setEndpointDiscoveryEnabled(false);
    router.setProcessFinder(RCRouterProcessFinder(QString()));
    // As a look at the open window: the status and the rates asked at once, not at the next quarter minute.
    router.setWatched(true);
    bool routerInfo = false;
    bool bandwidth = false;
    center.addObserver(&loop, RCRouterDidUpdateRouterInfoNotification, [&](QObject *) { routerInfo = true; });
    center.addObserver(&loop, RCRouterDidUpdateBandwidthNotification, [&](QObject *) { bandwidth = true; });
    QObject::disconnect(&ticker, nullptr, &loop, nullptr);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        const bool answered = router.isActive() && routerInfo && bandwidth;
        const bool failed = !router.isActive() && router.lastError();
        if (answered || failed || deadline.hasExpired())
            loop.quit();
    });
    router.start();
    loop.exec();
    center.removeObserver(&loop);
    QJsonObject report = RCStatusReport::build(&router);
    // Signed in, but its polls unanswered until the deadline: to a script that is no link, as the running
    // instance reports a router that stops answering.
    if (router.isActive() && !(routerInfo && bandwidth))
        RCStatusReport::setNoLink(
            report, RCError(NSURLErrorDomain, NSURLErrorTimedOut, QStringLiteral("The request timed out.")));
    return {report, QString()};
}
