<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>KeyringWasLocked</source>
        <translation>Связка ключей была заблокирована, поэтому был опробован стандартный пароль роутера.</translation>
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
    <message>
        <source>MainViewAccessibleName</source>
        <translation>Состояние I2P-роутера</translation>
    </message>
    <message>
        <source>HeaderValueAccessibleName</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>WindowMenuButton</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>OpenFailedTitle</source>
        <translation>Не удалось открыть ссылку</translation>
    </message>
    <message>
        <source>OpenFailedText</source>
        <translation>Ни одно приложение на этом компьютере не открыло %1. Скопируйте адрес в веб-браузер или выберите браузер по умолчанию в настройках рабочего стола.</translation>
    </message>
    <message>
        <source>BannerCopyControlSetting</source>
        <translation>Копировать строки, включающие I2PControl</translation>
    </message>
    <message>
        <source>BannerCopyWebAppsAddress</source>
        <translation>Копировать адрес страницы WebApps</translation>
    </message>
    <message>
        <source>BannerTryAgain</source>
        <translation>Повторить сейчас</translation>
    </message>
    <message>
        <source>BannerCopied</source>
        <translation>Скопировано</translation>
    </message>
</context>
</TS>
