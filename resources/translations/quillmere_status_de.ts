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
        <source>kNetStatusJoining</source>
        <translation>Tritt dem I2P-Netz bei …</translation>
    </message>
    <message>
        <source>kNetStatusActivePeers</source>
        <translation>Aktive Peers: %1.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Erreicht das I2P-Netz laut Einstellung über einen Proxy.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Erreicht das I2P-Netz laut Einstellung über ein Mesh-Netz.</translation>
    </message>
    <message>
        <source>kHealthOK</source>
        <translation>I2P-Netz OK</translation>
    </message>
    <message>
        <source>kHealthJoining</source>
        <translation>tritt dem I2P-Netz bei</translation>
    </message>
    <message>
        <source>kHealthNoPeers</source>
        <translation>nicht im I2P-Netz</translation>
    </message>
    <message>
        <source>kHealthTesting</source>
        <translation>prüft seine I2P-Verbindung</translation>
    </message>
    <message>
        <source>kHealthUnknown</source>
        <translation>I2P-Netzstatus unbekannt</translation>
    </message>
    <message>
        <source>kHealthFirewalled</source>
        <translation>hinter einer Firewall</translation>
    </message>
    <message>
        <source>kHealthNetworkError</source>
        <translation>I2P-Netzfehler</translation>
    </message>
    <message>
        <source>kHealthOnePeer</source>
        <translation>1 Peer</translation>
    </message>
    <message>
        <source>kHealthPeers</source>
        <translation>%1 Peers</translation>
    </message>
    <message>
        <source>kHealthWithPeers</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>kRouterShuttingDownProgress</source>
        <translation>Fährt herunter: noch %1 Transit-Tunnel, %2 vergangen.</translation>
    </message>
    <message>
        <source>kRouterShuttingDownElapsed</source>
        <translation>Fährt geordnet herunter: %1 vergangen.</translation>
    </message>
    <message>
        <source>kRouterRestartingProgress</source>
        <translation>Startet neu: noch %1 Transit-Tunnel, %2 vergangen.</translation>
    </message>
    <message>
        <source>kRouterRestartingElapsed</source>
        <translation>Startet geordnet neu: %1 vergangen.</translation>
    </message>
    <message>
        <source>kTrafficTotals</source>
        <translation>empfangen %1, gesendet %2</translation>
    </message>
    <message>
        <source>kNetStatusNoPeersThroughProxy</source>
        <translation>Nicht im I2P-Netz: 0 Peers. Prüfen Sie den Proxy des Routers.</translation>
    </message>
    <message>
        <source>kNetStatusNoPeers</source>
        <translation>Nicht im I2P-Netz: 0 Peers. Prüfen Sie den Internetzugang des Routers.</translation>
    </message>
    <message>
        <source>RCErrorEndpointOfAnotherUser</source>
        <translation>Ein anderer Benutzer belegt diesen Port und kann das Passwort lesen.</translation>
    </message>
</context>
</TS>
