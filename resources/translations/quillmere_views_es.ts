<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>KeyringWasLocked</source>
        <translation>El llavero estaba bloqueado, así que se probó la contraseña predeterminada del router.</translation>
    </message>
    <message>
        <source>kSecondsShortAbbr</source>
        <translation>s</translation>
    </message>
    <message>
        <source>kMinutesShortAbbr</source>
        <translation>min</translation>
    </message>
    <message>
        <source>kHoursShortAbbr</source>
        <translation>h</translation>
    </message>
    <message>
        <source>kDaysShortAbbr</source>
        <translation>d</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Peers</source>
        <translation>Pares</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>TabsAccessibleName</source>
        <translation>Vistas del router</translation>
    </message>
    <message>
        <source>RouterConsoleTitle</source>
        <translation>Router I2P</translation>
    </message>
    <message>
        <source>RouterConsoleToolTip</source>
        <translation>Abrir la consola del router en el navegador</translation>
    </message>
    <message>
        <source>HostCaption</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>VersionCaption</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>UptimeCaption</source>
        <translation>En marcha</translation>
    </message>
    <message>
        <source>NotificationStyleInformation</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>NotificationStyleWarning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>RouterShutDownFromQuillmere</source>
        <translation>El router se apagó desde Quillmere.</translation>
    </message>
    <message>
        <source>RouterRestartingFromQuillmere</source>
        <translation>El router se está reiniciando…</translation>
    </message>
    <message>
        <source>MainViewAccessibleName</source>
        <translation>Estado del router I2P</translation>
    </message>
    <message>
        <source>HeaderValueAccessibleName</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>WindowMenuButton</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>OpenFailedTitle</source>
        <translation>No se pudo abrir el enlace</translation>
    </message>
    <message>
        <source>OpenFailedText</source>
        <translation>Ninguna aplicación de este equipo abrió %1. Copie la dirección en un navegador web o elija un navegador predeterminado en la configuración de su escritorio.</translation>
    </message>
    <message>
        <source>BannerCopyControlSetting</source>
        <translation>Copiar las líneas que activan I2PControl</translation>
    </message>
    <message>
        <source>BannerCopyWebAppsAddress</source>
        <translation>Copiar la dirección de la página WebApps</translation>
    </message>
    <message>
        <source>BannerTryAgain</source>
        <translation>Reintentar ahora</translation>
    </message>
    <message>
        <source>BannerCopied</source>
        <translation>Copiado</translation>
    </message>
</context>
</TS>
