<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>PreferencesWindowTitle</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>PrefsGeneralItem</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>PrefsGeneralItemToolTip</source>
        <translation>Адрес роутера, пароль и сертификат, запуск при входе, сообщения баннера</translation>
    </message>
    <message>
        <source>PrefsStartupTitle</source>
        <translation>Запуск:</translation>
    </message>
    <message>
        <source>PrefsStartOnSystemStartup</source>
        <translation>Запускать Quillmere при входе в систему</translation>
    </message>
    <message>
        <source>PrefsHostTitle</source>
        <translation>Хост роутера:</translation>
    </message>
    <message>
        <source>PrefsPortTitle</source>
        <translation>Порт API:</translation>
    </message>
    <message>
        <source>PrefsResetToDefaults</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>PrefsPasswordTitle</source>
        <translation>Пароль API:</translation>
    </message>
    <message>
        <source>PrefsClearPassword</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>PrefsPasswordChecking</source>
        <translation>Поиск пароля в связке ключей…</translation>
    </message>
    <message>
        <source>PrefsPasswordNotStored</source>
        <translation>Пароль не сохранён: используется стандартный пароль i2pd и I2P, «%1».</translation>
    </message>
    <message>
        <source>PrefsPasswordStored</source>
        <translation>Пароль сохранён в связке ключей. Введите новый, чтобы заменить его.</translation>
    </message>
    <message>
        <source>PrefsPasswordNoKeyring</source>
        <translation>Связка ключей недоступна, поэтому пароль сохранить нельзя. Используется стандартный пароль i2pd и I2P, «%1».</translation>
    </message>
    <message>
        <source>PrefsPasswordKeyringLocked</source>
        <translation>Связка ключей заблокирована</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNotStored</source>
        <translation>Не задан</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderStored</source>
        <translation>Сохранён в связке ключей</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNoKeyring</source>
        <translation>Связка ключей недоступна</translation>
    </message>
    <message>
        <source>PrefsPasswordSaveFailed</source>
        <translation>Связка ключей не сохранила пароль. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>PrefsPasswordRemoveFailed</source>
        <translation>Связка ключей не удалила пароль. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>PrefsPinnedCertificateTitle</source>
        <translation>Сертификат
SHA-256:</translation>
    </message>
    <message>
        <source>PrefsPresentedCertificateTitle</source>
        <translation>Предъявлен
сейчас:</translation>
    </message>
    <message>
        <source>PrefsCertificateNone</source>
        <translation>Пока нет: следующий сертификат роутера будет принят как доверенный.</translation>
    </message>
    <message>
        <source>PrefsCertificatePlainHttp</source>
        <translation>Нет: у обычного HTTP нет сертификата.</translation>
    </message>
    <message>
        <source>PrefsCertificateChanged</source>
        <translation>Роутер предъявил другой сертификат (он показан ниже), поэтому Quillmere отказался подключаться. Если вы переустановили роутер, сравните его с отпечатком, который показывает роутер, затем выберите «Забыть сертификат…», чтобы доверять ему.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificate</source>
        <translation>Забыть сертификат…</translation>
    </message>
    <message>
        <source>PrefsNotificationsTitle</source>
        <translation>Баннер показывает:</translation>
    </message>
    <message>
        <source>PrefsShowCautionsOnly</source>
        <translation>Только предупреждения и ошибки</translation>
    </message>
    <message>
        <source>PrefsShowAllMessages</source>
        <translation>Все сообщения</translation>
    </message>
    <message>
        <source>PrefsErrorHostEmpty</source>
        <translation>Введите имя хоста или адрес роутера.</translation>
    </message>
    <message>
        <source>PrefsErrorHostHasPort</source>
        <translation>Укажите порт в поле «Порт API»; в поле хоста — только имя или адрес.</translation>
    </message>
    <message>
        <source>PrefsErrorHostTooLong</source>
        <translation>Имя хоста слишком длинное: не больше 253 символов и 63 между двумя точками.</translation>
    </message>
    <message>
        <source>PrefsErrorHostNotAscii</source>
        <translation>У этого имени нет ASCII-формы (IDNA), а только в ней его можно отправить: после кодирования оно слишком длинное или содержит буквы, недопустимые в имени хоста.</translation>
    </message>
    <message>
        <source>PrefsErrorHostInvalid</source>
        <translation>Это не имя хоста и не адрес: в нём не должно быть пробелов, «/», «@», «?» или «#».</translation>
    </message>
    <message>
        <source>PrefsEndpointTitle</source>
        <translation>Подключение:</translation>
    </message>
    <message>
        <source>PrefsEndpointHttps</source>
        <translation>HTTPS (I2PControl)</translation>
    </message>
    <message>
        <source>PrefsEndpointHttpJsonRpc</source>
        <translation>HTTP /jsonrpc/ (встроенный в I2P, только этот компьютер)</translation>
    </message>
    <message>
        <source>PrefsErrorEndpointNotLocal</source>
        <translation>Обычный HTTP используется только с роутером на этом компьютере (127.0.0.1, ::1 или localhost): иначе пароль пошёл бы по сети незашифрованным. Выберите HTTPS или хост на этом компьютере.</translation>
    </message>
    <message>
        <source>PrefsErrorPortRange</source>
        <translation>Введите номер порта от 1 до 65535.</translation>
    </message>
    <message>
        <source>PrefsConnectionActive</source>
        <translation>Подключено к роутеру</translation>
    </message>
    <message>
        <source>PrefsConnectionAuthenticating</source>
        <translation>Подключение к роутеру…</translation>
    </message>
    <message>
        <source>PrefsConnectionInactive</source>
        <translation>Нет подключения к роутеру</translation>
    </message>
    <message>
        <source>PrefsDesktopNotificationsTitle</source>
        <translation>Уведомлять:</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterLost</source>
        <translation>Когда роутер пропадает</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterBack</source>
        <translation>Когда роутер возвращается</translation>
    </message>
    <message>
        <source>PrefsNotifyAuthenticationRefused</source>
        <translation>Когда роутер отклоняет пароль</translation>
    </message>
    <message>
        <source>PrefsNotifyCertificateChanged</source>
        <translation>Когда меняется сертификат роутера</translation>
    </message>
    <message>
        <source>PrefsSampleBandwidthWhileHidden</source>
        <translation>Замерять трафик каждые 3 секунды, даже когда окно закрыто</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateTitle</source>
        <translation>Сертификат роутера</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateQuestion</source>
        <translation>Доверять сертификату, который роутер предъявляет сейчас?</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateDetails</source>
        <translation>Quillmere будет подключаться к этому роутеру, только пока он предъявляет сертификат с таким отпечатком SHA-256:

%1

Сравните его с отпечатком, который показывает роутер. Любой другой сертификат снова будет отклонён.</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificate</source>
        <translation>Доверять этому сертификату</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateQuestion</source>
        <translation>Забыть сертификат роутера?</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateDetails</source>
        <translation>Quillmere будет доверять следующему сертификату, который предъявит роутер, и после этого отклонит любой другой.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateConfirm</source>
        <translation>Забыть сертификат</translation>
    </message>
</context>
</TS>
