<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>BandwidthPerSecTemplate</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>in</source>
        <translation>empfangen</translation>
    </message>
    <message>
        <source>out</source>
        <translation>gesendet</translation>
    </message>
    <message>
        <source>InboundTotal</source>
        <translation>Empfangen:</translation>
    </message>
    <message>
        <source>OutboundTotal</source>
        <translation>Gesendet:</translation>
    </message>
    <message>
        <source>ActivePeers</source>
        <translation>Aktive Peers</translation>
    </message>
    <message>
        <source>FastPeers</source>
        <translation>Schnelle Peers</translation>
    </message>
    <message>
        <source>HighCapacityPeers</source>
        <translation>Peers mit hoher Kapazität</translation>
    </message>
    <message>
        <source>KnownPeers</source>
        <translation>Bekannte Peers</translation>
    </message>
    <message>
        <source>ParticipatingTunnels</source>
        <translation>Teilnehmende Tunnel</translation>
    </message>
    <message>
        <source>NotReportedByRouter</source>
        <translation>Dieser Router meldet diese Zahl nicht.</translation>
    </message>
    <message>
        <source>ImpossibleValueFromRouter</source>
        <translation>Der Router hat einen unmöglichen Wert gemeldet.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>RestartImmediately</source>
        <translation>Sofort neu starten</translation>
    </message>
    <message>
        <source>ShutdownImmediately</source>
        <translation>Sofort beenden</translation>
    </message>
    <message>
        <source>CancelRestart</source>
        <translation>Neustart abbrechen</translation>
    </message>
    <message>
        <source>CancelShutdown</source>
        <translation>Beenden abbrechen</translation>
    </message>
    <message>
        <source>ConfirmShutdownGracefully</source>
        <translation>Den Router beenden, sobald seine teilnehmenden Tunnel abgelaufen sind?</translation>
    </message>
    <message>
        <source>ConfirmShutdownImmediately</source>
        <translation>Den Router jetzt beenden? Seine Tunnel werden sofort geschlossen.</translation>
    </message>
    <message>
        <source>ConfirmShutdown</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>KeepRunning</source>
        <translation>Weiterlaufen lassen</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>Dieser Router startet nicht selbst neu. Starten Sie ihn, wie Sie es sonst tun.</translation>
    </message>
</context>
</TS>
