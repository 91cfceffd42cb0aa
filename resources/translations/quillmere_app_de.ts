<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>About Quillmere</source>
        <translation>Über Quillmere</translation>
    </message>
    <message>
        <source>AboutText</source>
        <translation>&lt;h3&gt;Quillmere&lt;/h3&gt;&lt;p&gt;Version %1 (Build %2)&lt;/p&gt;&lt;p&gt;Ein Desktop-Monitor für Ihren I2P-Router.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Acknowledgments</source>
        <translation>Danksagungen</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Restart Router</source>
        <translation>Router neu starten</translation>
    </message>
    <message>
        <source>Shut Down Router…</source>
        <translation>Router beenden…</translation>
    </message>
    <message>
        <source>Shut Down Router</source>
        <translation>Router beenden</translation>
    </message>
    <message>
        <source>ShutdownConfirmation</source>
        <translation>Den I2P-Router beenden? Er hält an, sobald seine Tunnel geschlossen sind; das kann bis zu zehn Minuten dauern. Danach müssen Sie ihn selbst wieder starten.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quillmere beenden</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbindung wird hergestellt…</translation>
    </message>
    <message>
        <source>Certificate changed</source>
        <translation>Zertifikat geändert</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Can&apos;t connect</source>
        <translation>Keine Verbindung</translation>
    </message>
    <message>
        <source>Password refused</source>
        <translation>Passwort abgelehnt</translation>
    </message>
    <message>
        <source>Sign-in failed</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Unreadable answer</source>
        <translation>Unlesbare Antwort</translation>
    </message>
    <message>
        <source>Quillmere is running in the tray</source>
        <translation>Quillmere läuft im Infobereich</translation>
    </message>
    <message>
        <source>Start Quillmere again to open its window.</source>
        <translation>Starten Sie Quillmere erneut, um sein Fenster zu öffnen.</translation>
    </message>
    <message>
        <source>No tray found</source>
        <translation>Kein Infobereich gefunden</translation>
    </message>
    <message>
        <source>Acknowledgments…</source>
        <translation>Danksagungen…</translation>
    </message>
    <message>
        <source>FirstStartHintCaption</source>
        <translation>Quillmere wohnt hier</translation>
    </message>
</context>
</TS>
