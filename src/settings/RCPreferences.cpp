// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCPreferences.h"

#include "platform/RCXdgDirectories.h"
#include "settings/RCLoginItemManager.h"

#include <QLoggingCategory>

// Puts typed getters and setters over the key-value store inherited from RCApplicationPreferences,
// with defaults registered in the constructor. Start at login is also tied to the autostart entry.
// setStartOnSystemStartup() stores the choice and then has syncLoginItems() bring the entry in
// line with it; syncLoginItemPrefs() runs the same check without a new choice, and may change the
// setting to follow the desktop instead.
Q_LOGGING_CATEGORY(lcPreferences, "quillmere.preferences")

const QString RCPreferences::routerHostKey = QStringLiteral("RouterHost");
// These strings are the names in the preferences file, so renaming one cuts off the value users
// have already stored under it.
const QString RCPreferences::routerPortKey = QStringLiteral("RouterPort");
const QString RCPreferences::routerEndpointFormKey = QStringLiteral("RouterEndpointForm");
const QString RCPreferences::firstStartKey = QStringLiteral("FirstStart");
const QString RCPreferences::startOnSystemStartupKey = QStringLiteral("StartOnSystemStartup");
const QString RCPreferences::showNotificationTypeKey = QStringLiteral("ShowNotificationType");
const QString RCPreferences::notifyRouterLostKey = QStringLiteral("NotifyRouterLost");
const QString RCPreferences::notifyRouterBackKey = QStringLiteral("NotifyRouterBack");
const QString RCPreferences::notifyAuthenticationRefusedKey = QStringLiteral("NotifyAuthenticationRefused");
const QString RCPreferences::notifyCertificateChangedKey = QStringLiteral("NotifyCertificateChanged");
const QString RCPreferences::sampleBandwidthWhileHiddenKey = QStringLiteral("SampleBandwidthWhileHidden");

QString RCPreferences::defaultFilePath()
{
    return RCXdgDirectories::configHome() + QStringLiteral("/Quillmere/Quillmere.conf");
}

RCPreferences::RCPreferences(const QString &filePath)
    : RCApplicationPreferences(filePath)
{
    // Each key defined above has its default here, and a new key needs one too. The endpoint form
    // is given by its name and the banner filter as a number, the same shapes their setters store.
    registerDefaults(
        {{routerHostKey, QString(RCI2PControl::defaultHost)},
         {routerPortKey, defaultRouterPort},
         {routerEndpointFormKey, RCRouterConnectionSettings::endpointFormName(RCRouterEndpointForm::Https)},
         {firstStartKey, true},
         {startOnSystemStartupKey, false},
         {showNotificationTypeKey, static_cast<quint64>(RCBannerFilter::CautionsOnly)},
         {notifyRouterLostKey, true},
         {notifyRouterBackKey, true},
         {notifyAuthenticationRefusedKey, true},
         {notifyCertificateChangedKey, true},
         {sampleBandwidthWhileHiddenKey, false}});
}

QString RCPreferences::routerHost() const
{
    return objectForKey(routerHostKey).toString();
}

void RCPreferences::setRouterHost(const QString &host)
{
    setObject(host, routerHostKey);
}

quint64 RCPreferences::routerPort() const
{
    // toULongLong() gives 0 for a stored value that is not a number, so callers can get 0 here.
    return objectForKey(routerPortKey).toULongLong();
}

void RCPreferences::setRouterPort(quint64 port)
{
    setObject(QVariant::fromValue(port), routerPortKey);
}

RCRouterEndpointForm RCPreferences::routerEndpointForm() const
{
    return RCRouterConnectionSettings::endpointFormFromName(stringForKey(routerEndpointFormKey));
}

void RCPreferences::setRouterEndpointForm(RCRouterEndpointForm form)
{
    // Stored as a name, which routerEndpointForm() turns back into the enum value.
    setObject(RCRouterConnectionSettings::endpointFormName(form), routerEndpointFormKey);
}

void RCPreferences::setRouterEndpointFormWithItsPort(RCRouterEndpointForm form)
{
    // The port goes first, so the session the form's write starts is the one that lasts.
    const quint64 port = routerPort();
    // The port changes only when it is the usual one of the other form; any other port is kept.
    // With defaultPort stored, choosing HttpJsonRpc moves it to builtInEndpointPort, and choosing
    // Https afterwards moves it back.
    if (form == RCRouterEndpointForm::HttpJsonRpc && port == RCI2PControl::defaultPort)
        setRouterPort(RCI2PControl::builtInEndpointPort);
    else if (form == RCRouterEndpointForm::Https && port == RCI2PControl::builtInEndpointPort)
        setRouterPort(RCI2PControl::defaultPort);
    setRouterEndpointForm(form);
}

