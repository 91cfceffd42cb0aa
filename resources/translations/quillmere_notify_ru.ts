<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>NotifyRouterLostTitle</source>
        <translation>I2P-роутер пропал</translation>
    </message>
    <message>
        <source>NotifyRouterLostBody</source>
        <translation>Роутер по адресу %1 перестал отвечать. Quillmere продолжает попытки связаться с ним.</translation>
    </message>
    <message>
        <source>NotifyRouterBackTitle</source>
        <translation>I2P-роутер снова на связи</translation>
    </message>
    <message>
        <source>NotifyRouterBackBody</source>
        <translation>Роутер по адресу %1 снова отвечает.</translation>
    </message>
    <message>
        <source>NotifyAuthenticationRefusedTitle</source>
        <translation>I2P-роутер отклонил пароль</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedTitle</source>
        <translation>Не удалось войти в I2P-роутер</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedBody</source>
        <translation>Роутер по адресу %1 ответил на вход ошибкой: %2. Quillmere продолжает попытки.</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedTitle</source>
        <translation>Сертификат I2P-роутера изменился</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedBody</source>
        <translation>Роутер по адресу %1 предъявляет не тот сертификат, что раньше, поэтому Quillmere больше с ним не общается. Если вы переустановили роутер, забудьте его сертификат в настройках.</translation>
    </message>
    <message>
        <source>OpenPreferences</source>
        <translation>Открыть настройки</translation>
    </message>
    <message>
        <source>NotifyStoredPasswordRefusedBody</source>
        <translation>Роутер по адресу %1 отклонил пароль API, сохранённый в связке ключей. Введите его пароль I2PControl в настройках Quillmere — Quillmere сразу попробует снова.</translation>
    </message>
    <message>
        <source>NotifyStockPasswordRefusedBody</source>
        <translation>Роутер по адресу %1 отклонил стандартный пароль API «%2». Введите его пароль I2PControl в настройках Quillmere — Quillmere сразу попробует снова.</translation>
    </message>
    <message>
        <source>The router's certificate changed. It is not the certificate this router presented before, so the connection was refused. If the router was reinstalled, forget its certificate in Preferences.</source>
        <translation>Сертификат роутера изменился. Это не тот сертификат, который роутер предъявлял раньше, поэтому соединение отклонено. Если роутер переустановлен, забудьте его сертификат в настройках.</translation>
    </message>
</context>
</TS>
