<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>KeyringWasLocked</source>
        <translation>Der Schlüsselbund war gesperrt, daher wurde das Standardpasswort des Routers versucht.</translation>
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
        <translation>Netz</translation>
    </message>
    <message>
        <source>Peers</source>
        <translation>Peers</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>TabsAccessibleName</source>
        <translation>Router-Ansichten</translation>
    </message>
    <message>
        <source>RouterConsoleTitle</source>
        <translation>I2P-Router</translation>
    </message>
    <message>
        <source>RouterConsoleToolTip</source>
        <translation>Die Router-Konsole im Webbrowser öffnen</translation>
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
        <translation>Laufzeit</translation>
    </message>
    <message>
        <source>NotificationStyleInformation</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>NotificationStyleWarning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>RouterShutDownFromQuillmere</source>
        <translation>Der Router wurde von Quillmere aus beendet.</translation>
    </message>
    <message>
        <source>RouterRestartingFromQuillmere</source>
        <translation>Der Router startet neu…</translation>
    </message>
    <message>
        <source>MainViewAccessibleName</source>
        <translation>I2P-Router-Status</translation>
    </message>
    <message>
        <source>HeaderValueAccessibleName</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>WindowMenuButton</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>OpenFailedTitle</source>
        <translation>Der Link ließ sich nicht öffnen</translation>
    </message>
    <message>
        <source>OpenFailedText</source>
        <translation>Keine Anwendung auf diesem Computer hat %1 geöffnet. Kopieren Sie die Adresse in einen Webbrowser oder wählen Sie in den Einstellungen Ihrer Arbeitsumgebung einen Standard-Browser.</translation>
    </message>
    <message>
        <source>BannerCopyControlSetting</source>
        <translation>Zeilen kopieren, die I2PControl einschalten</translation>
    </message>
    <message>
        <source>BannerCopyWebAppsAddress</source>
        <translation>Adresse der WebApps-Seite kopieren</translation>
    </message>
    <message>
        <source>BannerTryAgain</source>
        <translation>Jetzt erneut versuchen</translation>
    </message>
    <message>
        <source>BannerCopied</source>
        <translation>Kopiert</translation>
    </message>
</context>
</TS>