bool RCPreferences::isFirstStart() const
{
    // The registered default is true, so a setup in which nothing was stored yet counts as a first
    // start.
    return boolForKey(firstStartKey);
}

void RCPreferences::setIsFirstStart(bool firstStart)
{
    setBool(firstStart, firstStartKey);
}

bool RCPreferences::startOnSystemStartup() const
{
    return boolForKey(startOnSystemStartupKey);
}

void RCPreferences::setStartOnSystemStartup(bool start)
{
    // The setting must be stored first, because syncLoginItems() reads it back to learn what is
    // wanted; the other way round it would act on the previous choice.
    setBool(start, startOnSystemStartupKey);
    syncLoginItems(true);
}

RCBannerFilter RCPreferences::showNotificationsType() const
{
    // The stored number is compared rather than cast, so an unknown one such as 7 gives
    // AllMessages and never an enum value without a name.
    return integerForKey(showNotificationTypeKey) == static_cast<qint64>(RCBannerFilter::CautionsOnly)
               ? RCBannerFilter::CautionsOnly
               : RCBannerFilter::AllMessages;
}

void RCPreferences::setShowNotificationsType(RCBannerFilter filter)
{
    setInteger(static_cast<qint64>(filter), showNotificationTypeKey);
}

bool RCPreferences::notifyRouterLost() const
{
    return boolForKey(notifyRouterLostKey);
}

void RCPreferences::setNotifyRouterLost(bool notify)
{
    setBool(notify, notifyRouterLostKey);
}

bool RCPreferences::notifyRouterBack() const
{
    return boolForKey(notifyRouterBackKey);
}

void RCPreferences::setNotifyRouterBack(bool notify)
{
    setBool(notify, notifyRouterBackKey);
}

bool RCPreferences::notifyAuthenticationRefused() const
{
    return boolForKey(notifyAuthenticationRefusedKey);
}

void RCPreferences::setNotifyAuthenticationRefused(bool notify)
{
    setBool(notify, notifyAuthenticationRefusedKey);
}

bool RCPreferences::notifyCertificateChanged() const
{
    return boolForKey(notifyCertificateChangedKey);
}

void RCPreferences::setNotifyCertificateChanged(bool notify)
{
    setBool(notify, notifyCertificateChangedKey);
}

bool RCPreferences::sampleBandwidthWhileHidden() const
{
    return boolForKey(sampleBandwidthWhileHiddenKey);
}

void RCPreferences::setSampleBandwidthWhileHidden(bool sample)
{
    setBool(sample, sampleBandwidthWhileHiddenKey);
}

void RCPreferences::syncLoginItemPrefs()
{
    // False says that the user chose nothing just now, so an entry turned off in the desktop stays
    // off.
    syncLoginItems(false);
}

void RCPreferences::syncLoginItems(bool chosenHere)
{
    // Made anew for each call, so the application path is worked out for the program as it runs
    // now.
    RCLoginItemManager manager;
    const bool listed = manager.isInLoginItemList();
    // The user turned our entry off in the desktop's session settings. That choice stands, and the setting
    // shows it, until the user turns start at login on here again, which enables the entry.
    if (listed && !manager.isLoginItemEnabled() && !chosenHere) {
        // The setting is written directly here. Going through setStartOnSystemStartup() would run
        // this method again as a choice made here, and with the setting false that would delete
        // the entry the desktop had only turned off.
        if (startOnSystemStartup()) {
            qCInfo(lcPreferences) << "Start at login was turned off in the desktop's session settings";
            setBool(false, startOnSystemStartupKey);
        }
        // The disabled entry stays in the folder, even when the setting was already false.
        return;
    }
    // An entry that is listed but disabled gets this far only when the choice was made here.
    const bool enabled = listed && manager.isLoginItemEnabled();
    const bool valid = listed && manager.isLoginItemValid();
    // Typically the application has moved: the entry is on but names another path or a program
    // that is gone. A disabled entry is rewritten without this warning.
    if (enabled && !valid)
        qCWarning(lcPreferences) << "Will repair invalid login item...";
    // Two of the four cases need no work: wanted with an enabled, valid entry, and not wanted with
    // none listed. If the entry names /opt/a while the application is now in /opt/b, enabled is
    // true and valid false, so it is rewritten; the false passed on means it does not ask to start
    // hidden.
    const bool wanted = startOnSystemStartup();
    // An entry to change is written anew over the old one, which stays should the write fail.
    if (wanted && !(enabled && valid))
        manager.addOrUpdateLoginItem(false);
    else if (!wanted && listed)
        manager.removeLoginItem();
}
