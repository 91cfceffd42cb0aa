<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kNetStatusOK</source>
        <translation>Conectado a la red I2P.</translation>
    </message>
    <message>
        <source>kNetStatusTesting</source>
        <translation>Probando la conexión de red…</translation>
    </message>
    <message>
        <source>kNetStatusFirewalled</source>
        <translation>Tras un cortafuegos: otros routers no lo alcanzan. Abra su puerto.</translation>
    </message>
    <message>
        <source>kNetStatusHidden</source>
        <translation>Oculto: el router no publica su dirección.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFast</source>
        <translation>Tras un cortafuegos, aunque está configurado como rápido. Abra su puerto.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFloodfill</source>
        <translation>Tras un cortafuegos siendo floodfill. Abra el puerto o desactive floodfill.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithInboundTCP</source>
        <translation>Tras un cortafuegos con TCP entrante activo. Revise los puertos del router.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithUDPDisabled</source>
        <translation>Tras un cortafuegos sin UDP. Puede que otros routers no lo alcancen.</translation>
    </message>
    <message>
        <source>kNetStatusErrorI2CP</source>
        <translation>Las aplicaciones no alcanzan el router (error I2CP). Vea su registro.</translation>
    </message>
    <message>
        <source>kNetStatusErrorClockSkew</source>
        <translation>El reloj de este equipo está mal. Corríjalo para que el router entre en la red.</translation>
    </message>
    <message>
        <source>kNetStatusErrorPrivateTCPAddress</source>
        <translation>El router anuncia una dirección TCP privada. Revise su red.</translation>
    </message>
    <message>
        <source>kNetStatusErrorSymmetricNat</source>
        <translation>Tras un NAT simétrico: otros routers no lo alcanzan.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPPortInUse</source>
        <translation>Otro programa usa el puerto UDP del router.</translation>
    </message>
    <message>
        <source>kNetStatusErrorNoActivePeersCheckConnectionAndFirewall</source>
        <translation>No hay pares activos. Revise su conexión y su cortafuegos.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPDisabledAndTCPUnset</source>
        <translation>UDP desactivado y sin dirección TCP. Revise la red del router.</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>No se puede conectar con el router. ¿Está en marcha, con I2PControl activo?</translation>
    </message>
    <message>
        <source>KeyringWasLocked</source>
        <translation>El llavero estaba bloqueado, así que se probó la contraseña predeterminada del router.</translation>
    </message>
    <message>
        <source>RCErrorConnectionTimeout</source>
        <translation>El router no respondió a tiempo.</translation>
    </message>
    <message>
        <source>RCErrorCertificateChanged</source>
        <translation>El certificado del router cambió. Revíselo en Preferencias antes de confiar.</translation>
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
</context>
</TS>
