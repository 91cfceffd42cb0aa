<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>BandwidthPerSecTemplate</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>out</source>
        <translation>out</translation>
    </message>
    <message>
        <source>InboundTotal</source>
        <translation>Received:</translation>
    </message>
    <message>
        <source>OutboundTotal</source>
        <translation>Sent:</translation>
    </message>
    <message>
        <source>ActivePeers</source>
        <translation>Active peers</translation>
    </message>
    <message>
        <source>FastPeers</source>
        <translation>Fast peers</translation>
    </message>
    <message>
        <source>HighCapacityPeers</source>
        <translation>High-capacity peers</translation>
    </message>
    <message>
        <source>KnownPeers</source>
        <translation>Known peers</translation>
    </message>
    <message>
        <source>ParticipatingTunnels</source>
        <translation>Participating tunnels</translation>
    </message>
    <message>
        <source>NotReportedByRouter</source>
        <translation>This router does not report this count.</translation>
    </message>
    <message>
        <source>ImpossibleValueFromRouter</source>
        <translation>The router reported an impossible value.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Shut Down</translation>
    </message>
    <message>
        <source>RestartImmediately</source>
        <translation>Restart Now</translation>
    </message>
    <message>
        <source>ShutdownImmediately</source>
        <translation>Shut Down Now</translation>
    </message>
    <message>
        <source>CancelRestart</source>
        <translation>Cancel Restart</translation>
    </message>
    <message>
        <source>CancelShutdown</source>
        <translation>Cancel Shutdown</translation>
    </message>
    <message>
        <source>ConfirmShutdownGracefully</source>
        <translation>Shut down the router once its participating tunnels have ended?</translation>
    </message>
    <message>
        <source>ConfirmShutdownImmediately</source>
        <translation>Shut down the router now? Its tunnels close at once.</translation>
    </message>
    <message>
        <source>ConfirmShutdown</source>
        <translation>Shut Down</translation>
    </message>
    <message>
        <source>KeepRunning</source>
        <translation>Keep Running</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>This router cannot restart itself. Restart it the way you started it.</translation>
    </message>
</context>
</TS>
