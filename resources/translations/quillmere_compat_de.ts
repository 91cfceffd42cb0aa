<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Localizable</name>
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
        <source>kRouterCannotRestart</source>
        <translation>Dieser Router startet nicht selbst neu. Starten Sie ihn, wie Sie es sonst tun.</translation>
    </message>
</context>
</TS>
