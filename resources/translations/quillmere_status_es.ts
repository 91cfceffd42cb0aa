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
        <source>kI2pdNetStatusOK</source>
        <translation>Conectado a la red I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusTesting</source>
        <translation>El router está probando su conexión a la red I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusFirewalled</source>
        <translation>Tras un cortafuegos: otros routers no lo alcanzan. Abra su puerto.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusUnknown</source>
        <translation>Estado de la red desconocido.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>Estado de red «Stan»: el router está en el modo Stan de i2pd.</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>No se puede conectar con el router. ¿Está en marcha, con I2PControl activo?</translation>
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
        <source>RCErrorNextTryAt</source>
        <translation>Reintento a las %1.</translation>
    </message>
    <message>
        <source>RCErrorStoredPasswordRefused</source>
        <translation>Contraseña guardada rechazada. Véase Preferencias.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordRefused</source>
        <translation>Clave predeterminada «%1» rechazada. Véase Preferencias.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordFromAfar</source>
        <translation>Acepta la contraseña por defecto desde fuera: cualquiera puede pararlo.</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRuns</source>
        <translation>No parece haber ningún router I2P en marcha en este equipo.</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOff</source>
        <translation>I2PControl apagado: %1, [i2pcontrol] enabled = true; reinicie i2pd.</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOff</source>
        <translation>I2PControl apagado: inicie jsonrpc en la página WebApps de la consola.</translation>
    </message>
    <message>
        <source>kNetStatusJoining</source>
        <translation>Uniéndose a la red I2P…</translation>
    </message>
    <message>
        <source>kNetStatusActivePeers</source>
        <translation>Pares activos: %1.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Configurado para llegar a la red I2P a través de un proxy.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Configurado para llegar a la red I2P a través de una red mallada.</translation>
    </message>
    <message>
        <source>kHealthOK</source>
        <translation>red I2P correcta</translation>
    </message>
    <message>
        <source>kHealthJoining</source>
        <translation>uniéndose a la red I2P</translation>
    </message>
    <message>
        <source>kHealthNoPeers</source>
        <translation>fuera de la red I2P</translation>
    </message>
    <message>
        <source>kHealthTesting</source>
        <translation>probando su conexión I2P</translation>
    </message>
    <message>
        <source>kHealthUnknown</source>
        <translation>estado de la red I2P desconocido</translation>
    </message>
    <message>
        <source>kHealthFirewalled</source>
        <translation>tras un cortafuegos</translation>
    </message>
    <message>
        <source>kHealthNetworkError</source>
        <translation>error de red I2P</translation>
    </message>
    <message>
        <source>kHealthOnePeer</source>
        <translation>1 par</translation>
    </message>
    <message>
        <source>kHealthPeers</source>
        <translation>%1 pares</translation>
    </message>
    <message>
        <source>kHealthWithPeers</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>kRouterShuttingDownProgress</source>
        <translation>Apagándose: quedan %1 túneles de tránsito, %2 transcurrido.</translation>
    </message>
    <message>
        <source>kRouterShuttingDownElapsed</source>
        <translation>Apagándose de forma ordenada: %1 transcurrido.</translation>
    </message>
    <message>
        <source>kRouterRestartingProgress</source>
        <translation>Reiniciándose: quedan %1 túneles de tránsito, %2 transcurrido.</translation>
    </message>
    <message>
        <source>kRouterRestartingElapsed</source>
        <translation>Reiniciándose de forma ordenada: %1 transcurrido.</translation>
    </message>
    <message>
        <source>kTrafficTotals</source>
        <translation>recibido %1, enviado %2</translation>
    </message>
    <message>
        <source>kNetStatusNoPeersThroughProxy</source>
        <translation>Sin conexión a la red I2P: 0 pares. Revise el proxy del router.</translation>
    </message>
    <message>
        <source>kNetStatusNoPeers</source>
        <translation>Sin conexión a la red I2P: 0 pares. Revise el acceso a Internet del router.</translation>
    </message>
    <message>
        <source>RCErrorEndpointOfAnotherUser</source>
        <translation>Otro usuario ocupa este puerto y puede leer la contraseña.</translation>
    </message>
    <message>
        <source>The answer is not valid JSON: %1 at offset %2.</source>
        <translation>La respuesta no es JSON válido: %1 en la posición %2.</translation>
    </message>
    <message>
        <source>The router address %1 is not a valid URL.</source>
        <translation>La dirección del router %1 no es una URL válida.</translation>
    </message>
    <message>
        <source>The router's answer is larger than %1 bytes.</source>
        <translation>La respuesta del router supera los %1 bytes.</translation>
    </message>
    <message>
        <source>Request failed: %1 (%2)</source>
        <translation>La solicitud falló: %1 (%2)</translation>
    </message>
    <message>
        <source>Request failed: unacceptable content-type: %1</source>
        <translation>La solicitud falló: tipo de contenido %1 no aceptado</translation>
    </message>
    <message>
        <source>The keyring did not answer within %1 seconds.</source>
        <translation>El llavero no respondió en %1 segundos.</translation>
    </message>
    <message>
        <source>The operation couldn't be completed. (%1 error %2.)</source>
        <translation>No se pudo completar la operación. (%1, error %2.)</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Se agotó el tiempo de la solicitud.</translation>
    </message>
    <message>
        <source>The router closed the connection.</source>
        <translation>El router cerró la conexión.</translation>
    </message>
    <message>
        <source>The router presented no certificate, so the connection was refused.</source>
        <translation>El router no presentó ningún certificado, así que se rechazó la conexión.</translation>
    </message>
    <message>
        <source>The router's answer is not HTTP.</source>
        <translation>La respuesta del router no es HTTP.</translation>
    </message>
    <message>
        <source>The router's answer has no end of its header.</source>
        <translation>La cabecera de la respuesta del router no termina.</translation>
    </message>
    <message>
        <source>The router's answer is malformed.</source>
        <translation>La respuesta del router está mal formada.</translation>
    </message>
    <message>
        <source>The router gave no session token. Is the API password right?</source>
        <translation>El router no dio ningún token de sesión. ¿Es correcta la contraseña de la API?</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>Unknown JSON-RPC Response</source>
        <translation>Respuesta JSON-RPC desconocida</translation>
    </message>
    <message>
        <source>Parse Error</source>
        <translation>Error de análisis</translation>
    </message>
    <message>
        <source>Invalid Request</source>
        <translation>Solicitud no válida</translation>
    </message>
    <message>
        <source>Method Not Found</source>
        <translation>Método no encontrado</translation>
    </message>
    <message>
        <source>Invalid Params</source>
        <translation>Parámetros no válidos</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Error interno</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Error del servidor</translation>
    </message>
    <message>
        <source>The keyring is locked.</source>
        <translation>El llavero está bloqueado.</translation>
    </message>
    <message>
        <source>TLS is not available</source>
        <translation>TLS no está disponible</translation>
    </message>
    <message>
        <source>The TLS handshake failed</source>
        <translation>Falló la negociación TLS</translation>
    </message>
    <message>
        <source>Reading from the TLS connection failed</source>
        <translation>Falló la lectura de la conexión TLS</translation>
    </message>
    <message>
        <source>TLS write failed</source>
        <translation>Falló la escritura en la conexión TLS</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOffShort</source>
        <translation>I2PControl apagado en i2pd</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOffShort</source>
        <translation>I2PControl apagado en I2P (Java)</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRunsShort</source>
        <translation>Ningún router I2P en marcha</translation>
    </message>
    <message>
        <source>ControlSwitchComment</source>
        <translation># En %1, luego reinicie i2pd.</translation>
    </message>
</context>
</TS>
