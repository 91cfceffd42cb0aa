<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>About Quillmere</source>
        <translation>Acerca de Quillmere</translation>
    </message>
    <message>
        <source>AboutText</source>
        <translation>&lt;h3&gt;Quillmere&lt;/h3&gt;&lt;p&gt;Versión %1 (compilación %2)&lt;/p&gt;&lt;p&gt;Un monitor de escritorio para su router I2P.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Acknowledgments</source>
        <translation>Agradecimientos</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferencias…</translation>
    </message>
    <message>
        <source>Restart Router</source>
        <translation>Reiniciar el router</translation>
    </message>
    <message>
        <source>Shut Down Router…</source>
        <translation>Apagar el router…</translation>
    </message>
    <message>
        <source>Shut Down Router</source>
        <translation>Apagar el router</translation>
    </message>
    <message>
        <source>ShutdownConfirmation</source>
        <translation>¿Apagar el router I2P? Se detiene cuando sus túneles se hayan cerrado, lo que puede tardar hasta diez minutos. Tendrá que volver a iniciarlo usted mismo.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir de Quillmere</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>Certificate changed</source>
        <translation>Certificado cambiado</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Sin respuesta</translation>
    </message>
    <message>
        <source>Can&apos;t connect</source>
        <translation>No se puede conectar</translation>
    </message>
    <message>
        <source>Password refused</source>
        <translation>Contraseña rechazada</translation>
    </message>
    <message>
        <source>Sign-in failed</source>
        <translation>Error de autenticación</translation>
    </message>
    <message>
        <source>Unreadable answer</source>
        <translation>Respuesta ilegible</translation>
    </message>
    <message>
        <source>Quillmere is running in the tray</source>
        <translation>Quillmere se está ejecutando en la bandeja del sistema</translation>
    </message>
    <message>
        <source>Start Quillmere again to open its window.</source>
        <translation>Vuelva a iniciar Quillmere para abrir su ventana.</translation>
    </message>
    <message>
        <source>No tray found</source>
        <translation>No se encontró la bandeja del sistema</translation>
    </message>
    <message>
        <source>Acknowledgments…</source>
        <translation>Agradecimientos…</translation>
    </message>
    <message>
        <source>FirstStartHintCaption</source>
        <translation>Quillmere vive aquí</translation>
    </message>
</context>
</TS>
