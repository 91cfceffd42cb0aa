<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>KeyringWasLocked</source>
        <translation>The keyring was locked, so the router's stock password was tried.</translation>
    </message>
    <message>
        <source>kSecondsShortAbbr</source>
        <translation>s</translation>
    </message>
    <message>
        <source>kMinutesShortAbbr</source>
        <translation>min</translation>
    </message>
    <message>
        <source>kHoursShortAbbr</source>
        <translation>h</translation>
    </message>
    <message>
        <source>kDaysShortAbbr</source>
        <translation>d</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Peers</source>
        <translation>Peers</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>TabsAccessibleName</source>
        <translation>Router views</translation>
    </message>
    <message>
        <source>RouterConsoleTitle</source>
        <translation>I2P Router</translation>
    </message>
    <message>
        <source>RouterConsoleToolTip</source>
        <translation>Open the router console in your web browser</translation>
    </message>
    <message>
        <source>HostCaption</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>VersionCaption</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>UptimeCaption</source>
        <translation>Uptime</translation>
    </message>
    <message>
        <source>NotificationStyleInformation</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>NotificationStyleWarning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>RouterShutDownFromQuillmere</source>
        <translation>The router was shut down from Quillmere.</translation>
    </message>
    <message>
        <source>RouterRestartingFromQuillmere</source>
        <translation>The router is restarting…</translation>
    </message>
    <message>
        <source>MainViewAccessibleName</source>
        <translation>I2P router status</translation>
    </message>
    <message>
        <source>HeaderValueAccessibleName</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>WindowMenuButton</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>OpenFailedTitle</source>
        <translation>Could not open the link</translation>
    </message>
    <message>
        <source>OpenFailedText</source>
        <translation>No application on this computer opened %1. Copy the address into a web browser, or choose a default web browser in your desktop&apos;s settings.</translation>
    </message>
    <message>
        <source>BannerCopyControlSetting</source>
        <translation>Copy the lines that switch I2PControl on</translation>
    </message>
    <message>
        <source>BannerCopyWebAppsAddress</source>
        <translation>Copy the address of the WebApps page</translation>
    </message>
    <message>
        <source>BannerTryAgain</source>
        <translation>Try again now</translation>
    </message>
    <message>
        <source>BannerCopied</source>
        <translation>Copied</translation>
    </message>
</context>
</TS>
