<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>NotifyRouterLostTitle</source>
        <translation>Router I2P perdido</translation>
    </message>
    <message>
        <source>NotifyRouterLostBody</source>
        <translation>El router en %1 dejó de responder. Quillmere sigue intentando alcanzarlo.</translation>
    </message>
    <message>
        <source>NotifyRouterBackTitle</source>
        <translation>El router I2P ha vuelto</translation>
    </message>
    <message>
        <source>NotifyRouterBackBody</source>
        <translation>El router en %1 vuelve a responder.</translation>
    </message>
    <message>
        <source>NotifyAuthenticationRefusedTitle</source>
        <translation>El router I2P rechazó la contraseña</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedTitle</source>
        <translation>Falló el inicio de sesión en el router I2P</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedBody</source>
        <translation>El router en %1 respondió al inicio de sesión con un error: %2. Quillmere sigue intentándolo.</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedTitle</source>
        <translation>El certificado del router I2P cambió</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedBody</source>
        <translation>El router en %1 muestra un certificado distinto del anterior, así que Quillmere ya no se comunica con él. Si reinstaló el router, olvide su certificado en Preferencias.</translation>
    </message>
    <message>
        <source>OpenPreferences</source>
        <translation>Abrir Preferencias</translation>
    </message>
    <message>
        <source>NotifyStoredPasswordRefusedBody</source>
        <translation>El router en %1 rechazó la contraseña de la API guardada en su llavero. Introduzca su contraseña I2PControl en las Preferencias de Quillmere; Quillmere lo intentará de nuevo al momento.</translation>
    </message>
    <message>
        <source>NotifyStockPasswordRefusedBody</source>
        <translation>El router en %1 rechazó la contraseña de la API predeterminada «%2». Introduzca su contraseña I2PControl en las Preferencias de Quillmere; Quillmere lo intentará de nuevo al momento.</translation>
    </message>
    <message>
        <source>The router's certificate changed. It is not the certificate this router presented before, so the connection was refused. If the router was reinstalled, forget its certificate in Preferences.</source>
        <translation>El certificado del router cambió. No es el que este router presentó antes, así que se rechazó la conexión. Si el router se reinstaló, olvide su certificado en Preferencias.</translation>
    </message>
</context>
</TS>
