<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>BandwidthPerSecTemplate</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>in</source>
        <translation>entrada</translation>
    </message>
    <message>
        <source>out</source>
        <translation>salida</translation>
    </message>
    <message>
        <source>InboundTotal</source>
        <translation>Recibido:</translation>
    </message>
    <message>
        <source>OutboundTotal</source>
        <translation>Enviado:</translation>
    </message>
    <message>
        <source>ActivePeers</source>
        <translation>Pares activos</translation>
    </message>
    <message>
        <source>FastPeers</source>
        <translation>Pares rápidos</translation>
    </message>
    <message>
        <source>HighCapacityPeers</source>
        <translation>Pares de alta capacidad</translation>
    </message>
    <message>
        <source>KnownPeers</source>
        <translation>Pares conocidos</translation>
    </message>
    <message>
        <source>ParticipatingTunnels</source>
        <translation>Túneles participantes</translation>
    </message>
    <message>
        <source>NotReportedByRouter</source>
        <translation>Este router no informa este número.</translation>
    </message>
    <message>
        <source>ImpossibleValueFromRouter</source>
        <translation>El router informó un valor imposible.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>RestartImmediately</source>
        <translation>Reiniciar ahora</translation>
    </message>
    <message>
        <source>ShutdownImmediately</source>
        <translation>Apagar ahora</translation>
    </message>
    <message>
        <source>CancelRestart</source>
        <translation>Cancelar reinicio</translation>
    </message>
    <message>
        <source>CancelShutdown</source>
        <translation>Cancelar apagado</translation>
    </message>
    <message>
        <source>ConfirmShutdownGracefully</source>
        <translation>¿Apagar el router cuando terminen sus túneles participantes?</translation>
    </message>
    <message>
        <source>ConfirmShutdownImmediately</source>
        <translation>¿Apagar el router ahora? Sus túneles se cierran de inmediato.</translation>
    </message>
    <message>
        <source>ConfirmShutdown</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>KeepRunning</source>
        <translation>Mantener en marcha</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>Este router no se reinicia solo. Reinícielo como lo inició.</translation>
    </message>
</context>
</TS>
