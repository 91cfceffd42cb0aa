<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>BandwidthPerSecTemplate</source>
        <translation>%1/с</translation>
    </message>
    <message>
        <source>in</source>
        <translation>приём</translation>
    </message>
    <message>
        <source>out</source>
        <translation>передача</translation>
    </message>
    <message>
        <source>InboundTotal</source>
        <translation>Получено:</translation>
    </message>
    <message>
        <source>OutboundTotal</source>
        <translation>Отправлено:</translation>
    </message>
    <message>
        <source>ActivePeers</source>
        <translation>Активные пиры</translation>
    </message>
    <message>
        <source>FastPeers</source>
        <translation>Быстрые пиры</translation>
    </message>
    <message>
        <source>HighCapacityPeers</source>
        <translation>Пиры высокой ёмкости</translation>
    </message>
    <message>
        <source>KnownPeers</source>
        <translation>Известные пиры</translation>
    </message>
    <message>
        <source>ParticipatingTunnels</source>
        <translation>Транзитные туннели</translation>
    </message>
    <message>
        <source>NotReportedByRouter</source>
        <translation>Этот роутер не сообщает это число.</translation>
    </message>
    <message>
        <source>ImpossibleValueFromRouter</source>
        <translation>Роутер сообщил невозможное значение.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезапустить</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>RestartImmediately</source>
        <translation>Перезапустить сейчас</translation>
    </message>
    <message>
        <source>ShutdownImmediately</source>
        <translation>Остановить сейчас</translation>
    </message>
    <message>
        <source>CancelRestart</source>
        <translation>Отменить перезапуск</translation>
    </message>
    <message>
        <source>CancelShutdown</source>
        <translation>Отменить остановку</translation>
    </message>
    <message>
        <source>ConfirmShutdownGracefully</source>
        <translation>Остановить роутер, когда завершатся его транзитные туннели?</translation>
    </message>
    <message>
        <source>ConfirmShutdownImmediately</source>
        <translation>Остановить роутер сейчас? Его туннели сразу закроются.</translation>
    </message>
    <message>
        <source>ConfirmShutdown</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>KeepRunning</source>
        <translation>Не останавливать</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>Роутер не умеет перезапускаться сам. Перезапустите его, как запускали.</translation>
    </message>
</context>
</TS>
