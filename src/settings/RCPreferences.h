// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/RCI2PControl.h"
#include "settings/RCApplicationPreferences.h"
#include "settings/RCBannerFilter.h"
#include "settings/RCRouterConnectionSettings.h"

// The application's settings with their defaults: router host, port and endpoint form, first start, start at login
// and which banner messages show, and which router events reach the desktop as notifications.
class RCPreferences : public RCApplicationPreferences
{
public:
    // The I2PControl port both routers use for HTTPS.
    static constexpr quint64 defaultRouterPort = RCI2PControl::defaultPort;
    static const QString routerHostKey;
    static const QString routerPortKey;
    static const QString routerEndpointFormKey;
    static const QString firstStartKey;
    static const QString startOnSystemStartupKey;
    static const QString showNotificationTypeKey;
    static const QString notifyRouterLostKey;
    static const QString notifyRouterBackKey;
    static const QString notifyAuthenticationRefusedKey;
    static const QString notifyCertificateChangedKey;
    static const QString sampleBandwidthWhileHiddenKey;

    // $XDG_CONFIG_HOME/Quillmere/Quillmere.conf
    static QString defaultFilePath();

    explicit RCPreferences(const QString &filePath = defaultFilePath());

    QString routerHost() const;
    void setRouterHost(const QString &host);
    quint64 routerPort() const;
    void setRouterPort(quint64 port);
    // "HTTPS" by default; "HTTPJsonRPC" for the Java router's built-in endpoint.
    RCRouterEndpointForm routerEndpointForm() const;
    void setRouterEndpointForm(RCRouterEndpointForm form);
    // Sets the form, and its default port when the port is the other form's default; a port the user chose
    // stays.
    void setRouterEndpointFormWithItsPort(RCRouterEndpointForm form);
    bool isFirstStart() const;
    void setIsFirstStart(bool firstStart);
    bool startOnSystemStartup() const;
    void setStartOnSystemStartup(bool start);
    RCBannerFilter showNotificationsType() const;
    void setShowNotificationsType(RCBannerFilter filter);
    // Switches of the desktop notifications about the router, all on by default.
    bool notifyRouterLost() const;
    void setNotifyRouterLost(bool notify);
    bool notifyRouterBack() const;
    void setNotifyRouterBack(bool notify);
    bool notifyAuthenticationRefused() const;
    void setNotifyAuthenticationRefused(bool notify);
    bool notifyCertificateChanged() const;
    void setNotifyCertificateChanged(bool notify);
    // Off by default: while the window is closed the bandwidth is sampled once per 15-second average.
    bool sampleBandwidthWhileHidden() const;
    void setSampleBandwidthWhileHidden(bool sample);

    // Brings the user's autostart entries in line with the start-at-login setting. An entry of ours that
    // the desktop turned off is left as it is, and the setting reads off.
    void syncLoginItemPrefs();

private:
    // `chosenHere`: the user has just set start at login in this application, which overrides a choice
    // made earlier in the desktop's session settings.
    void syncLoginItems(bool chosenHere);
};
