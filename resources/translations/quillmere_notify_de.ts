<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>NotifyRouterLostTitle</source>
        <translation>I2P-Router verloren</translation>
    </message>
    <message>
        <source>NotifyRouterLostBody</source>
        <translation>Der Router unter %1 antwortet nicht mehr. Quillmere versucht weiter, ihn zu erreichen.</translation>
    </message>
    <message>
        <source>NotifyRouterBackTitle</source>
        <translation>I2P-Router ist zurück</translation>
    </message>
    <message>
        <source>NotifyRouterBackBody</source>
        <translation>Der Router unter %1 antwortet wieder.</translation>
    </message>
    <message>
        <source>NotifyAuthenticationRefusedTitle</source>
        <translation>I2P-Router hat das Passwort abgelehnt</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedTitle</source>
        <translation>Anmeldung am I2P-Router fehlgeschlagen</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedBody</source>
        <translation>Der Router unter %1 hat die Anmeldung mit einem Fehler beantwortet: %2. Quillmere versucht es weiter.</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedTitle</source>
        <translation>Zertifikat des I2P-Routers geändert</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedBody</source>
        <translation>Der Router unter %1 zeigt ein anderes Zertifikat als zuvor, deshalb spricht Quillmere nicht mehr mit ihm. Wenn Sie den Router neu installiert haben, vergessen Sie sein Zertifikat in den Einstellungen.</translation>
    </message>
    <message>
        <source>OpenPreferences</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>NotifyStoredPasswordRefusedBody</source>
        <translation>Der Router unter %1 hat das im Schlüsselbund gespeicherte API-Passwort abgelehnt. Tragen Sie sein I2PControl-Passwort in den Einstellungen von Quillmere ein; Quillmere versucht es dann sofort erneut.</translation>
    </message>
    <message>
        <source>NotifyStockPasswordRefusedBody</source>
        <translation>Der Router unter %1 hat das Standard-API-Passwort „%2“ abgelehnt. Tragen Sie sein I2PControl-Passwort in den Einstellungen von Quillmere ein; Quillmere versucht es dann sofort erneut.</translation>
    </message>
    <message>
        <source>The router's certificate changed. It is not the certificate this router presented before, so the connection was refused. If the router was reinstalled, forget its certificate in Preferences.</source>
        <translation>Das Zertifikat des Routers hat sich geändert. Es ist nicht das Zertifikat, das dieser Router zuvor vorgelegt hat, daher wurde die Verbindung abgelehnt. Wurde der Router neu installiert, vergessen Sie sein Zertifikat in den Einstellungen.</translation>
    </message>
</context>
</TS>
