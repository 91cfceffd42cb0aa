<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Localizable</name>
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
        <source>kI2pdNetStatusProxy</source>
        <translation>Подключён к сети I2P через прокси.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Подключён к сети I2P через mesh-сеть.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>Состояние сети «Stan»: роутер в режиме Stan у i2pd.</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>Роутер не умеет перезапускаться сам. Перезапустите его, как запускали.</translation>
    </message>
</context>
</TS>
