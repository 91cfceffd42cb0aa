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
        <source>kI2pdNetStatusOK</source>
        <translation>Подключён к сети I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusTesting</source>
        <translation>Роутер проверяет подключение к сети I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusFirewalled</source>
        <translation>За файрволом: другие роутеры его не видят. Откройте его порт.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusUnknown</source>
        <translation>Состояние сети неизвестно.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>Состояние сети «Stan»: роутер в режиме Stan у i2pd.</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>Нет связи с роутером. Он запущен, и I2PControl включён?</translation>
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
        <source>RCErrorNextTryAt</source>
        <translation>Повтор в %1.</translation>
    </message>
    <message>
        <source>RCErrorStoredPasswordRefused</source>
        <translation>Сохранённый пароль отклонён. См. настройки.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordRefused</source>
        <translation>Стандартный пароль «%1» отклонён, см. настройки.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordFromAfar</source>
        <translation>Стандартный пароль принят извне: любой может его остановить.</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRuns</source>
        <translation>На этом компьютере, похоже, не работает ни один роутер I2P.</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOff</source>
        <translation>I2PControl выключен: [i2pcontrol] enabled = true в %1; перезапустите i2pd.</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOff</source>
        <translation>I2PControl выключен: запустите jsonrpc на странице WebApps консоли.</translation>
    </message>
    <message>
        <source>kNetStatusJoining</source>
        <translation>Подключение к сети I2P…</translation>
    </message>
    <message>
        <source>kNetStatusActivePeers</source>
        <translation>Активных пиров: %1.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Настроен выходить в сеть I2P через прокси.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Настроен выходить в сеть I2P через mesh-сеть.</translation>
    </message>
    <message>
        <source>kHealthOK</source>
        <translation>сеть I2P в порядке</translation>
    </message>
    <message>
        <source>kHealthJoining</source>
        <translation>подключается к сети I2P</translation>
    </message>
    <message>
        <source>kHealthNoPeers</source>
        <translation>не в сети I2P</translation>
    </message>
    <message>
        <source>kHealthTesting</source>
        <translation>проверяет подключение к I2P</translation>
    </message>
    <message>
        <source>kHealthUnknown</source>
        <translation>состояние сети I2P неизвестно</translation>
    </message>
    <message>
        <source>kHealthFirewalled</source>
        <translation>за файрволом</translation>
    </message>
    <message>
        <source>kHealthNetworkError</source>
        <translation>ошибка сети I2P</translation>
    </message>
    <message>
        <source>kHealthOnePeer</source>
        <translation>пиров: 1</translation>
    </message>
    <message>
        <source>kHealthPeers</source>
        <translation>пиров: %1</translation>
    </message>
    <message>
        <source>kHealthWithPeers</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>kRouterShuttingDownProgress</source>
        <translation>Завершение работы: осталось транзитных туннелей: %1, прошло %2.</translation>
    </message>
    <message>
        <source>kRouterShuttingDownElapsed</source>
        <translation>Плавное завершение работы: прошло %1.</translation>
    </message>
    <message>
        <source>kRouterRestartingProgress</source>
        <translation>Перезапуск: осталось транзитных туннелей: %1, прошло %2.</translation>
    </message>
    <message>
        <source>kRouterRestartingElapsed</source>
        <translation>Плавный перезапуск: прошло %1.</translation>
    </message>
    <message>
        <source>kTrafficTotals</source>
        <translation>получено %1, отправлено %2</translation>
    </message>
    <message>
        <source>kNetStatusNoPeersThroughProxy</source>
        <translation>Нет связи с сетью I2P: 0 пиров. Проверьте прокси роутера.</translation>
    </message>
    <message>
        <source>kNetStatusNoPeers</source>
        <translation>Нет связи с сетью I2P: 0 пиров. Проверьте выход роутера в интернет.</translation>
    </message>
    <message>
        <source>RCErrorEndpointOfAnotherUser</source>
        <translation>Порт занят другим пользователем: он увидит пароль.</translation>
    </message>
    <message>
        <source>The answer is not valid JSON: %1 at offset %2.</source>
        <translation>Ответ не является корректным JSON: %1 в позиции %2.</translation>
    </message>
    <message>
        <source>The router address %1 is not a valid URL.</source>
        <translation>Адрес роутера %1 не является корректным URL.</translation>
    </message>
    <message>
        <source>The router's answer is larger than %1 bytes.</source>
        <translation>Ответ роутера больше %1 байт.</translation>
    </message>
    <message>
        <source>Request failed: %1 (%2)</source>
        <translation>Запрос не выполнен: %1 (%2)</translation>
    </message>
    <message>
        <source>Request failed: unacceptable content-type: %1</source>
        <translation>Запрос не выполнен: недопустимый тип содержимого %1</translation>
    </message>
    <message>
        <source>The keyring did not answer within %1 seconds.</source>
        <translation>Связка ключей не ответила за %1 с.</translation>
    </message>
    <message>
        <source>The operation couldn't be completed. (%1 error %2.)</source>
        <translation>Не удалось выполнить операцию. (%1, ошибка %2.)</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Время ожидания запроса истекло.</translation>
    </message>
    <message>
        <source>The router closed the connection.</source>
        <translation>Роутер закрыл соединение.</translation>
    </message>
    <message>
        <source>The router presented no certificate, so the connection was refused.</source>
        <translation>Роутер не предъявил сертификат, поэтому соединение отклонено.</translation>
    </message>
    <message>
        <source>The router's answer is not HTTP.</source>
        <translation>Ответ роутера — не HTTP.</translation>
    </message>
    <message>
        <source>The router's answer has no end of its header.</source>
        <translation>У заголовка ответа роутера нет конца.</translation>
    </message>
    <message>
        <source>The router's answer is malformed.</source>
        <translation>Ответ роутера повреждён.</translation>
    </message>
    <message>
        <source>The router gave no session token. Is the API password right?</source>
        <translation>Роутер не выдал токен сеанса. Верен ли пароль API?</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Unknown JSON-RPC Response</source>
        <translation>Неизвестный ответ JSON-RPC</translation>
    </message>
    <message>
        <source>Parse Error</source>
        <translation>Ошибка разбора</translation>
    </message>
    <message>
        <source>Invalid Request</source>
        <translation>Недопустимый запрос</translation>
    </message>
    <message>
        <source>Method Not Found</source>
        <translation>Метод не найден</translation>
    </message>
    <message>
        <source>Invalid Params</source>
        <translation>Недопустимые параметры</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Ошибка сервера</translation>
    </message>
    <message>
        <source>The keyring is locked.</source>
        <translation>Связка ключей заблокирована.</translation>
    </message>
    <message>
        <source>TLS is not available</source>
        <translation>TLS недоступен</translation>
    </message>
    <message>
        <source>The TLS handshake failed</source>
        <translation>Не удалось установить TLS-соединение</translation>
    </message>
    <message>
        <source>Reading from the TLS connection failed</source>
        <translation>Не удалось прочитать из TLS-соединения</translation>
    </message>
    <message>
        <source>TLS write failed</source>
        <translation>Не удалось записать в TLS-соединение</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOffShort</source>
        <translation>I2PControl выключен в i2pd</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOffShort</source>
        <translation>I2PControl выключен в Java I2P</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRunsShort</source>
        <translation>Роутер I2P не запущен</translation>
    </message>
    <message>
        <source>ControlSwitchComment</source>
        <translation># В %1, затем перезапустите i2pd.</translation>
    </message>
</context>
</TS>
