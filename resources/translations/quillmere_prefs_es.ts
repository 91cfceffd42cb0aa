<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>PreferencesWindowTitle</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>PrefsGeneralItem</source>
        <translation>General</translation>
    </message>
    <message>
        <source>PrefsGeneralItemToolTip</source>
        <translation>Dirección del router, contraseña y certificado, inicio al iniciar sesión, mensajes del banner</translation>
    </message>
    <message>
        <source>PrefsStartupTitle</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>PrefsStartOnSystemStartup</source>
        <translation>Iniciar Quillmere al iniciar sesión</translation>
    </message>
    <message>
        <source>PrefsHostTitle</source>
        <translation>Host del router:</translation>
    </message>
    <message>
        <source>PrefsPortTitle</source>
        <translation>Puerto de la API:</translation>
    </message>
    <message>
        <source>PrefsResetToDefaults</source>
        <translation>Restaurar valores</translation>
    </message>
    <message>
        <source>PrefsPasswordTitle</source>
        <translation>Contraseña de la API:</translation>
    </message>
    <message>
        <source>PrefsClearPassword</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>PrefsPasswordChecking</source>
        <translation>Buscando una contraseña en el llavero…</translation>
    </message>
    <message>
        <source>PrefsPasswordNotStored</source>
        <translation>No hay contraseña guardada: se usa la predeterminada de i2pd e I2P, «%1».</translation>
    </message>
    <message>
        <source>PrefsPasswordStored</source>
        <translation>Hay una contraseña guardada en el llavero. Escriba una nueva para reemplazarla.</translation>
    </message>
    <message>
        <source>PrefsPasswordNoKeyring</source>
        <translation>No hay llavero disponible, así que no se puede guardar ninguna contraseña. Se usa la predeterminada de i2pd e I2P, «%1».</translation>
    </message>
    <message>
        <source>PrefsPasswordKeyringLocked</source>
        <translation>El llavero está bloqueado</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNotStored</source>
        <translation>Sin definir</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderStored</source>
        <translation>Guardada en el llavero</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNoKeyring</source>
        <translation>No hay llavero disponible</translation>
    </message>
    <message>
        <source>PrefsPasswordSaveFailed</source>
        <translation>El llavero no guardó la contraseña. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>PrefsPasswordRemoveFailed</source>
        <translation>El llavero no eliminó la contraseña. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>PrefsPinnedCertificateTitle</source>
        <translation>Certificado
SHA-256:</translation>
    </message>
    <message>
        <source>PrefsPresentedCertificateTitle</source>
        <translation>Presentado
ahora:</translation>
    </message>
    <message>
        <source>PrefsCertificateNone</source>
        <translation>Ninguno todavía: se confiará en el próximo certificado del router.</translation>
    </message>
    <message>
        <source>PrefsCertificatePlainHttp</source>
        <translation>Ninguno: HTTP sin cifrar no lleva certificado.</translation>
    </message>
    <message>
        <source>PrefsCertificateChanged</source>
        <translation>El router presentó otro certificado, que se muestra abajo, así que Quillmere se negó a conectarse. Si reinstaló el router, compárelo con la huella que muestra el router y luego elija «Olvidar certificado…» para confiar en él.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificate</source>
        <translation>Olvidar certificado…</translation>
    </message>
    <message>
        <source>PrefsNotificationsTitle</source>
        <translation>El banner muestra:</translation>
    </message>
    <message>
        <source>PrefsShowCautionsOnly</source>
        <translation>Solo advertencias y errores</translation>
    </message>
    <message>
        <source>PrefsShowAllMessages</source>
        <translation>Todos los mensajes</translation>
    </message>
    <message>
        <source>PrefsErrorHostEmpty</source>
        <translation>Escriba el nombre de host o la dirección del router.</translation>
    </message>
    <message>
        <source>PrefsErrorHostHasPort</source>
        <translation>Escriba el puerto en el campo «Puerto de la API»; el host solo admite un nombre o una dirección.</translation>
    </message>
    <message>
        <source>PrefsErrorHostTooLong</source>
        <translation>Este nombre de host es demasiado largo: como máximo 253 caracteres, y 63 entre dos puntos.</translation>
    </message>
    <message>
        <source>PrefsErrorHostNotAscii</source>
        <translation>Este nombre no tiene forma ASCII (IDNA), la única en que puede enviarse: una vez codificado es demasiado largo, o tiene letras que ningún nombre de host puede usar.</translation>
    </message>
    <message>
        <source>PrefsErrorHostInvalid</source>
        <translation>No es un nombre de host ni una dirección: no debe contener espacios, «/», «@», «?» ni «#».</translation>
    </message>
    <message>
        <source>PrefsEndpointTitle</source>
        <translation>Conexión:</translation>
    </message>
    <message>
        <source>PrefsEndpointHttps</source>
        <translation>HTTPS (I2PControl)</translation>
    </message>
    <message>
        <source>PrefsEndpointHttpJsonRpc</source>
        <translation>HTTP /jsonrpc/ (integrado en I2P, solo este equipo)</translation>
    </message>
    <message>
        <source>PrefsErrorEndpointNotLocal</source>
        <translation>HTTP sin cifrar solo se usa con un router en este equipo (127.0.0.1, ::1 o localhost): la contraseña cruzaría la red sin cifrar. Elija HTTPS o un host en este equipo.</translation>
    </message>
    <message>
        <source>PrefsErrorPortRange</source>
        <translation>Escriba un número de puerto entre 1 y 65535.</translation>
    </message>
    <message>
        <source>PrefsConnectionActive</source>
        <translation>Conectado al router</translation>
    </message>
    <message>
        <source>PrefsConnectionAuthenticating</source>
        <translation>Conectando con el router…</translation>
    </message>
    <message>
        <source>PrefsConnectionInactive</source>
        <translation>No conectado al router</translation>
    </message>
    <message>
        <source>PrefsDesktopNotificationsTitle</source>
        <translation>Avisarme:</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterLost</source>
        <translation>Cuando se pierde el router</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterBack</source>
        <translation>Cuando el router vuelve</translation>
    </message>
    <message>
        <source>PrefsNotifyAuthenticationRefused</source>
        <translation>Cuando el router rechaza la contraseña</translation>
    </message>
    <message>
        <source>PrefsNotifyCertificateChanged</source>
        <translation>Cuando cambia el certificado del router</translation>
    </message>
    <message>
        <source>PrefsSampleBandwidthWhileHidden</source>
        <translation>Medir el ancho de banda cada 3 segundos aunque la ventana esté cerrada</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateTitle</source>
        <translation>Certificado del router</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateQuestion</source>
        <translation>¿Confiar en el certificado que el router presenta ahora?</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateDetails</source>
        <translation>Quillmere solo se conectará a este router mientras presente el certificado con esta huella SHA-256:

%1

Compárela con la huella que muestra el router. Cualquier otro certificado se rechazará de nuevo.</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificate</source>
        <translation>Confiar en este certificado</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateQuestion</source>
        <translation>¿Olvidar el certificado del router?</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateDetails</source>
        <translation>Quillmere confiará en el próximo certificado que presente el router y rechazará cualquier otro después.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateConfirm</source>
        <translation>Olvidar certificado</translation>
    </message>
</context>
</TS>
