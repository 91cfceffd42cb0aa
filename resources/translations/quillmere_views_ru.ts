<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kNetStatusOK</source>
        <translation>Подключён к сети I2P.</translation>
    </message>
    <message>
        <source>kNetStatusTesting</source>
        <translation>Проверка сетевого подключения…</translation>
    </message>
    <message>
        <source>kNetStatusFirewalled</source>
        <translation>За файрволом: другие роутеры его не видят. Откройте его порт.</translation>
    </message>
    <message>
        <source>kNetStatusHidden</source>
        <translation>Скрытый: роутер не публикует свой адрес.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFast</source>
        <translation>За файрволом, хотя настроен как быстрый. Откройте его порт.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFloodfill</source>
        <translation>За файрволом как флудфил. Откройте порт или отключите флудфил.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithInboundTCP</source>
        <translation>За файрволом, хотя входящий TCP включён. Проверьте настройки портов.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithUDPDisabled</source>
        <translation>За файрволом без UDP. Другие роутеры могут его не видеть.</translation>
    </message>
    <message>
        <source>kNetStatusErrorI2CP</source>
        <translation>Приложения не видят роутер (ошибка I2CP). Смотрите его журнал.</translation>
    </message>
    <message>
        <source>kNetStatusErrorClockSkew</source>
        <translation>Часы компьютера неверны. Исправьте их, чтобы роутер вошёл в сеть.</translation>
    </message>
    <message>
        <source>kNetStatusErrorPrivateTCPAddress</source>
        <translation>Роутер объявляет частный TCP-адрес. Проверьте его настройки сети.</translation>
    </message>
    <message>
        <source>kNetStatusErrorSymmetricNat</source>
        <translation>За симметричным NAT: другие роутеры его не видят.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPPortInUse</source>
        <translation>UDP-порт роутера занят другой программой.</translation>
    </message>
    <message>
        <source>kNetStatusErrorNoActivePeersCheckConnectionAndFirewall</source>
        <translation>Нет активных пиров. Проверьте подключение и файрвол.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPDisabledAndTCPUnset</source>
        <translation>UDP отключён, TCP-адрес не задан. Проверьте настройки сети роутера.</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>Нет связи с роутером. Он запущен, и I2PControl включён?</translation>
    </message>
    <message>
        <source>KeyringWasLocked</source>
        <translation>Связка ключей была заблокирована, поэтому был опробован стандартный пароль маршрутизатора.</translation>
    </message>
    <message>
        <source>RCErrorConnectionTimeout</source>
        <translation>Роутер не ответил вовремя.</translation>
    </message>
    <message>
        <source>RCErrorCertificateChanged</source>
        <translation>Сертификат роутера изменился. Проверьте его в настройках.</translation>
    </message>
    <message>
        <source>kSecondsShortAbbr</source>
        <translation>с</translation>
    </message>
    <message>
        <source>kMinutesShortAbbr</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>kHoursShortAbbr</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>kDaysShortAbbr</source>
        <translation>д</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Peers</source>
        <translation>Пиры</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>TabsAccessibleName</source>
        <translation>Разделы роутера</translation>
    </message>
    <message>
        <source>RouterConsoleTitle</source>
        <translation>I2P-роутер</translation>
    </message>
    <message>
        <source>RouterConsoleToolTip</source>
        <translation>Открыть консоль роутера в браузере</translation>
    </message>
    <message>
        <source>HostCaption</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>VersionCaption</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>UptimeCaption</source>
        <translation>Работает</translation>
    </message>
    <message>
        <source>NotificationStyleInformation</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>NotificationStyleWarning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>RouterShutDownFromQuillmere</source>
        <translation>Роутер остановлен из Quillmere.</translation>
    </message>
    <message>
        <source>RouterRestartingFromQuillmere</source>
        <translation>Роутер перезапускается…</translation>
    </message>
</context>
</TS>
