<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kNetStatusOK</source>
        <translation>Mit dem I2P-Netz verbunden.</translation>
    </message>
    <message>
        <source>kNetStatusTesting</source>
        <translation>Netzverbindung wird geprüft…</translation>
    </message>
    <message>
        <source>kNetStatusFirewalled</source>
        <translation>Hinter Firewall: andere Router erreichen ihn nicht. Öffnen Sie seinen Port.</translation>
    </message>
    <message>
        <source>kNetStatusHidden</source>
        <translation>Versteckt: der Router veröffentlicht seine Adresse nicht.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFast</source>
        <translation>Hinter einer Firewall, obwohl als schnell eingestellt. Öffnen Sie seinen Port.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFloodfill</source>
        <translation>Hinter Firewall als Floodfill. Port öffnen oder Floodfill abschalten.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithInboundTCP</source>
        <translation>Hinter einer Firewall trotz eingehendem TCP. Prüfen Sie die Port-Einstellungen.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithUDPDisabled</source>
        <translation>Hinter einer Firewall ohne UDP. Andere Router erreichen ihn womöglich nicht.</translation>
    </message>
    <message>
        <source>kNetStatusErrorI2CP</source>
        <translation>Anwendungen erreichen den Router nicht (I2CP-Fehler). Siehe sein Protokoll.</translation>
    </message>
    <message>
        <source>kNetStatusErrorClockSkew</source>
        <translation>Die Uhr dieses Computers geht falsch. Stellen Sie sie für das Netz richtig.</translation>
    </message>
    <message>
        <source>kNetStatusErrorPrivateTCPAddress</source>
        <translation>Der Router meldet eine private TCP-Adresse. Prüfen Sie sein Netz.</translation>
    </message>
    <message>
        <source>kNetStatusErrorSymmetricNat</source>
        <translation>Hinter symmetrischem NAT: andere Router erreichen ihn nicht.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPPortInUse</source>
        <translation>Der UDP-Port des Routers ist von einem anderen Programm belegt.</translation>
    </message>
    <message>
        <source>kNetStatusErrorNoActivePeersCheckConnectionAndFirewall</source>
        <translation>Keine aktiven Peers. Prüfen Sie Netzverbindung und Firewall.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPDisabledAndTCPUnset</source>
        <translation>UDP ist aus und keine TCP-Adresse gesetzt. Prüfen Sie die Netzeinstellungen.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusOK</source>
        <translation>Mit dem I2P-Netz verbunden.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusTesting</source>
        <translation>Der Router prüft seine Verbindung zum I2P-Netz.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusFirewalled</source>
        <translation>Hinter Firewall: andere Router erreichen ihn nicht. Öffnen Sie seinen Port.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusUnknown</source>
        <translation>Netzstatus unbekannt.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Über einen Proxy mit dem I2P-Netz verbunden.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Über ein Mesh-Netz mit dem I2P-Netz verbunden.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>Netzstatus „Stan“: der Router läuft im Stan-Modus von i2pd.</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>Keine Verbindung zum Router. Läuft er, mit eingeschaltetem I2PControl?</translation>
    </message>
    <message>
        <source>RCErrorConnectionTimeout</source>
        <translation>Der Router hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>RCErrorCertificateChanged</source>
        <translation>Das Zertifikat des Routers ist anders. Prüfen Sie es in den Einstellungen.</translation>
    </message>
    <message>
        <source>RCErrorNextTryAt</source>
        <translation>Nächster Versuch um %1.</translation>
    </message>
    <message>
        <source>RCErrorStoredPasswordRefused</source>
        <translation>Gespeichertes Passwort abgelehnt. In den Einstellungen ändern.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordRefused</source>
        <translation>Standardpasswort „%1“ abgelehnt. In den Einstellungen ändern.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordFromAfar</source>
        <translation>Standardpasswort gilt von außen: Jeder kann den Router beenden.</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRuns</source>
        <translation>Auf diesem Computer scheint kein I2P-Router zu laufen.</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOff</source>
        <translation>I2PControl ist aus: in %1 [i2pcontrol] enabled = true setzen, i2pd neu starten.</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOff</source>
        <translation>I2PControl ist aus: jsonrpc auf der WebApps-Seite der Konsole starten.</translation>
    </message>
    <message>
        <source>RCErrorEndpointOfAnotherUser</source>
        <translation>Ein anderer Benutzer dieses Computers belegt diesen Port: Er kann das dorthin gesendete Passwort lesen.</translation>
    </message>
</context>
</TS>
