<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>About Quillmere</source>
        <translation>О Quillmere</translation>
    </message>
    <message>
        <source>AboutText</source>
        <translation>&lt;h3&gt;Quillmere&lt;/h3&gt;&lt;p&gt;Версия %1 (сборка %2)&lt;/p&gt;&lt;p&gt;Монитор вашего I2P-роутера для рабочего стола.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Acknowledgments</source>
        <translation>Благодарности</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Настройки…</translation>
    </message>
    <message>
        <source>Restart Router</source>
        <translation>Перезапустить роутер</translation>
    </message>
    <message>
        <source>Shut Down Router…</source>
        <translation>Остановить роутер…</translation>
    </message>
    <message>
        <source>Shut Down Router</source>
        <translation>Остановить роутер</translation>
    </message>
    <message>
        <source>ShutdownConfirmation</source>
        <translation>Остановить I2P-роутер? Он остановится, когда закроются его туннели, а это может занять до десяти минут. Запускать его снова придётся вам самим.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выйти из Quillmere</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Подключение…</translation>
    </message>
    <message>
        <source>Certificate changed</source>
        <translation>Сертификат изменился</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Нет ответа</translation>
    </message>
    <message>
        <source>Can&apos;t connect</source>
        <translation>Не удаётся подключиться</translation>
    </message>
    <message>
        <source>Password refused</source>
        <translation>Пароль отклонён</translation>
    </message>
    <message>
        <source>Sign-in failed</source>
        <translation>Ошибка входа</translation>
    </message>
    <message>
        <source>Unreadable answer</source>
        <translation>Нечитаемый ответ</translation>
    </message>
    <message>
        <source>Quillmere is running in the tray</source>
        <translation>Quillmere работает в системном лотке</translation>
    </message>
    <message>
        <source>Start Quillmere again to open its window.</source>
        <translation>Запустите Quillmere ещё раз, чтобы открыть его окно.</translation>
    </message>
    <message>
        <source>No tray found</source>
        <translation>Системный лоток не найден</translation>
    </message>
    <message>
        <source>Acknowledgments…</source>
        <translation>Благодарности…</translation>
    </message>
    <message>
        <source>FirstStartHintCaption</source>
        <translation>Quillmere живёт здесь</translation>
    </message>
</context>
</TS>
