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
        <translation>Neuer Versuch %1.</translation>
    </message>
    <message>
        <source>RCErrorStoredPasswordRefused</source>
        <translation>Gespeichertes Passwort abgelehnt. Siehe Einstellungen.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordRefused</source>
        <translation>Standardpasswort „%1“ abgelehnt, siehe Einstellungen.</translation>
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
        <translation>I2PControl aus: [i2pcontrol] enabled = true in %1; i2pd neu starten.</translation>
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
    <message>
        <source>The answer is not valid JSON: %1 at offset %2.</source>
        <translation>Die Antwort ist kein gültiges JSON: %1 an Position %2.</translation>
    </message>
    <message>
        <source>The router address %1 is not a valid URL.</source>
        <translation>Die Router-Adresse %1 ist keine gültige URL.</translation>
    </message>
    <message>
        <source>The router's answer is larger than %1 bytes.</source>
        <translation>Die Antwort des Routers ist größer als %1 Byte.</translation>
    </message>
    <message>
        <source>Request failed: %1 (%2)</source>
        <translation>Anfrage fehlgeschlagen: %1 (%2)</translation>
    </message>
    <message>
        <source>Request failed: unacceptable content-type: %1</source>
        <translation>Anfrage fehlgeschlagen: Inhaltstyp %1 wird nicht angenommen</translation>
    </message>
    <message>
        <source>The keyring did not answer within %1 seconds.</source>
        <translation>Der Schlüsselbund hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>The operation couldn't be completed. (%1 error %2.)</source>
        <translation>Der Vorgang konnte nicht abgeschlossen werden. (%1, Fehler %2.)</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Die Anfrage hat zu lange gedauert.</translation>
    </message>
    <message>
        <source>The router closed the connection.</source>
        <translation>Der Router hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>The router presented no certificate, so the connection was refused.</source>
        <translation>Der Router hat kein Zertifikat vorgelegt, daher wurde die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>The router's answer is not HTTP.</source>
        <translation>Die Antwort des Routers ist kein HTTP.</translation>
    </message>
    <message>
        <source>The router's answer has no end of its header.</source>
        <translation>Der Kopf der Router-Antwort endet nicht.</translation>
    </message>
    <message>
        <source>The router's answer is malformed.</source>
        <translation>Die Antwort des Routers ist fehlerhaft aufgebaut.</translation>
    </message>
    <message>
        <source>The router gave no session token. Is the API password right?</source>
        <translation>Der Router hat kein Sitzungstoken ausgegeben. Stimmt das API-Passwort?</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Unknown JSON-RPC Response</source>
        <translation>Unbekannte JSON-RPC-Antwort</translation>
    </message>
    <message>
        <source>Parse Error</source>
        <translation>Analysefehler</translation>
    </message>
    <message>
        <source>Invalid Request</source>
        <translation>Ungültige Anfrage</translation>
    </message>
    <message>
        <source>Method Not Found</source>
        <translation>Methode nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid Params</source>
        <translation>Ungültige Parameter</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Serverfehler</translation>
    </message>
    <message>
        <source>The keyring is locked.</source>
        <translation>Der Schlüsselbund ist gesperrt.</translation>
    </message>
    <message>
        <source>TLS is not available</source>
        <translation>TLS ist nicht verfügbar</translation>
    </message>
    <message>
        <source>The TLS handshake failed</source>
        <translation>Der TLS-Verbindungsaufbau ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Reading from the TLS connection failed</source>
        <translation>Lesen aus der TLS-Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>TLS write failed</source>
        <translation>Schreiben in die TLS-Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOffShort</source>
        <translation>I2PControl ist in i2pd aus</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOffShort</source>
        <translation>I2PControl ist in Java-I2P aus</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRunsShort</source>
        <translation>Kein I2P-Router läuft</translation>
    </message>
    <message>
        <source>ControlSwitchComment</source>
        <translation># In %1, danach i2pd neu starten.</translation>
    </message>
</context>
</TS>
