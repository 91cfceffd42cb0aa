<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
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
        <translation>saída</translation>
    </message>
    <message>
        <source>InboundTotal</source>
        <translation>Recebido:</translation>
    </message>
    <message>
        <source>OutboundTotal</source>
        <translation>Enviado:</translation>
    </message>
    <message>
        <source>ActivePeers</source>
        <translation>Pares ativos</translation>
    </message>
    <message>
        <source>FastPeers</source>
        <translation>Pares rápidos</translation>
    </message>
    <message>
        <source>HighCapacityPeers</source>
        <translation>Pares de alta capacidade</translation>
    </message>
    <message>
        <source>KnownPeers</source>
        <translation>Pares conhecidos</translation>
    </message>
    <message>
        <source>ParticipatingTunnels</source>
        <translation>Túneis participantes</translation>
    </message>
    <message>
        <source>NotReportedByRouter</source>
        <translation>Este roteador não informa este número.</translation>
    </message>
    <message>
        <source>ImpossibleValueFromRouter</source>
        <translation>O roteador informou um valor impossível.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>RestartImmediately</source>
        <translation>Reiniciar agora</translation>
    </message>
    <message>
        <source>ShutdownImmediately</source>
        <translation>Desligar agora</translation>
    </message>
    <message>
        <source>CancelRestart</source>
        <translation>Cancelar reinício</translation>
    </message>
    <message>
        <source>CancelShutdown</source>
        <translation>Cancelar desligamento</translation>
    </message>
    <message>
        <source>ConfirmShutdownGracefully</source>
        <translation>Desligar o roteador quando seus túneis participantes terminarem?</translation>
    </message>
    <message>
        <source>ConfirmShutdownImmediately</source>
        <translation>Desligar o roteador agora? Os túneis dele fecham imediatamente.</translation>
    </message>
    <message>
        <source>ConfirmShutdown</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>KeepRunning</source>
        <translation>Manter em execução</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>Este roteador não reinicia sozinho. Reinicie-o como o iniciou.</translation>
    </message>
</context>
</TS>
