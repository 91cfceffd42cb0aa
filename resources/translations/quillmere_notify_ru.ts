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
        <source>NotifyAuthenticationRefusedBody</source>
        <translation>Роутер по адресу %1 отклонил API-пароль. Без пароля в связке ключей Quillmere отправляет стандартный, «%2»; сохраните пароль роутера под учётной записью RouterPassword. Quillmere продолжает попытки.</translation>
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
</context>
</TS>
